// Block-wise reading and splitting into lines, skipping overlong lines in place.
#include "batch/line_reader.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/system.h"

LineReader::LineReader(int fd, std::size_t maxLineLength, std::function<void()> beforeRead)
    : fd_(fd),
      maxLineLength_(maxLineLength),
      beforeRead_(std::move(beforeRead)),
      // Room for one unfinished line of the largest length plus a whole block.
      buffer_(new char[kBlockSize + maxLineLength]),
      capacity_(kBlockSize + maxLineLength) {}

LineReader::Status LineReader::next(Line& line) {
    for (;;) {
        char* const first = buffer_.get() + begin_;
        const std::size_t pending = end_ - begin_;
        const auto* newline =
            pending == 0 ? nullptr : static_cast<const char*>(std::memchr(first, '\n', pending));
        if (skipping_) {
            if (newline != nullptr) {
                begin_ = static_cast<std::size_t>(newline + 1 - buffer_.get());
                skipping_ = false;
                continue;
            }
            begin_ = end_ = 0;  // all of it belongs to the overlong line
        } else if (newline != nullptr) {
            begin_ = static_cast<std::size_t>(newline + 1 - buffer_.get());
            return handOut(line, first, static_cast<std::size_t>(newline - first));
        } else if (pending > maxLineLength_) {
            // Too long already: report it now and drop the rest as it comes.
            skipping_ = true;
            begin_ = end_ = 0;
            line = {++lineNumber_, {}, true};
            return Status::Line;
        } else if (eof_ && pending > 0) {
            begin_ = end_;  // a last line without "\n"
            return handOut(line, first, pending);
        }
        if (eof_) return Status::End;
        compact();
        if (!fill()) return Status::ReadError;
    }
}

LineReader::Status LineReader::handOut(Line& line, const char* text, std::size_t length) {
    if (length > maxLineLength_)
        line = {++lineNumber_, {}, true};
    else
        line = {++lineNumber_, {text, length}, false};
    return Status::Line;
}

void LineReader::compact() {
    const std::size_t pending = end_ - begin_;
    if (begin_ != 0 && pending != 0) std::memmove(buffer_.get(), buffer_.get() + begin_, pending);
    begin_ = 0;
    end_ = pending;
}

bool LineReader::fill() {
    if (beforeRead_) beforeRead_();
    for (;;) {
        const long n = readSome(fd_, buffer_.get() + end_, capacity_ - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            eof_ = true;
            return true;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor inherited in non-blocking mode: wait for input.
            waitUntilReady(fd_, WaitFor::Input);
        } else if (errno != EINTR) {
            readErrno_ = errno;
            return false;
        }
    }
}
