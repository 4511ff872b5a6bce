// The first table line of a file, as a run would read it.
#include "batch/first_line.h"

#include "batch/columns.h"
#include "batch/fields.h"
#include "batch/table_line.h"

// Walks the start of a file until a line that isSkippedLine() does not pass over, splits it by the
// delimiter found in that same line, and derives the header verdict and choice texts from its
// fields. Each exit before the split succeeds leaves `found` false.
FirstLine readFirstLine(std::string_view start, bool wholeFile) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (start.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        start.remove_prefix(kByteOrderMark.size());
    FirstLine first;
    while (!start.empty()) {
        const std::size_t end = start.find('\n');
        // Without a "\n" the line may be cut off where `start` ends.
        if (end == std::string_view::npos && !wholeFile) return first;
        const std::string_view line = withoutCarriageReturn(start.substr(0, end));
        start.remove_prefix(end == std::string_view::npos ? start.size() : end + 1);
        if (isSkippedLine(line)) continue;
        FieldList fields;
        if (!fields.split(line, delimiterOf(line)).empty()) return first;
        first.found = true;
        first.isHeader = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            first.fields.emplace_back(fields[i].value);
            first.isHeader = first.isHeader && !holdsCount(fields[i].value);
        }
        // Needs its own loop: columnChoiceText() takes the complete field list and the final
        // isHeader.
        for (std::size_t i = 0; i < first.fields.size(); ++i)
            first.choices.push_back(columnChoiceText(first.fields, first.isHeader, i));
        return first;
    }
    return first;
}
