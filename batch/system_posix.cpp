// The batch tool's system layer on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include "batch/system.h"

void prepareStandardStreams() {
    // A closed output pipe is reported as a write error instead of ending
    // the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

// The user's decimal point as the C library reports it. When the locale that
// the environment names is not installed, the C library stays in the "C"
// locale and reports ".".
DecimalSeparator userDecimalSeparator() {
    // One missing category (say LC_MESSAGES) makes the whole request fail;
    // the numeric one alone may still be available.
    if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_NUMERIC, "");
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr) return {};
    return DecimalSeparator(conventions->decimal_point);
}

void waitUntilReady(int fd, WaitFor what) {
    pollfd waiter{fd, static_cast<short>(what == WaitFor::Input ? POLLIN : POLLOUT), 0};
    ::poll(&waiter, 1, -1);
}

long readSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }

long writeSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int writeErrorNumber(int errorNumber) { return errorNumber; }

int openInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void closeInputFile(int fd) { ::close(fd); }
