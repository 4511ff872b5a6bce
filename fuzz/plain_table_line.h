// A plain reading of the batch tool's line rules, for the fuzz targets to
// compare the tool against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a line holds by the rules, read plainly.
struct PlainLine {
    enum Kind { kCounts, kSkipped, kError } kind;
    std::array<std::int32_t, 4> counts{};
};

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One count: an optional "+", then digits, at most 999999999.
inline std::optional<std::int32_t> plainCount(std::string word) {
    if (!word.empty() && word[0] == '+') word.erase(0, 1);
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    word.erase(0, word.find_first_not_of('0'));
    if (word.size() > 9) return std::nullopt;
    return word.empty() ? 0 : std::stoi(word);
}

// A trailing "\r" goes; a blank or "#" line is skipped; otherwise the line
// is words, where a "," or ";" between two words may stand once in place of
// blanks, and there must be exactly four words, each a count.
inline PlainLine plainReading(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> tokens;  // words, and "," for either mark
    std::string word;
    const auto endWord = [&] {
        if (!word.empty()) tokens.push_back(word);
        word.clear();
    };
    for (const char c : line) {
        if (isBlank(c)) {
            endWord();
        } else if (c == ',' || c == ';') {
            endWord();
            tokens.emplace_back(",");
        } else {
            word += c;
        }
    }
    endWord();
    if (tokens.empty() || tokens[0][0] == '#') return {PlainLine::kSkipped};

    PlainLine result{PlainLine::kCounts};
    std::size_t words = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == ",") {
            // A mark needs a word on each side of it.
            if (i == 0 || i + 1 == tokens.size() || tokens[i + 1] == ",")
                return {PlainLine::kError};
            continue;
        }
        if (words == 4) return {PlainLine::kError};
        const std::optional<std::int32_t> count = plainCount(tokens[i]);
        if (!count) return {PlainLine::kError};
        result.counts[words++] = *count;
    }
    if (words != 4) return {PlainLine::kError};
    return result;
}

// A message must be one printable line of reasonable length.
inline bool clearMessage(const std::string& message) {
    if (message.empty() || message.size() > 300) return false;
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
