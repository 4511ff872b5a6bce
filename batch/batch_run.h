// The batch tool's work: tables in, rows of results out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/columns.h"
#include "batch/exit_status.h"
#include "calc/decimal_separator.h"

struct BatchOptions {
    bool header = false;                  // the column names first, input header or not
    DecimalSeparator separator;           // in every number of the result texts
    bool csv = false;                     // comma-separated output with RFC 4180 quoting
    bool values = false;                  // plain numbers instead of the result texts
    bool lineNumber = false;              // the input's line number as the first column
    std::optional<ColumnChoice> columns;  // where the counts stand; the rest passes through
    std::vector<std::string> files;       // read in order; "-" and none mean standard input
};

// A line longer than this many bytes before its "\n" is rejected unread.
inline constexpr std::size_t kMaxLineLength = 4096;

inline constexpr const char* kProgramName = "effectmaten-batch";

// What a run has done so far, for a caller that shows progress.
struct BatchTally {
    std::uint64_t rows = 0;      // tables written
    std::uint64_t rejected = 0;  // lines reported as not a table
};

// Reads tables from the files, or from `in`, until their end, writes one row
// per table to `out` and one message per bad line to `err`.
//
// Each file is read on its own terms: a UTF-8 byte-order mark at its start
// is skipped; its first line that is not blank or a comment fixes its
// separator and, when none of its fields holds a count, is its header; that
// line's fields also fix the columns (see ColumnChoice). The header of the
// output is written when asked for or when the first file has one.
//
// A line that ends inside a quoted field goes on with the lines after it,
// up to kMaxLineLength bytes in all; when no line closes the field, its first
// line is reported and the lines after it are read again on their own.
//
// A closed output pipe ends the run without a message. When `tally` is
// given, it is kept up to date as the run goes.
ExitStatus runBatch(int in, int out, int err, const BatchOptions& options,
                    BatchTally* tally = nullptr);
