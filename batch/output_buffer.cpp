// Buffered output: large writes, interrupted and partial writes completed.
#include "batch/output_buffer.h"

#include <cerrno>

#include "batch/system.h"

OutputBuffer::OutputBuffer(int fd, std::size_t flushThreshold)
    : fd_(fd), flushThreshold_(flushThreshold) {
    // A little room beyond the threshold for the row that crosses it.
    text_.reserve(flushThreshold + 4096);
}

bool OutputBuffer::flush() {
    if (errorNumber_ == 0 && !text_.empty()) errorNumber_ = writeAll(fd_, text_);
    text_.clear();
    return errorNumber_ == 0;
}

int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const long n = writeSome(fd, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
        } else if (n == 0) {
            return EIO;  // no progress and no reason given: do not spin
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor inherited in non-blocking mode: wait until it takes more.
            waitUntilReady(fd, WaitFor::Output);
        } else if (errno != EINTR) {
            return writeErrorNumber(errno);
        }
    }
    return 0;
}
