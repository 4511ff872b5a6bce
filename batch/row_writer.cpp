// Writing the header and the rows in the chosen form.
#include "batch/row_writer.h"

#include <charconv>

#include "batch/column_names.h"
#include "batch/result_values.h"
#include "calc/kruistabel.h"

namespace {

// Builds the output lines by appending to the caller's string, header and rows under the same
// OutputForm so that their columns line up. Both put the optional line number first, then the
// passed-through columns, the four counts and the results. Names and passed-through values go
// through appendField() for quoting, while numbers are appended directly.
template <typename Integer>
void appendInteger(std::string& out, Integer n) {
    // A 64-bit integer takes at most 20 characters, so to_chars() has room and its error code
    // needs no check.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

}  // namespace

void RowWriter::appendField(std::string& out, std::string_view value) const {
    const char d = delimiter();
    bool plain = true;
    // The delimiter depends on the form: a comma forces quotes in CSV but not between tabs.
    for (const char c : value) plain = plain && c != d && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        // The value a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void RowWriter::appendHeader(std::string& out,
                             const std::vector<std::string>& passThroughNames) const {
    bool first = true;
    const auto column = [&](std::string_view name) {
        if (!first) out += delimiter();
        first = false;
        appendField(out, name);
    };
    if (form_.lineNumber) column("regel");
    for (const std::string& name : passThroughNames) column(name);
    // The first four names are the counts; the captions after them are used only for result texts.
    for (std::size_t i = 0; i < 4; ++i) column(kColumnNames[i]);
    if (form_.values) {
        for (const std::string_view name : kValueNames) column(name);
    } else {
        for (std::size_t i = 4; i < kColumnNames.size(); ++i) column(kColumnNames[i]);
    }
    out += '\n';
}

void RowWriter::appendRow(std::string& out, std::uint64_t lineNumber, const FieldList& fields,
                          const std::vector<std::size_t>& passThrough, const TableCounts& counts) {
    const char d = delimiter();
    if (form_.lineNumber) {
        appendInteger(out, lineNumber);
        out += d;
    }
    for (const std::size_t at : passThrough) {
        appendField(out, fields[at].value);
        out += d;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The columns before the counts end with their own delimiter and the results start with
        // one, so the counts need it only between themselves.
        if (i != 0) out += d;
        appendInteger(out, counts[i]);
    }
    const KruisTabel table = makeKruisTabel(counts[0], counts[1], counts[2], counts[3]);
    if (form_.values) {
        appendValues(out, shownResults(table), d);
    } else {
        // Fills the shared texts_ anew for this row, which is why appendRow() is not const.
        CalcResultsInto(texts_, table, form_.separator);
        for (const std::string& text : texts_) {
            out += d;
            // A result text holds no tab, so only CSV may need quotes.
            if (form_.csv)
                appendField(out, text);
            else
                out += text;
        }
    }
    out += '\n';
}
