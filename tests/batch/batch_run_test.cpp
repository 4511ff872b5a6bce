// runBatch in-process: the decimal separator it is given reaches every number.
#include "batch/batch_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/batch/example_tables.h"
#include "tests/batch/scratch_files.h"

namespace {

// Runs runBatch inside the test process on real file descriptors and compares what it writes with
// expected texts. runOnText puts the input in a scratch file, lets the batch write to two others,
// and returns both texts with the status as an int. One test sends the example tables through two
// decimal separators, the other holds the tally against the messages and the status.
struct Streams {
    std::string out;
    std::string err;
    int status;
};

Streams runOnText(const std::string& input, const BatchOptions& options,
                  BatchTally* tally = nullptr) {
    const std::string inPath = writeTempFile(input);
    const std::string outPath = uniqueTempPath("out");
    const std::string errPath = uniqueTempPath("err");
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Streams result{};
    result.status = static_cast<int>(runBatch(in, out, err, options, tally));
    for (int fd : {in, out, err}) ::close(fd);
    result.out = readWholeFile(outPath);
    result.err = readWholeFile(errPath);
    for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return result;
}

// The example rows with each "." of a text replaced by `separator`.
std::string rowWithSeparator(const ExampleTable& table, const std::string& separator) {
    std::string row = expectedRow(table);
    // The search resumes behind the inserted text, so a separator is never scanned again: in
    // "10.00" the two-byte one goes in at 2 and the search goes on from 4.
    for (std::size_t at = row.find('.'); at != std::string::npos;
         at = row.find('.', at + separator.size()))
        row.replace(at, 1, separator);
    return row;
}

TEST(BatchRun, EveryNumberCarriesTheGivenSeparator) {
    // The two-byte separator would expose code that takes a separator to be one char.
    for (const std::string separator : {",", "\xD9\xAB" /* U+066B, two bytes */}) {
        SCOPED_TRACE(separator);
        BatchOptions options;
        options.separator = DecimalSeparator(separator);
        std::string input;
        std::string expected;
        for (const ExampleTable& table : kExampleTables) {
            input += inputLine(table);
            expected += rowWithSeparator(table, separator);
        }
        const Streams result = runOnText(input, options);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

// The tally counts what the streams show: a row per table, a message per rejected line; blank
// lines, comments and a header are neither.
TEST(BatchRun, TallyCountsRowsAndRejectedLines) {
    // Two lines give rows: "10;90;20;80" and the one with a quoted "5". Three are rejected: three
    // fields, the letter x, and the quote that is never closed.
    const std::string input =
        "IndexAan;IndexAf;RefAan;RefAf\n"
        "# a comment\n"
        "10;90;20;80\n"
        "\n"
        "1;2;3\n"
        "\"5\";5;5;5\n"
        "x;1;2;3\n"
        "\"open;1;2;3\n";
    BatchTally tally;
    const Streams result = runOnText(input, BatchOptions{}, &tally);
    EXPECT_EQ(tally.rows, 2u);
    EXPECT_EQ(tally.rejected, 3u);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 3);
    // Rejected lines give status 1 even though other lines produced rows.
    EXPECT_EQ(result.status, 1);
}

}  // namespace
