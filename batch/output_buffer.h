// Buffered writing to a file descriptor, with the first write error kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Collects output in memory and writes it in large pieces. After a failed
// write every later write is dropped and failed() stays true, so a caller
// can check once and report errorNumber().
class OutputBuffer {
  public:
    explicit OutputBuffer(int fd, std::size_t flushThreshold = 256 * 1024);

    // The text to append to; call flushIfFull() after appending.
    std::string& text() { return text_; }

    void flushIfFull() {
        if (text_.size() >= flushThreshold_) flush();
    }

    // Writes everything collected; false when this or an earlier write failed.
    bool flush();

    bool failed() const { return errorNumber_ != 0; }
    int errorNumber() const { return errorNumber_; }

  private:
    int fd_;
    std::size_t flushThreshold_;
    std::string text_;
    int errorNumber_ = 0;
};

// Writes all of `text` to `fd`, retrying after interrupts and partial
// writes; 0 on success, else the errno of the failed write.
int writeAll(int fd, std::string_view text);
