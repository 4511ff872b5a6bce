// Choosing the four count columns by header name or by number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/table_line.h"

// The four columns as the user named them, in the order IndexAan, IndexAf,
// RefAan, RefAf: each a 1-based number or a header name.
struct ColumnChoice {
    std::vector<std::string> names;
};

// Reads "a,b,c,d": four names or numbers separated by commas. Returns the
// choice, or why it is not one, in Dutch.
std::variant<ColumnChoice, std::string> parseColumnChoice(std::string_view text);

// The count columns of a file whose first line has `fieldCount` fields and,
// when it is a header, the column names `header` (else empty). A name matches
// exactly, or else apart from upper and lower case. Returns the columns, or
// why the choice does not fit the file, in Dutch.
std::variant<CountColumns, std::string> resolveColumns(const ColumnChoice& choice,
                                                       const std::vector<std::string>& header,
                                                       std::size_t fieldCount);

// How --columns names column `i` (0-based) of a first line: by its header
// name where that name finds this very column and can be given as it stands,
// else by its number.
std::string columnChoiceText(const std::vector<std::string>& firstLine, bool isHeader,
                             std::size_t i);

// The one message for a file with more than four columns and no choice:
// the columns found and how to choose, with a suggestion.
std::string tooManyColumnsMessage(const std::vector<std::string>& firstLine, bool isHeader);
