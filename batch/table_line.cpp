// Parsing one input line into four counts, with a Dutch message for every fault.
#include "batch/table_line.h"

#include <cstddef>
#include <utility>

#include "batch/fields.h"

namespace {

constexpr std::size_t kCountsPerTable = 4;
// How much of a faulty field a message quotes.
constexpr std::size_t kQuotedFieldLimit = 40;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

LineError emptyField(std::size_t number) { return {"veld " + std::to_string(number) + " is leeg"}; }

LineError fieldError(std::size_t number, const char* what, std::string_view field) {
    return {"veld " + std::to_string(number) + " " + what + ": " + quotedForMessage(field)};
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

bool allZeros(std::string_view digits) { return digits.find_first_not_of('0') == digits.npos; }

// One count: "+"? digit+, at most kMaxCount. `number` is its 1-based place;
// a message quotes the field as written.
std::variant<std::int32_t, LineError> parseCount(const Field& written, std::size_t number) {
    const std::string_view field = written.value;
    std::string_view digits = field;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (!allDigits(digits)) {
        // A minus before digits gets its own message, except on zero, which
        // is not negative but still not a valid count.
        const std::string_view afterMinus = field.substr(field.empty() ? 0 : 1);
        if (!field.empty() && field.front() == '-' && allDigits(afterMinus) &&
            !allZeros(afterMinus))
            return fieldError(number, "is negatief", written.raw);
        return fieldError(number, "is geen aantal", written.raw);
    }
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == digits.npos) return std::int32_t{0};
    const std::string_view significant = digits.substr(firstSignificant);
    // kMaxCount has nine digits: anything longer is too large, anything up
    // to that length fits.
    if (significant.size() > 9) return fieldError(number, "is groter dan 999999999", written.raw);
    std::int32_t value = 0;
    for (char c : significant) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string quotedForMessage(std::string_view field) {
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

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool isSkippedLine(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos == line.size() || line[pos] == '#' || isSeparatorsOnly(line.substr(pos));
}

bool holdsCount(std::string_view value) {
    return std::holds_alternative<std::int32_t>(parseCount(Field{value, value}, 1));
}

TableLine readCounts(const FieldList& fields, const CountColumns& columns) {
    if (!columns.chosen) {
        // An empty field is reported first: it points at the exact place
        // where two separators meet, which is more helpful than a count of
        // fields.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].raw.empty()) return emptyField(i + 1);
        if (fields.size() != kCountsPerTable)
            return LineError{"4 aantallen verwacht, " + std::to_string(fields.size()) +
                             " gevonden"};
    } else if (fields.size() != columns.fieldCount) {
        return LineError{std::to_string(columns.fieldCount) + " velden verwacht, " +
                         std::to_string(fields.size()) + " gevonden"};
    }
    TableCounts counts{};
    for (std::size_t i = 0; i < kCountsPerTable; ++i) {
        const std::size_t at = columns.at[i];
        const std::string_view value = fields[at].value;
        // The common case, up to nine plain digits, without the general rules.
        if (!value.empty() && value.size() <= 9) {
            std::uint32_t n = 0;
            bool digits = true;
            for (const char c : value) {
                const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
                digits = digits && digit < 10;
                n = n * 10 + digit;
            }
            if (digits) {
                counts[i] = static_cast<std::int32_t>(n);
                continue;
            }
        }
        if (fields[at].raw.empty()) return emptyField(at + 1);
        auto count = parseCount(fields[at], at + 1);
        if (auto* error = std::get_if<LineError>(&count)) return std::move(*error);
        counts[i] = std::get<std::int32_t>(count);
    }
    return counts;
}

TableLine parseTableLine(std::string_view line) {
    line = withoutCarriageReturn(line);
    if (isSkippedLine(line)) return SkippedLine{};
    FieldList fields;
    if (std::string error = fields.split(line, delimiterOf(line)); !error.empty())
        return LineError{std::move(error)};
    return readCounts(fields, CountColumns{});
}
