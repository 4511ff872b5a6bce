// The read-parse-calculate-write loop of the batch tool, over every input in turn.
#include "batch/batch_run.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "batch/fields.h"
#include "batch/line_reader.h"
#include "batch/output_buffer.h"
#include "batch/row_writer.h"
#include "batch/system.h"
#include "batch/table_line.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How one file's lines are read, fixed by its first line that is not blank
// or a comment.
struct FileLayout {
    bool delimiterKnown = false;
    Delimiter delimiter = Delimiter::Words;
    bool columnsKnown = false;
    CountColumns columns;
    std::vector<std::size_t> passThrough;  // the fields that are not counts, in order
};

// One file being read.
struct FileState {
    std::string_view name;  // for messages; empty for a lone standard input
    FileLayout layout;
    // A record whose quoted field runs on over line ends: its lines so far,
    // joined by "\n", the line it starts on, and why it cannot be read if no
    // line closes the field. A finished record stays until the next line
    // comes, since the fields point into it.
    std::string record;
    std::uint64_t recordLine = 0;
    std::string recordProblem;
    bool recordDone = false;

    bool recordOpen() const { return !record.empty() && !recordDone; }
};

class BatchRun {
  public:
    BatchRun(int out, int err, const BatchOptions& options, BatchTally& tally)
        : output_(out),
          err_(err),
          options_(options),
          tally_(tally),
          writer_(OutputForm{options.csv, options.values, options.lineNumber, options.separator}) {}

    // Reads one input to its end; `name` is empty for a lone standard input.
    void read(int fd, std::string_view name);
    void reportOpenFailure(std::string_view name, int errorNumber);
    ExitStatus finish();
    bool stopped() const { return stopped_ || output_.failed(); }

  private:
    // Fixes the columns from the file's first line; false after a message
    // when they cannot be fixed, which ends the run.
    bool fixColumns(FileLayout& layout, bool isHeader, std::string_view name,
                    std::uint64_t lineNumber);
    // Reads one line, without its line end, or goes on with an open record.
    void take(FileState& file, std::string_view text, std::uint64_t number);
    // Reports an open record that no line closed, and reads its lines after
    // the first again, each on its own, so that none is lost.
    void failRecord(FileState& file);
    void rejectLine(std::string_view name, std::uint64_t lineNumber, std::string_view what);
    void report(std::string_view name, std::string_view message);

    OutputBuffer output_;
    int err_;
    const BatchOptions& options_;
    BatchTally& tally_;
    RowWriter writer_;
    FieldList fields_;
    bool headerDone_ = false;  // written, or left out for good
    bool stopped_ = false;
    ExitStatus status_ = ExitStatus::AllProcessed;
};

void BatchRun::report(std::string_view name, std::string_view message) {
    // Rows written before a message go out first, to keep the order where
    // both streams lead to the same place.
    output_.flush();
    std::string line = kProgramName;
    line += ": ";
    if (!name.empty()) {
        line += name;
        line += ": ";
    }
    line += message;
    line += '\n';
    writeAll(err_, line);  // nowhere left to report a failure of this one
}

void BatchRun::rejectLine(std::string_view name, std::uint64_t lineNumber, std::string_view what) {
    report(name, "regel " + std::to_string(lineNumber) + ": " + std::string(what));
    ++tally_.rejected;
    status_ = worse(status_, ExitStatus::LinesRejected);
}

void BatchRun::reportOpenFailure(std::string_view name, int errorNumber) {
    report(name, std::string("kan niet geopend worden: ") + std::strerror(errorNumber));
    status_ = worse(status_, ExitStatus::ReadWriteFailure);
}

bool BatchRun::fixColumns(FileLayout& layout, bool isHeader, std::string_view name,
                          std::uint64_t lineNumber) {
    std::vector<std::string> firstLine;
    for (std::size_t i = 0; i < fields_.size(); ++i) firstLine.emplace_back(fields_[i].value);
    std::string problem;
    if (options_.columns) {
        auto resolved = resolveColumns(
            *options_.columns, isHeader ? firstLine : std::vector<std::string>{}, firstLine.size());
        if (auto* columns = std::get_if<CountColumns>(&resolved))
            layout.columns = *columns;
        else
            problem = std::get<std::string>(resolved);
    } else if (firstLine.size() > 4) {
        problem = tooManyColumnsMessage(firstLine, isHeader);
    }
    if (!problem.empty()) {
        report(name, "regel " + std::to_string(lineNumber) + ": " + problem);
        status_ = ExitStatus::UsageError;
        stopped_ = true;
        return false;
    }
    std::vector<std::string> passThroughNames;
    if (layout.columns.chosen) {
        for (std::size_t i = 0; i < firstLine.size(); ++i) {
            bool isCount = false;
            for (const std::size_t at : layout.columns.at) isCount = isCount || at == i;
            if (isCount) continue;
            layout.passThrough.push_back(i);
            passThroughNames.push_back(isHeader ? firstLine[i] : "kolom" + std::to_string(i + 1));
        }
    }
    layout.columnsKnown = true;
    if (!headerDone_) {
        if (options_.header || isHeader) writer_.appendHeader(output_.text(), passThroughNames);
        headerDone_ = true;
    }
    return true;
}

