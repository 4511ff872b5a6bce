// Fuzzes the batch tool's whole run on any file, with options chosen by the
// input's first byte: the output header, CSV, values, line numbers and a
// choice of columns by number or by name. Checked against a plain second
// reading of the file: a byte-order mark at the start is skipped; the first
// table line fixes the separator and, when it holds no count, is a header;
// every good line gives one row that starts with its line number, its other
// columns and its counts; every bad line one clear message on standard error
// with its number and nothing on standard output; skipped lines give nothing;
// more columns than the choice allows stop the run with one message; the
// exit status tells these apart.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The choices of columns the fuzzer tries: by number, with the counts'
// places, or by name.
struct Choice {
    const char* text;
    std::array<std::size_t, 4> at;
    bool byName;
};
constexpr Choice kChoices[] = {
    {"2,3,4,5", {1, 2, 3, 4}, false}, {"4,3,2,1", {3, 2, 1, 0}, false}, {"a,c,E,f", {}, true}};

// A field of the output as the tool quotes it.
std::string outputField(const std::string& value, char delimiter) {
    if (value.find_first_of(std::string(1, delimiter) + "\"\r\n") == std::string::npos)
        return value;
    std::string out = "\"";
    for (const char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The column of `name`: the first of exactly that name, else the first of
// that name apart from case; header.size() when none.
std::size_t plainFindName(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return text;
    };
    for (std::size_t i = 0; i < header.size(); ++i)
        if (lower(header[i]) == lower(name)) return i;
    return header.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    BatchOptions options;
    options.header = control & 1;
    options.csv = control & 2;
    options.values = control & 4;
    options.lineNumber = control & 8;
    const Choice* choice = nullptr;
    if (const unsigned c = (control >> 4) & 3; c != 0) {
        choice = &kChoices[c - 1];
        options.columns = ColumnChoice{};
        for (std::string_view text = choice->text;;) {
            options.columns->names.emplace_back(text.substr(0, text.find(',')));
            if (text.find(',') == text.npos) break;
            text.remove_prefix(text.find(',') + 1);
        }
    }
    const char delimiter = options.csv ? ',' : '\t';

    const int in = memoryFile("in", input);
    const int out = memoryFile("out", "");
    const int err = memoryFile("err", "");
    const int status = static_cast<int>(runBatch(in, out, err, options));
    const std::vector<std::string> rows = linesOf(contents(out));
    const std::vector<std::string> messages = linesOf(contents(err));
    close(in);
    close(out);
    close(err);

    std::size_t row = 0, message = 0;
    bool bad = false, stopped = false, layoutKnown = false, headerSeen = false;
    std::optional<char> fileDelimiter;
    std::array<std::size_t, 4> at{0, 1, 2, 3};
    std::size_t fieldCount = 4;
    const auto expectMessage = [&](const std::string& number, const std::string& where) {
        const std::string prefix = std::string(kProgramName) + ": regel " + number + ": ";
        if (message >= messages.size() || messages[message].rfind(prefix, 0) != 0 ||
            !clearMessage(messages[message]))
            fuzzFailure(where + ": no clear message starting " + escaped(prefix));
        ++message;
    };
    // The rows from `row` on, joined, for a row whose passed-through values
    // hold line ends.
    const auto joinedRows = [&](std::size_t length) {
        std::string joined;
        for (std::size_t r = row; r < rows.size() && joined.size() < length; ++r)
            joined += rows[r] + "\n";
        return joined;
    };
    // The header: its passed-through names may hold line ends; its last
    // column is the upper bound of the NNT interval.
    const auto expectHeader = [&](const std::string& where, std::size_t lineEnds) {
        if (headerSeen) return;
        headerSeen = true;
        const std::string start = options.lineNumber ? "regel" : "";
        const auto endsWith = [](const std::string& text, const std::string& end) {
            return text.size() >= end.size() &&
                   text.compare(text.size() - end.size(), end.size(), end) == 0;
        };
        if (row + lineEnds >= rows.size() || rows[row].rfind(start, 0) != 0)
            fuzzFailure(where + ": no header line");
        const std::string& last = rows[row + lineEnds];
        if (!endsWith(last, options.values ? "NNTBIBoven"
                            : options.csv  ? "betrouwbaarheidsinterval\""
                                           : "betrouwbaarheidsinterval"))
            fuzzFailure(where + ": header line without the last column");
        row += lineEnds + 1;
    };

    const std::vector<std::string> lines = linesOf(input);
    std::vector<std::string> texts;  // without byte-order mark and "\r"
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text = lines[i];
        if (i == 0 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        texts.push_back(text);
    }
    // A record is a line, joined with the lines after it while it ends inside
    // a quoted field and stays within the limit; when no line closes the
    // field, the first line is bad and reading starts again after it.
    for (std::size_t i = 0; i < lines.size() && !stopped;) {
        const std::string number = std::to_string(i + 1);
        const std::string where = "line " + number + " " + escaped(lines[i].substr(0, 80));
        if (lines[i].size() > kMaxLineLength) {
            bad = true;
            expectMessage(number, where);
            ++i;
            continue;
        }
        if (plainSkipped(texts[i])) {
            ++i;
            continue;
        }
        std::string record = texts[i];
        std::size_t last = i;
        PlainFields fields;
        bool unclosed = false;
        char separator = 0;
        for (;;) {
            separator = fileDelimiter ? *fileDelimiter : plainDelimiter(record);
            fields = plainSplit(record, separator, &unclosed);
            if (fields || !unclosed) break;
            const std::size_t next = last + 1;
            if (next == lines.size() || lines[next].size() > kMaxLineLength ||
                record.size() + 1 + texts[next].size() > kMaxLineLength)
                break;
            record += "\n" + texts[next];
            last = next;
        }
        if (!fields && unclosed) {
            bad = true;
            expectMessage(number, where);
            ++i;
            continue;
        }
        i = last + 1;
        fileDelimiter = separator;
        if (!fields) {
            bad = true;
            expectMessage(number, where);
            continue;
        }
        bool isHeader = false;
        if (!layoutKnown) {
            isHeader = true;
            for (const PlainField& field : *fields) isHeader = isHeader && !plainCount(field.value);
            bool fits = true;
            if (!choice) {
                fieldCount = 4;
                fits = fields->size() <= 4;
            } else {
                fieldCount = fields->size();
                at = choice->at;
                if (choice->byName) {
                    std::vector<std::string> header;
                    for (const PlainField& field : *fields) header.push_back(field.value);
                    const char* names[] = {"a", "c", "E", "f"};
                    for (std::size_t k = 0; k < 4; ++k) at[k] = plainFindName(header, names[k]);
                    fits = isHeader;
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    fits = fits && at[k] < fields->size();
                    for (std::size_t j = 0; j < k; ++j) fits = fits && at[j] != at[k];
                }
            }
            if (!fits) {
                expectMessage(number, where);
                stopped = true;
                break;
            }
            layoutKnown = true;
            if (options.header || isHeader) {
                std::size_t lineEnds = 0;
                if (isHeader && choice)
                    for (std::size_t k = 0; k < fields->size(); ++k)
                        if (k != at[0] && k != at[1] && k != at[2] && k != at[3])
                            lineEnds += static_cast<std::size_t>(std::count(
                                (*fields)[k].value.begin(), (*fields)[k].value.end(), '\n'));
                expectHeader(where, lineEnds);
            }
            headerSeen = true;
            if (isHeader) continue;
        }
        const PlainLine plain = plainCounts(*fields, at, fieldCount, choice != nullptr);
        if (plain.kind == PlainLine::kError) {
            bad = true;
            expectMessage(number, where);
            continue;
        }
        std::string start;
        if (options.lineNumber) start += number + delimiter;
        if (choice)
            for (std::size_t k = 0; k < fields->size(); ++k)
                if (k != at[0] && k != at[1] && k != at[2] && k != at[3])
                    start += outputField((*fields)[k].value, delimiter) + delimiter;
        for (std::size_t k = 0; k < 4; ++k)
            start += (k ? std::string(1, delimiter) : "") + std::to_string(plain.counts[k]);
        start += delimiter;
        if (joinedRows(start.size()).rfind(start, 0) != 0)
            fuzzFailure(where + ": no output row starting " + escaped(start));
        row += static_cast<std::size_t>(std::count(start.begin(), start.end(), '\n')) + 1;
    }
    if (!stopped && options.header && !headerSeen) expectHeader("the end", 0);
    if (row != rows.size()) fuzzFailure("output rows beyond the good lines");
    if (message != messages.size()) fuzzFailure("messages beyond the bad lines");
    const int expected = stopped ? 2 : bad ? 1 : 0;
    if (status != expected) fuzzFailure("exit status " + std::to_string(status));
    return 0;
}
