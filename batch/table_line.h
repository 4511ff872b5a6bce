// Reading one input line of the batch tool: four counts, a skipped line or an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class FieldList;

// The largest count accepted: with every count at most this, the 32-bit
// group totals cannot overflow.
inline constexpr std::int32_t kMaxCount = 999999999;

// The four counts of a line, in the order IndexAan, IndexAf, RefAan, RefAf.
using TableCounts = std::array<std::int32_t, 4>;

// A blank line, a line of separators only, or a comment line starting with "#".
struct SkippedLine {};

// Why a line is not four valid counts, in Dutch, without the line number.
struct LineError {
    std::string message;
};

using TableLine = std::variant<TableCounts, SkippedLine, LineError>;

// Where a line's counts stand: the 0-based fields of IndexAan, IndexAf,
// RefAan and RefAf. Without a choice of columns a line is the four counts
// alone; with one, every line has as many fields as the file's first line,
// and the others pass through.
struct CountColumns {
    std::array<std::size_t, 4> at{0, 1, 2, 3};
    std::size_t fieldCount = 4;
    bool chosen = false;
};

// The line without one trailing "\r" (Windows line ends).
std::string_view withoutCarriageReturn(std::string_view line);

// A line that is empty or holds only blanks and separators, or whose first
// character after any blanks is "#". Expects no trailing "\r".
bool isSkippedLine(std::string_view line);

// True when `value` is a valid count.
bool holdsCount(std::string_view value);

// The counts of a line already split into fields. Without chosen columns an
// empty field is reported first, then a number of fields other than four;
// with chosen columns, a number of fields other than the first line's.
// A count is an optional "+" and one or more decimal digits, at most
// kMaxCount in value; leading zeros are allowed. A message quotes the field
// as written.
TableLine readCounts(const FieldList& fields, const CountColumns& columns);

// The text of a field for a message: between double quotes, with control
// characters, non-ASCII bytes, quotes and backslashes escaped so that the
// message stays one printable line, and cut short when long.
std::string quotedForMessage(std::string_view field);

// Parses one line on its own, without its "\n", as four counts: a trailing
// "\r" is ignored, a skipped line is skipped, and the separator is the one
// the line itself shows (see FieldList::split).
TableLine parseTableLine(std::string_view line);
