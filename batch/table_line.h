// Reading one input line of the batch tool: four counts, a skipped line or an error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The largest count accepted: with every count at most this, the 32-bit
// group totals cannot overflow.
inline constexpr std::int32_t kMaxCount = 999999999;

// The four counts of a line, in the order IndexAan, IndexAf, RefAan, RefAf.
using TableCounts = std::array<std::int32_t, 4>;

// A blank line, or a comment line starting with "#".
struct SkippedLine {};

// Why a line is not four valid counts, in Dutch, without the line number.
struct LineError {
    std::string message;
};

using TableLine = std::variant<TableCounts, SkippedLine, LineError>;

// Parses one line, without its "\n". Rules:
// - one trailing "\r" is ignored (Windows line ends);
// - a line that is empty or holds only spaces and tabs is skipped, and so is
//   one whose first character after any spaces and tabs is "#";
// - otherwise the line must hold exactly four counts, with optional spaces
//   and tabs before the first and after the last;
// - between two counts stands one separator: a run of spaces and tabs, or
//   one "," or ";" with any spaces and tabs around it; two commas or
//   semicolons in a row enclose an empty count, which is an error;
// - a count is an optional "+" and one or more decimal digits, at most
//   kMaxCount in value; leading zeros are allowed.
TableLine parseTableLine(std::string_view line);
