// Input files through the C library's descriptor calls, which POSIX and the
// Windows C run-time both have.
#include "batch/platform_files.h"

#include <fcntl.h>

#include <cerrno>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#ifndef O_BINARY
#define O_BINARY 0  // no text mode to avoid
#endif

int openInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_BINARY); }

void closeInputFile(int fd) { ::close(fd); }

bool isClosedPipeError(int errorNumber) { return errorNumber == EPIPE; }
