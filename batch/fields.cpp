// Field splitting: the words of the plain format and the quoted fields of CSV.
#include "batch/fields.h"

#include <array>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparatorMark(char c) { return c == ',' || c == ';'; }

// The characters that end an unquoted word: blanks and the two marks.
constexpr auto kEndsWord = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', ',', ';'}) ends[c] = true;
    return ends;
}();

bool endsWord(char c) { return kEndsWord[static_cast<unsigned char>(c)]; }

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    return pos;
}

std::string unclosedQuoteMessage(std::size_t number) {
    return "veld " + std::to_string(number) + " heeft geen sluitend aanhalingsteken";
}

std::string textAfterQuote(std::size_t number) {
    return "veld " + std::to_string(number) + " gaat door na het sluitende aanhalingsteken";
}

}  // namespace

Delimiter delimiterOf(std::string_view line) {
    bool inQuotes = false;
    bool comma = false;
    for (const char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            if (c == ';') return Delimiter::Semicolon;
            if (c == ',') comma = true;
        }
    }
    return comma ? Delimiter::Comma : Delimiter::Words;
}

bool isSeparatorsOnly(std::string_view line) {
    for (const char c : line)
        if (!isBlank(c) && !isSeparatorMark(c)) return false;
    return true;
}

std::string FieldList::split(std::string_view line, Delimiter delimiter) {
    if (delimiter != Delimiter::Words) {
        // Too few fields for a table, or a fault: the plain format may mix
        // its separators.
        if (splitAt(line, static_cast<char>(delimiter)).empty() && count_ >= 4) return {};
    }
    return splitWords(line);
}

void FieldList::grow() {
    fields_.emplace_back();
    unquoted_.emplace_back();
}

std::size_t FieldList::readQuoted(std::string_view line, std::size_t pos) {
    Field& field = fields_[count_ - 1];
    bool doubled = false;
    std::size_t close = pos + 1;
    for (;;) {
        close = line.find('"', close);
        if (close == std::string_view::npos) return close;
        if (close + 1 < line.size() && line[close + 1] == '"') {
            doubled = true;
            close += 2;
            continue;
        }
        break;
    }
    const std::string_view inner = line.substr(pos + 1, close - pos - 1);
    if (!doubled) {
        field.value = inner;
    } else {
        std::string& text = unquoted_[count_ - 1];
        text.clear();
        for (std::size_t i = 0; i < inner.size(); ++i) {
            text += inner[i];
            if (inner[i] == '"') ++i;  // the second of a pair
        }
        field.value = text;
    }
    field.raw = line.substr(pos, close + 1 - pos);
    return close + 1;
}

namespace {

// The two ways of splitting differ only in where an unquoted field ends and in what may follow a
// field; FieldList::splitWith() holds the rest. Each keeps `pos` at the field's end.

// Fields separated by one mark; blanks around a field belong to no field.
struct AtMark {
    char mark;

    void readUnquoted(std::string_view line, std::size_t& pos, Field& field) const {
        // Fields are short: a plain loop beats a call to memchr.
        std::size_t end = pos;
        while (end < line.size() && line[end] != mark) ++end;
        std::size_t last = end;
        while (last > pos && isBlank(line[last - 1])) --last;
        field.raw = field.value = line.substr(pos, last - pos);
        pos = end;
    }
    // Only blanks may stand between a closing quote and the mark.
    bool mayEndQuoted(std::string_view line, std::size_t& pos) const {
        pos = skipBlanks(line, pos);
        return pos == line.size() || line[pos] == mark;
    }
    bool toNextField(std::string_view line, std::size_t& pos) const {
        if (pos == line.size()) return false;
        pos = skipBlanks(line, pos + 1);  // past the mark
        return true;
    }
};

// Words: a run of blanks, or one mark with blanks around it, separates two fields.
struct AsWords {
    void readUnquoted(std::string_view line, std::size_t& pos, Field& field) const {
        const std::size_t start = pos;
        while (pos < line.size() && !endsWord(line[pos])) ++pos;
        field.raw = field.value = line.substr(start, pos - start);
    }
    bool mayEndQuoted(std::string_view line, std::size_t& pos) const {
        return pos == line.size() || endsWord(line[pos]);
    }
    bool toNextField(std::string_view line, std::size_t& pos) const {
        pos = skipBlanks(line, pos);
        if (pos == line.size()) return false;
        if (isSeparatorMark(line[pos])) pos = skipBlanks(line, pos + 1);
        return true;
    }
};

}  // namespace

template <typename Way>
std::string FieldList::splitWith(std::string_view line, const Way& way) {
    count_ = 0;
    unclosed_ = false;
    std::size_t pos = skipBlanks(line, 0);
    for (;;) {
        Field& field = add();
        if (pos < line.size() && line[pos] == '"') {
            pos = readQuoted(line, pos);
            if (pos == std::string_view::npos) {
                unclosed_ = true;
                return unclosedQuoteMessage(count_);
            }
            if (!way.mayEndQuoted(line, pos)) return textAfterQuote(count_);
        } else {
            way.readUnquoted(line, pos, field);
        }
        if (!way.toNextField(line, pos)) return {};
    }
}

std::string FieldList::splitAt(std::string_view line, char mark) {
    return splitWith(line, AtMark{mark});
}

std::string FieldList::splitWords(std::string_view line) { return splitWith(line, AsWords{}); }
