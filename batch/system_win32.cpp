// The batch tool's system layer on Windows.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "batch/system.h"
#include "windows/regional_settings.h"
#include "windows/text_encoding.h"

void prepareStandardStreams() {
    // The C run-time opens them in text mode, which writes "\r\n" for "\n"
    // and ends the input at a Ctrl+Z byte. Windows has no SIGPIPE: a write to
    // a closed pipe fails on its own.
    for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide != nullptr && count == argc) {
        for (int i = 0; i < count; ++i) arguments.push_back(narrowed(wide[i]));
    } else {
        arguments.assign(argv, argv + argc);  // split differently: keep the C run-time's
    }
    LocalFree(wide);
    return arguments;
}

// userDecimalSeparator() is the Windows platform library's (windows/regional_settings.cpp): the
// window reads the same symbol.

void waitUntilReady(int, WaitFor) {
    // The C run-time's descriptors never block nor report EAGAIN; should one
    // do so anyway, give up the time slice instead of spinning.
    Sleep(1);
}

// The C run-time's calls take an unsigned int: a larger request moves less,
// as a partial read or write may.
long readSome(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

long writeSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int writeErrorNumber(int errorNumber) {
    // A write to a pipe whose reader has gone fails with ERROR_NO_DATA
    // ("the pipe is being closed"; wine gives ERROR_PIPE_NOT_CONNECTED), which
    // the C run-time reports as EINVAL.
    const DWORD cause = GetLastError();
    if (errorNumber == EINVAL &&
        (cause == ERROR_NO_DATA || cause == ERROR_PIPE_NOT_CONNECTED || cause == ERROR_BROKEN_PIPE))
        return EPIPE;
    return errorNumber;
}

int openInputFile(const std::string& path) {
    // Through the wide-character call: the narrow one reads the name in the
    // ANSI code page, which has no place for most characters.
    // A name that is not valid UTF-8 would open the file whose name has U+FFFD in its place.
    const std::wstring wide = widened(path);
    if (wide.empty() || !isExactInUtf16(path) || wide.find(L'\0') != std::wstring::npos) {
        errno = ENOENT;  // no file can have this name
        return -1;
    }
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
    // A name with a character that Windows forbids in names ("*", "?", ...)
    // gives EINVAL; no file has it, as the message on POSIX would say.
    if (fd < 0 && errno == EINVAL) errno = ENOENT;
    return fd;
}

void closeInputFile(int fd) { _close(fd); }
