// A plain reading of the batch tool's line rules, for the fuzz targets to
// compare the tool against: written as a character-by-character machine,
// apart from the tool's own splitting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isMark(char c) { return c == ',' || c == ';'; }

// One count: an optional "+", then digits, at most 999999999.
inline std::optional<std::int32_t> plainCount(std::string word) {
    if (!word.empty() && word[0] == '+') word.erase(0, 1);
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    word.erase(0, word.find_first_not_of('0'));
    if (word.size() > 9) return std::nullopt;
    return word.empty() ? 0 : std::stoi(word);
}

struct PlainField {
    std::string value;
    bool written = false;  // something stood there, if only ""
};

using PlainFields = std::optional<std::vector<PlainField>>;  // empty: a quote fault

// Words: runs of blanks separate; a mark separates too, with blanks around
// it; a mark with no word on one side has an empty field there. A field
// that starts with '"' runs to the next lone '"', and "" inside is one '"';
// only a blank, a mark or the end may follow it.
// `unclosed` tells a line that ends inside a quoted field from other faults.
inline PlainFields plainWords(const std::string& line, bool* unclosed = nullptr) {
    if (unclosed) *unclosed = false;
    enum { kBetween, kAfterMark, kWord, kQuoted, kQuoteSeen } state = kAfterMark;
    std::vector<PlainField> fields;
    bool lineStart = true;
    for (const char c : line) {
        switch (state) {
            case kQuoteSeen:
                if (c == '"') {
                    fields.back().value += '"';
                    state = kQuoted;
                    continue;
                }
                if (!isBlank(c) && !isMark(c)) return std::nullopt;
                state = kBetween;
                break;
            case kQuoted:
                if (c == '"')
                    state = kQuoteSeen;
                else
                    fields.back().value += c;
                continue;
            case kWord:
                if (!isBlank(c) && !isMark(c)) {
                    fields.back().value += c;
                    continue;
                }
                state = kBetween;
                break;
            default:
                break;
        }
        // Between fields.
        if (isBlank(c)) continue;
        if (isMark(c)) {
            // A mark right after the start or another mark encloses an empty field.
            if (state == kAfterMark) fields.push_back({});
            state = kAfterMark;
            lineStart = false;
            continue;
        }
        fields.push_back({std::string(c == '"' ? "" : std::string(1, c)), true});
        state = c == '"' ? kQuoted : kWord;
        lineStart = false;
    }
    if (state == kQuoted) {
        if (unclosed) *unclosed = true;
        return std::nullopt;
    }
    if (state == kAfterMark) fields.push_back({});  // after a last mark, or an empty line
    (void)lineStart;
    return fields;
}

// At one mark: every mark outside quotes separates, blanks around a field
// are not part of it, blanks inside are.
inline PlainFields plainAtMark(const std::string& line, char mark, bool* unclosed = nullptr) {
    if (unclosed) *unclosed = false;
    std::vector<PlainField> fields(1);
    enum { kStart, kPlain, kQuoted, kQuoteSeen, kAfterQuote } state = kStart;
    std::string pendingBlanks;
    for (const char c : line) {
        PlainField& field = fields.back();
        if (state == kQuoted) {
            if (c == '"')
                state = kQuoteSeen;
            else
                field.value += c;
            continue;
        }
        if (state == kQuoteSeen && c == '"') {
            field.value += '"';
            state = kQuoted;
            continue;
        }
        if (c == mark) {
            fields.push_back({});
            state = kStart;
            pendingBlanks.clear();
            continue;
        }
        if (state == kQuoteSeen || state == kAfterQuote) {
            if (!isBlank(c)) return std::nullopt;
            state = kAfterQuote;
        } else if (state == kStart) {
            if (isBlank(c)) continue;
            field.written = true;
            if (c == '"') {
                state = kQuoted;
            } else {
                field.value += c;
                state = kPlain;
            }
        } else if (isBlank(c)) {
            pendingBlanks += c;
        } else {
            field.value += pendingBlanks;
            pendingBlanks.clear();
            field.value += c;
        }
    }
    if (state == kQuoted) {
        if (unclosed) *unclosed = true;
        return std::nullopt;
    }
    return fields;
}

// The separator a file's first table line shows: ";" outside quotes, else
// ",", else none (0), counting every '"' as opening or closing.
inline char plainDelimiter(const std::string& line) {
    bool quoted = false;
    char found = 0;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == ';') return ';';
        if (!quoted && c == ',') found = ',';
    }
    return found;
}

inline PlainFields plainSplit(const std::string& line, char delimiter, bool* unclosed = nullptr) {
    if (delimiter != 0) {
        PlainFields fields = plainAtMark(line, delimiter, unclosed);
        if (fields && fields->size() >= 4) return fields;
    }
    return plainWords(line, unclosed);
}

// Without its trailing "\r": blank, only separators, or "#" first.
inline bool plainSkipped(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#' ||
           line.find_first_not_of(" \t,;") == std::string::npos;
}

// What a line holds by the rules, read plainly.
struct PlainLine {
    enum Kind { kCounts, kSkipped, kError } kind;
    std::array<std::int32_t, 4> counts{};
};

// The counts at `at` (0-based) of fields that must number `fieldCount`;
// without a choice of columns (`chosen` false) no field may be empty.
inline PlainLine plainCounts(const std::vector<PlainField>& fields, std::array<std::size_t, 4> at,
                             std::size_t fieldCount, bool chosen) {
    if (fields.size() != fieldCount) return {PlainLine::kError};
    PlainLine result{PlainLine::kCounts};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<std::int32_t> count = plainCount(fields[at[i]].value);
        if (!count) return {PlainLine::kError};
        result.counts[i] = *count;
    }
    if (!chosen)
        for (const PlainField& field : fields)
            if (!field.written && field.value.empty()) return {PlainLine::kError};
    return result;
}

// One line on its own, as four counts, separated as the line itself shows.
inline PlainLine plainReading(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (plainSkipped(line)) return {PlainLine::kSkipped};
    const PlainFields fields = plainSplit(line, plainDelimiter(line));
    if (!fields) return {PlainLine::kError};
    return plainCounts(*fields, {0, 1, 2, 3}, 4, false);
}

// A message must be one printable line of reasonable length.
inline bool clearMessage(const std::string& message) {
    if (message.empty() || message.size() > 2000) return false;
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F)
            return false;
    return true;
}

// The lines of a text as the batch tool splits it: at each "\n", with a last
// line that lacks one.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
