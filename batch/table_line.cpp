// Parsing one input line into four counts, with a Dutch message for every fault.
#include "batch/table_line.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kFieldsPerLine = 4;
// How much of a faulty field a message quotes.
constexpr std::size_t kQuotedFieldLimit = 40;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparatorMark(char c) { return c == ',' || c == ';'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos;
}

// The field between double quotes, with control characters, non-ASCII bytes,
// quotes and backslashes escaped so that the message stays one printable
// line, and cut short when long.
std::string quoted(std::string_view field) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    const std::size_t shown = field.size() <= kQuotedFieldLimit ? field.size() : kQuotedFieldLimit;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (shown < field.size()) out += "...";
    return out;
}

LineError fieldError(std::size_t number, const char* what, std::string_view field) {
    return {"veld " + std::to_string(number) + " " + what + ": " + quoted(field)};
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

bool allZeros(std::string_view digits) { return digits.find_first_not_of('0') == digits.npos; }

// One count: "+"? digit+, at most kMaxCount. `number` is its 1-based place.
std::variant<std::int32_t, LineError> parseCount(std::string_view field, std::size_t number) {
    std::string_view digits = field;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (!allDigits(digits)) {
        // A minus before digits gets its own message, except on zero, which
        // is not negative but still not a valid count.
        const std::string_view afterMinus = field.substr(field.empty() ? 0 : 1);
        if (!field.empty() && field.front() == '-' && allDigits(afterMinus) &&
            !allZeros(afterMinus))
            return fieldError(number, "is negatief", field);
        return fieldError(number, "is geen aantal", field);
    }
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == digits.npos) return std::int32_t{0};
    const std::string_view significant = digits.substr(firstSignificant);
    // kMaxCount has nine digits: anything longer is too large, anything up
    // to that length fits.
    if (significant.size() > 9) return fieldError(number, "is groter dan 999999999", field);
    std::int32_t value = 0;
    for (char c : significant) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

TableLine parseTableLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t pos = skipBlanks(line, 0);
    if (pos == line.size() || line[pos] == '#') return SkippedLine{};

    // Split into fields, keeping the first four and counting the rest. An
    // empty field is reported first: it points at the exact place where two
    // separators meet, which is more helpful than a count of fields.
    std::string_view fields[kFieldsPerLine];
    std::size_t fieldCount = 0;
    for (;;) {
        const std::size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos]) && !isSeparatorMark(line[pos])) ++pos;
        const std::string_view field = line.substr(start, pos - start);
        ++fieldCount;
        if (field.empty()) return LineError{"veld " + std::to_string(fieldCount) + " is leeg"};
        if (fieldCount <= kFieldsPerLine) fields[fieldCount - 1] = field;

        pos = skipBlanks(line, pos);
        if (pos == line.size()) break;
        if (isSeparatorMark(line[pos])) pos = skipBlanks(line, pos + 1);
    }
    if (fieldCount != kFieldsPerLine)
        return LineError{"4 aantallen verwacht, " + std::to_string(fieldCount) + " gevonden"};

    TableCounts counts{};
    for (std::size_t i = 0; i < kFieldsPerLine; ++i) {
        auto count = parseCount(fields[i], i + 1);
        if (auto* error = std::get_if<LineError>(&count)) return std::move(*error);
        counts[i] = std::get<std::int32_t>(count);
    }
    return counts;
}
