// Splitting a file descriptor's bytes into lines, with bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// Reads a file descriptor in large blocks and hands out one line at a time.
// A line ends at "\n" or at the end of the input; it is handed out without
// its "\n". A line longer than the limit is not kept: the reader skips the
// rest of it and reports it as overlong, so memory stays the same whatever
// the input holds.
class LineReader {
  public:
    struct Line {
        std::uint64_t number = 0;  // 1-based, counting every line of the input
        std::string_view text;     // valid until the next call of next()
        bool overlong = false;     // longer than the limit; text is then empty
    };

    enum class Status { Line, End, ReadError };

    // `beforeRead` runs before each call that may wait for input, so that a
    // caller can pass on what it holds before the reader blocks.
    LineReader(int fd, std::size_t maxLineLength, std::function<void()> beforeRead = {});

    Status next(Line& line);

    // The errno of the failed read after Status::ReadError.
    int readErrno() const { return readErrno_; }

    static constexpr std::size_t kBlockSize = 64 * 1024;

  private:
    Status handOut(Line& line, const char* text, std::size_t length);
    // Moves the unread bytes to the front of the buffer.
    void compact();
    // Appends input after end_; false on a read error, and sets eof_ at the end.
    bool fill();

    int fd_;
    std::size_t maxLineLength_;
    std::function<void()> beforeRead_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;  // first unread byte
    std::size_t end_ = 0;    // one past the last byte read
    bool eof_ = false;
    bool skipping_ = false;  // inside an overlong line, dropping bytes up to its "\n"
    int readErrno_ = 0;
    std::uint64_t lineNumber_ = 0;
};
