// The batch tool's system layer in the page's files section: the run goes on in a Web Worker,
// where the chosen files are read a block at a time (FileReaderSync) and the output is kept as
// blob parts. The worker's script (page/files_worker.js) holds the files; these calls reach it.
#include <emscripten.h>

#include <cerrno>

#include "batch/system.h"

namespace {

// clang-format off
EM_JS(int, workerOpen, (const char* name), {
    return effectmatenFilesWorker.open(UTF8ToString(name));
});

// Up to `size` bytes of the file behind `fd` into `buffer`: their number, 0 at its end, or -1
// when the file cannot be read (or, as found on the way, is not UTF-8 text).
EM_JS(int, workerRead, (int fd, char* buffer, int size), {
    var bytes = effectmatenFilesWorker.read(fd, size);
    if (bytes === null) return -1;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

// The worker copies what it keeps.
EM_JS(void, workerWrite, (int fd, const char* data, int size), {
    effectmatenFilesWorker.write(fd, HEAPU8.subarray(data, data + size));
});

EM_JS(void, workerClose, (int fd), {
    effectmatenFilesWorker.close(fd);
});
// clang-format on

// The blocks asked for are the reader's (64 KiB) and the output's (about 256 KiB).
constexpr std::size_t kMostAtOnce = 1 << 24;

int limited(std::size_t size) { return static_cast<int>(size < kMostAtOnce ? size : kMostAtOnce); }

}  // namespace

void prepareStandardStreams() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

// The page passes its own decimal symbol with the run's options.
DecimalSeparator userDecimalSeparator() { return {}; }

long readSome(int fd, char* buffer, std::size_t size) {
    const int n = workerRead(fd, buffer, limited(size));
    if (n < 0) errno = EIO;
    return n;
}

long writeSome(int fd, const char* data, std::size_t size) {
    const int n = limited(size);
    workerWrite(fd, data, n);
    return n;
}

// Nothing here waits: reads and writes either move bytes or fail.
void waitUntilReady(int, WaitFor) {}

int writeErrorNumber(int errorNumber) { return errorNumber; }

int openInputFile(const std::string& path) {
    const int fd = workerOpen(path.c_str());
    if (fd < 0) errno = ENOENT;
    return fd;
}

void closeInputFile(int fd) { workerClose(fd); }
