// The batch tool's work: tables in, rows of result texts out.
#pragma once

#include <cstddef>

#include "calc/decimal_separator.h"

struct BatchOptions {
    bool header = false;         // write the column names first
    DecimalSeparator separator;  // in every number of the result texts
};

// A line longer than this many bytes before its "\n" is rejected unread.
inline constexpr std::size_t kMaxLineLength = 4096;

inline constexpr const char* kProgramName = "effectmaten-batch";

// Reads tables from `in` until its end, writes one row per table to `out`
// and one message per bad line to `err`. Returns the exit status: 0 when
// every line was processed, 1 after a bad line or a read or write error.
int runBatch(int in, int out, int err, const BatchOptions& options);
