// Splitting one input line into fields: blank- or mark-separated, with CSV quoting.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// What separates the fields of a file, fixed by its first line that is not
// blank or a comment: a ";" outside quotes there makes it ";", else a ","
// makes it ",", else neither.
enum class Delimiter : char { Words = 0, Comma = ',', Semicolon = ';' };

Delimiter delimiterOf(std::string_view line);

struct Field {
    std::string_view raw;    // as written, blanks around it dropped, quotes kept
    std::string_view value;  // quotes taken off and doubled quotes made single
};

// The fields of one line, reusing its memory from line to line.
class FieldList {
  public:
    // Splits `line` (without "\r\n") and returns an empty string, or why it
    // cannot be split, in Dutch.
    //
    // With a mark as delimiter, the line is split at that mark and blanks
    // around each field are dropped; blanks inside a field belong to it.
    // A line that does not split without fault into four or more fields
    // that way, and any line of a file without a delimiter, is split as
    // words: a run of blanks, or one "," or ";" with blanks around it,
    // separates two fields, so that two marks in a row, or a mark at either
    // end, enclose an empty field.
    //
    // A field that starts with '"' is quoted: it ends at the next '"' that
    // is not doubled, and "" inside it stands for one '"'. Only blanks may
    // follow it before the next separator. A '"' elsewhere is an ordinary
    // character.
    std::string split(std::string_view line, Delimiter delimiter);

    // After a failed split: the fault was a quoted field that the line ends
    // in, which the next line may close.
    bool unclosedQuote() const { return unclosed_; }

    std::size_t size() const { return count_; }
    const Field& operator[](std::size_t i) const { return fields_[i]; }

  private:
    std::string splitAt(std::string_view line, char mark);
    std::string splitWords(std::string_view line);
    // The loop both share; `way` says where an unquoted field ends and what may follow a field.
    template <typename Way>
    std::string splitWith(std::string_view line, const Way& way);
    // Reads a quoted field starting at line[pos] == '"'; returns the position
    // after its closing quote, or npos when it has none.
    std::size_t readQuoted(std::string_view line, std::size_t pos);
    Field& add() {
        if (count_ == fields_.size()) grow();
        return fields_[count_++];
    }
    void grow();

    std::vector<Field> fields_;
    // Per field, for a value with doubled quotes; a deque, so that growing it
    // moves no string that a field already points into.
    std::deque<std::string> unquoted_;
    std::size_t count_ = 0;
    bool unclosed_ = false;
};

// A line that holds nothing but blanks and separator marks.
bool isSeparatorsOnly(std::string_view line);