void BatchRun::read(int fd, std::string_view name) {
    // Rows go out before each wait for input, so that an interactive user
    // sees each row as soon as its line is typed.
    LineReader reader(fd, kMaxLineLength, [this] { output_.flush(); });
    FileState file;
    file.name = name;
    LineReader::Line line;
    LineReader::Status status = LineReader::Status::End;
    while (!stopped() && (status = reader.next(line)) == LineReader::Status::Line) {
        if (line.overlong) {
            // Reading an open record's lines again can open another record: every one of them
            // is reported before this line, so that messages keep the order of the lines.
            while (file.recordOpen() && !stopped()) failRecord(file);
            if (stopped()) break;
            rejectLine(name, line.number,
                       "te lang: meer dan " + std::to_string(kMaxLineLength) + " bytes");
            continue;
        }
        std::string_view text = line.text;
        if (line.number == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        take(file, withoutCarriageReturn(text), line.number);
    }
    while (file.recordOpen() && !stopped()) failRecord(file);
    if (!stopped() && status == LineReader::Status::ReadError) {
        report(name, std::string("fout bij het lezen van de invoer: ") +
                         std::strerror(reader.readErrno()));
        status_ = worse(status_, ExitStatus::ReadWriteFailure);
    }
}

void BatchRun::failRecord(FileState& file) {
    const std::string failed = std::move(file.record);
    file.record.clear();
    const std::uint64_t first = file.recordLine;
    rejectLine(file.name, first, file.recordProblem);
    // The lines after the first are read again, each on its own.
    std::uint64_t number = first;
    for (std::size_t end = failed.find('\n'); end != std::string::npos && !stopped();) {
        const std::size_t next = failed.find('\n', end + 1);
        const std::size_t length = (next == std::string::npos ? failed.size() : next) - end - 1;
        take(file, std::string_view(failed).substr(end + 1, length), ++number);
        end = next;
    }
}

void BatchRun::take(FileState& file, std::string_view text, std::uint64_t number) {
    if (stopped()) return;
    if (file.recordDone) {
        file.record.clear();
        file.recordDone = false;
    }
    if (file.recordOpen()) {
        // The line goes on with a quoted field of the lines before it.
        if (file.record.size() + 1 + text.size() > kMaxLineLength) {
            failRecord(file);
            take(file, text, number);
            return;
        }
        file.record += '\n';
        file.record += text;
        text = file.record;
        number = file.recordLine;
    } else if (isSkippedLine(text)) {
        return;
    }
    FileLayout& layout = file.layout;
    const Delimiter delimiter = layout.delimiterKnown ? layout.delimiter : delimiterOf(text);
    std::string problem = fields_.split(text, delimiter);
    if (!problem.empty() && fields_.unclosedQuote()) {
        if (!file.recordOpen()) {
            file.record.assign(text);
            file.recordLine = number;
        }
        file.recordProblem = std::move(problem);
        return;
    }
    layout.delimiter = delimiter;
    layout.delimiterKnown = true;
    // The fields point into the record: it goes when the next line comes.
    file.recordDone = !file.record.empty();
    if (!problem.empty()) {
        rejectLine(file.name, number, problem);
        return;
    }
    if (!layout.columnsKnown) {
        bool isHeader = true;
        for (std::size_t i = 0; i < fields_.size() && isHeader; ++i)
            isHeader = !holdsCount(fields_[i].value);
        if (!fixColumns(layout, isHeader, file.name, number) || isHeader) return;
    }
    const TableLine parsed = readCounts(fields_, layout.columns);
    if (const auto* counts = std::get_if<TableCounts>(&parsed)) {
        writer_.appendRow(output_.text(), number, fields_, layout.passThrough, *counts);
        ++tally_.rows;
        output_.flushIfFull();
    } else if (const auto* error = std::get_if<LineError>(&parsed)) {
        rejectLine(file.name, number, error->message);
    }
}

ExitStatus BatchRun::finish() {
    if (!headerDone_ && options_.header && !stopped()) writer_.appendHeader(output_.text(), {});
    if (!output_.flush()) {
        // A reader that has gone away wants no more: end as quietly as other
        // filters do.
        if (!isClosedPipeError(output_.errorNumber()))
            report({}, std::string("fout bij het schrijven van de uitvoer: ") +
                           std::strerror(output_.errorNumber()));
        status_ = worse(status_, ExitStatus::ReadWriteFailure);
    }
    return status_;
}

}  // namespace

ExitStatus runBatch(int in, int out, int err, const BatchOptions& options, BatchTally* tally) {
    BatchTally unused;
    BatchRun run(out, err, options, tally != nullptr ? *tally : unused);
    if (options.files.empty()) run.read(in, {});
    for (const std::string& file : options.files) {
        if (run.stopped()) break;
        if (file == "-") {
            run.read(in, options.files.size() == 1 ? "" : "(standaardinvoer)");
            continue;
        }
        const int fd = openInputFile(file);
        if (fd < 0) {
            run.reportOpenFailure(file, errno);
            continue;
        }
        run.read(fd, file);
        closeInputFile(fd);
    }
    return run.finish();
}
