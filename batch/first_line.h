// A file's first table line read ahead, so that the columns can be chosen before a run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FirstLine {
    bool found = false;                // a first line that splits into fields
    bool isHeader = false;             // none of its fields holds a count
    std::vector<std::string> fields;   // its fields, quotes taken off
    std::vector<std::string> choices;  // how --columns names each field (columnChoiceText)
};

// The first line of `start`, the beginning of a file, that a run would read
// first: after a UTF-8 byte-order mark, skipping blank lines and comments,
// split as a run splits it. Not found when no such line ends within `start`
// (unless `start` is the whole file) or when it does not split.
FirstLine readFirstLine(std::string_view start, bool wholeFile);
