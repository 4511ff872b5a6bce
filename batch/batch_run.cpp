// The read-parse-calculate-write loop of the batch tool.
#include "batch/batch_run.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "batch/column_names.h"
#include "batch/line_reader.h"
#include "batch/output_buffer.h"
#include "batch/table_line.h"
#include "calc/kruistabel.h"
#include "calc/result_texts.h"

namespace {

void appendCount(std::string& out, std::int32_t count) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, count);
    out.append(digits, result.ptr);
}

void appendHeader(std::string& out) {
    for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
        if (i != 0) out += '\t';
        out += kColumnNames[i];
    }
    out += '\n';
}

void appendRow(std::string& out, const TableCounts& counts, const ResultTexts& texts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i != 0) out += '\t';
        appendCount(out, counts[i]);
    }
    for (const std::string& text : texts) {
        out += '\t';
        out += text;
    }
    out += '\n';
}

void report(int err, std::string_view message) {
    std::string line = kProgramName;
    line += ": ";
    line += message;
    line += '\n';
    writeAll(err, line);  // nowhere left to report a failure of this one
}

void reportLine(int err, std::uint64_t lineNumber, std::string_view what) {
    report(err, "regel " + std::to_string(lineNumber) + ": " + std::string(what));
}

void reportSystemError(int err, std::string_view action, int errorNumber) {
    report(err, "fout bij het " + std::string(action) + ": " + std::strerror(errorNumber));
}

}  // namespace

int runBatch(int in, int out, int err, const BatchOptions& options) {
    OutputBuffer output(out);
    // Rows go out before each wait for input, so that an interactive user
    // sees each row as soon as its line is typed.
    LineReader reader(in, kMaxLineLength, [&output] { output.flush(); });
    ResultTexts texts;  // reused: its strings keep their capacity from row to row
    bool allProcessed = true;

    if (options.header) appendHeader(output.text());

    LineReader::Line line;
    LineReader::Status status = LineReader::Status::End;
    while (!output.failed() && (status = reader.next(line)) == LineReader::Status::Line) {
        if (line.overlong) {
            // Rows written before a message go out first, to keep the order
            // where both streams lead to the same place.
            output.flush();
            reportLine(err, line.number,
                       "te lang: meer dan " + std::to_string(kMaxLineLength) + " bytes");
            allProcessed = false;
            continue;
        }
        const TableLine parsed = parseTableLine(line.text);
        if (const auto* counts = std::get_if<TableCounts>(&parsed)) {
            const KruisTabel tabel =
                makeKruisTabel((*counts)[0], (*counts)[1], (*counts)[2], (*counts)[3]);
            CalcResultsInto(texts, tabel, options.separator);
            appendRow(output.text(), *counts, texts);
            output.flushIfFull();
        } else if (const auto* error = std::get_if<LineError>(&parsed)) {
            output.flush();
            reportLine(err, line.number, error->message);
            allProcessed = false;
        }
    }

    if (!output.failed() && status == LineReader::Status::ReadError) {
        output.flush();
        reportSystemError(err, "lezen van de invoer", reader.readErrno());
        allProcessed = false;
    }
    if (!output.flush()) {
        reportSystemError(err, "schrijven van de uitvoer", output.errorNumber());
        allProcessed = false;
    }
    return allProcessed ? 0 : 1;
}
