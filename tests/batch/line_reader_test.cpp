// LineReader: lines as written, whatever the pieces the input arrives in.
#include "batch/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/scratch_files.h"

namespace {

// The tests drain a LineReader through readAll and compare the result with expectedLines, a plain
// split of the same input held in memory. mixedInput supplies lines of lengths around the limit
// and the block size, fed once from files and once through a pipe. An empty file and a failing
// read are tested apart. The reader and the model share kLimit, so both must call the same lines
// overlong.
constexpr std::size_t kLimit = 4096;

// Owns its text, so the collected lines outlive the reader and the Line that next() fills again
// and again. The defaulted comparison covers number, text and flag together.
struct ReadLine {
    std::uint64_t number;
    std::string text;
    bool overlong;
    friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

// Prints the size instead of the text, because a failed comparison of whole vectors would
// otherwise print thousands of digits per line.
std::ostream& operator<<(std::ostream& os, const ReadLine& line) {
    return os << line.number << (line.overlong ? " overlong " : " ") << line.text.size()
              << " bytes";
}

std::vector<ReadLine> readAll(int fd, int* readCalls = nullptr) {
    // The callback counts into the caller's variable through the copied pointer; a null pointer
    // means the caller does not want the count.
    LineReader reader(fd, kLimit, [readCalls] {
        if (readCalls) ++*readCalls;
    });
    std::vector<ReadLine> lines;
    LineReader::Line line;
    LineReader::Status status;
    while ((status = reader.next(line)) == LineReader::Status::Line)
        lines.push_back({line.number, std::string(line.text), line.overlong});
    // The loop stops at whatever is not a line, so this check tells a normal end from a read error
    // that would cut the list short.
    EXPECT_EQ(status, LineReader::Status::End);
    return lines;
}

// What the reader must give for `input`: split at "\n", a last line without
// "\n" kept, lines over the limit marked and emptied.
std::vector<ReadLine> expectedLines(const std::string& input) {
    std::vector<ReadLine> lines;
    std::size_t start = 0;
    // Input that ends in "\n" leaves start equal to the size, so no empty extra line follows it,
    // and empty input gives no lines.
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string text = input.substr(start, end - start);
        // A line of exactly 4096 characters is kept and one of 4097 is overlong. Overlong lines
        // still take a number.
        const bool overlong = text.size() > kLimit;
        lines.push_back({lines.size() + 1, overlong ? "" : text, overlong});
        start = end + 1;
    }
    return lines;
}

// Lines of random lengths around the interesting sizes: short, just under,
// at and just over the limit, and far over it (across several blocks).
std::string mixedInput(unsigned seed) {
    // The engine's output is fixed by the C++ standard and is used directly with %, so a seed
    // gives the same choices with any standard library.
    std::mt19937 random(seed);
    const std::size_t lengths[] = {0,
                                   1,
                                   11,
                                   40,
                                   kLimit - 1,
                                   kLimit,
                                   kLimit + 1,
                                   LineReader::kBlockSize - 3,
                                   3 * LineReader::kBlockSize + 17};
    std::string input;
    for (int i = 0; i < 120; ++i) {
        const std::size_t length = lengths[random() % std::size(lengths)];
        // Digits only, so the text can't contain a line end that would split the line.
        for (std::size_t j = 0; j < length; ++j) input += static_cast<char>('0' + random() % 10);
        input += '\n';
    }
    input += "last line without end";
    return input;
}

TEST(LineReader, FromAFileGivesEveryLineWithItsNumber) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string input = mixedInput(seed);
        const std::string path = writeTempFile(input);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(readAll(fd), expectedLines(input)) << "seed " << seed;
        ::close(fd);
        std::remove(path.c_str());
    }
}

// A pipe hands out whatever has been written: pieces of odd sizes cut lines
// and line ends at every possible place.
TEST(LineReader, FromAPipeInSmallPiecesGivesTheSameLines) {
    // 7 cuts nearly everywhere, 4097 is one more than the line limit, and 70000 is more than the
    // 65536 bytes a Linux pipe holds by default.
    for (std::size_t piece : {7u, 4097u, 70000u}) {
        const std::string input = mixedInput(4);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // Writing needs its own thread: a full pipe blocks the writer until someone reads. Closing
        // the write end afterwards is what gives the reader its end of input.
        std::thread writer([&] {
            for (std::size_t at = 0; at < input.size(); at += piece) {
                const std::string_view part = std::string_view(input).substr(at, piece);
                if (::write(ends[1], part.data(), part.size()) < 0) break;
            }
            ::close(ends[1]);
        });
        int readCalls = 0;
        EXPECT_EQ(readAll(ends[0], &readCalls), expectedLines(input)) << "pieces of " << piece;
        // Joined before the read end is closed, since a write to a pipe without a reader raises
        // SIGPIPE.
        writer.join();
        ::close(ends[0]);
        EXPECT_GT(readCalls, 0);
    }
}

TEST(LineReader, EmptyInputHasNoLines) {
    const std::string path = writeTempFile("");
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_TRUE(readAll(fd).empty());
    ::close(fd);
    std::remove(path.c_str());
}

TEST(LineReader, ReadErrorIsReportedWithItsErrno) {
    // A folder can be opened for reading, but read() on it fails with EISDIR, which gives a
    // dependable read error.
    const int fd = ::open("/", O_RDONLY);
    ASSERT_GE(fd, 0);
    LineReader reader(fd, kLimit);
    LineReader::Line line;
    EXPECT_EQ(reader.next(line), LineReader::Status::ReadError);
    EXPECT_EQ(reader.readErrno(), EISDIR);
    ::close(fd);
}

}  // namespace
