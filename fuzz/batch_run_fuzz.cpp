// Fuzzes the batch tool's whole read-calculate-write loop on any file: every
// good line gives one row that starts with its counts, every bad line one
// clear message on standard error with its number and nothing on standard
// output, skipped lines give nothing, and the exit status says whether all
// lines were good.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "fuzz_failure.h"
#include "plain_table_line.h"

namespace {

// An anonymous in-memory file holding `bytes`, positioned at its start.
int memoryFile(const char* name, const std::string& bytes) {
    const int fd = memfd_create(name, 0);
    if (fd < 0) fuzzFailure("memfd_create failed");
    if (!bytes.empty() &&
        write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        fuzzFailure("writing the input file failed");
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string contents(int fd) {
    std::string out;
    lseek(fd, 0, SEEK_SET);
    char block[4096];
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        out.append(block, static_cast<std::size_t>(n));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const int in = memoryFile("in", input);
    const int out = memoryFile("out", "");
    const int err = memoryFile("err", "");
    const int status = runBatch(in, out, err, BatchOptions{});
    const std::vector<std::string> rows = linesOf(contents(out));
    const std::vector<std::string> messages = linesOf(contents(err));
    close(in);
    close(out);
    close(err);

    std::size_t row = 0, message = 0;
    bool bad = false;
    const std::vector<std::string> lines = linesOf(input);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string where = "line " + number + " " + escaped(lines[i].substr(0, 80));
        const bool overlong = lines[i].size() > kMaxLineLength;
        const PlainLine plain = overlong ? PlainLine{PlainLine::kError} : plainReading(lines[i]);
        if (plain.kind == PlainLine::kSkipped) continue;
        if (plain.kind == PlainLine::kError) {
            bad = true;
            const std::string prefix = std::string(kProgramName) + ": regel " + number + ": ";
            if (message >= messages.size() || messages[message].rfind(prefix, 0) != 0 ||
                !clearMessage(messages[message]))
                fuzzFailure(where + ": no clear message starting " + escaped(prefix));
            ++message;
            continue;
        }
        std::string counts;
        for (std::size_t k = 0; k < 4; ++k)
            counts += (k ? "\t" : "") + std::to_string(plain.counts[k]);
        if (row >= rows.size() || rows[row].rfind(counts + "\t", 0) != 0)
            fuzzFailure(where + ": no output row starting with its counts " + escaped(counts));
        ++row;
    }
    if (row != rows.size()) fuzzFailure("output rows beyond the good lines");
    if (message != messages.size()) fuzzFailure("messages beyond the bad lines");
    if (status != (bad ? 1 : 0)) fuzzFailure("exit status " + std::to_string(status));
    return 0;
}
