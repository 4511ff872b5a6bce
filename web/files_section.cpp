// The entry points of the page's files section: the batch tool's run over the files the user
// chose, inside the files worker, and a look at the first file's first line, for the choice of
// columns. The work is batch/'s own code, so the page writes the tool's bytes.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/batch_run.h"
#include "batch/first_line.h"
#include "web/page_record.h"

namespace {

std::vector<std::string>& chosenFiles() {
    static std::vector<std::string> files;
    return files;
}

BatchTally& tally() {
    static BatchTally counted;
    return counted;
}

// A run's streams, as the files worker knows them. Its input is always a chosen file: one named
// "-" is read through kStandardInput, the next such file each time.
constexpr int kStandardInput = -1;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

}  // namespace

extern "C" {

// The files of the next run, in order, by the names the messages give them.
EMSCRIPTEN_KEEPALIVE void effectmaten_files_add(const char* name) {
    chosenFiles().emplace_back(name);
}

// Runs the batch tool over the files added since the last run, with its options and the page's
// decimal symbol; `columns` is --columns' list, or empty. Returns the tool's exit status.
EMSCRIPTEN_KEEPALIVE int effectmaten_files_run(int header, int csv, int values, int lineNumber,
                                               const char* columns, const char* separator) {
    BatchOptions options;
    options.header = header != 0;
    options.csv = csv != 0;
    options.values = values != 0;
    options.lineNumber = lineNumber != 0;
    options.separator = DecimalSeparator(separator);
    options.files = std::move(chosenFiles());
    chosenFiles().clear();
    if (*columns != '\0') {
        auto choice = parseColumnChoice(columns);
        if (auto* chosen = std::get_if<ColumnChoice>(&choice))
            options.columns = std::move(*chosen);
        else
            return static_cast<int>(ExitStatus::UsageError);
    }
    tally() = {};
    return static_cast<int>(
        runBatch(kStandardInput, kStandardOutput, kStandardError, options, &tally()));
}

// The tables written and the lines rejected by the run so far.
EMSCRIPTEN_KEEPALIVE double effectmaten_files_rows() { return static_cast<double>(tally().rows); }
EMSCRIPTEN_KEEPALIVE double effectmaten_files_rejected() {
    return static_cast<double>(tally().rejected);
}

// The first line of a file that starts with `length` bytes at `start` (all of it when
// `wholeFile`), as JSON: found and header when true, fields and choices (readFirstLine). The
// text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* effectmaten_files_first_line(const char* start,
                                                              std::uint32_t length, int wholeFile) {
    static std::string json;
    const FirstLine first = readFirstLine(std::string_view(start, length), wholeFile != 0);
    json = page_record::JsonObject()
               .flag("found", first.found)
               .flag("header", first.isHeader)
               .list("fields", first.fields)
               .list("choices", first.choices)
               .str();
    return json.c_str();
}
}
