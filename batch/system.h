// What the batch tool needs from the operating system beyond read() and
// write(), with one implementation per system (system_posix.cpp,
// system_win32.cpp), so that the tool behaves the same on both.
#pragma once

#include <string>
#include <vector>

#include "calc/decimal_separator.h"

// Readies the standard streams for the tool: a write to a closed output pipe
// fails with EPIPE instead of ending the process, and the bytes pass through
// unchanged (on Windows: no "\r\n" for "\n" and no end of input at Ctrl+Z).
void prepareStandardStreams();

// The program's command line, program name first, each argument in UTF-8
// (Windows hands `argv` to main() in the ANSI code page, which loses every
// character outside it).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The user's decimal symbol: from the C library's locale (LC_ALL, LC_NUMERIC,
// LANG) on POSIX, from the user's regional settings on Windows.
DecimalSeparator userDecimalSeparator();

enum class WaitFor { Input, Output };

// Waits until `fd`, whose read or write just failed with EAGAIN (a descriptor
// inherited in non-blocking mode), can go on.
void waitUntilReady(int fd, WaitFor what);

// The errno to report for a write that failed with `errorNumber`, read at
// once after the failure: the same number for the same cause on every system.
int writeErrorNumber(int errorNumber);
