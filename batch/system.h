// What the batch tool needs from the operating system, with one
// implementation per system (system_posix.cpp, system_win32.cpp, and
// system_node.cpp for the WebAssembly build run by node; the page's files
// section has its own in web/), so that the tool behaves the same on all of
// them.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"

// Readies the standard streams for the tool: a write to a closed output pipe
// fails instead of ending the process, and the bytes pass through
// unchanged (on Windows: no "\r\n" for "\n" and no end of input at Ctrl+Z).
void prepareStandardStreams();

// The program's command line, program name first, each argument in UTF-8
// (Windows hands `argv` to main() in the ANSI code page, which loses every
// character outside it).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The user's decimal symbol: from the C library's locale (LC_ALL, LC_NUMERIC,
// LANG) on POSIX, from the user's regional settings on Windows (defined in
// windows/regional_settings.cpp, which the window program shares).
DecimalSeparator userDecimalSeparator();

// read() and write() of a descriptor: the number of bytes moved, 0 at the
// end of the input, or -1 with errno set.
long readSome(int fd, char* buffer, std::size_t size);
long writeSome(int fd, const char* data, std::size_t size);

enum class WaitFor { Input, Output };

// Waits until `fd`, whose read or write just failed with EAGAIN (a descriptor
// inherited in non-blocking mode), can go on.
void waitUntilReady(int fd, WaitFor what);

// The errno to report for a write that failed with `errorNumber`, read at
// once after the failure: the same number for the same cause on every system.
int writeErrorNumber(int errorNumber);

// Whether a write error, as writeErrorNumber() gives it, means that the reader
// of the output pipe has gone.
inline bool isClosedPipeError(int errorNumber) { return errorNumber == EPIPE; }

// Opens the file named `path` (UTF-8, as commandLineArguments() gives it) for
// reading, in binary mode where the system has text modes. Returns the
// descriptor, or -1 with errno set.
int openInputFile(const std::string& path);

void closeInputFile(int fd);
