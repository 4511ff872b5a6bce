// The batch tool's output rows: tab- or comma-separated, texts or values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/fields.h"
#include "batch/table_line.h"
#include "calc/decimal_separator.h"
#include "calc/result_texts.h"

struct OutputForm {
    bool csv = false;            // comma-separated with RFC 4180 quoting, else tabs
    bool values = false;         // plain numbers instead of the result texts
    bool lineNumber = false;     // the input's line number first
    DecimalSeparator separator;  // in every number of the result texts
};

class RowWriter {
  public:
    explicit RowWriter(const OutputForm& form) : form_(form) {}

    // The column names: "regel", the passed-through columns, the four counts,
    // then the ten captions of the window, or the names of the values.
    void appendHeader(std::string& out, const std::vector<std::string>& passThroughNames) const;

    // One table's row: its line number, the values of the fields at
    // `passThrough` unchanged, the counts and the results.
    void appendRow(std::string& out, std::uint64_t lineNumber, const FieldList& fields,
                   const std::vector<std::size_t>& passThrough, const TableCounts& counts);

  private:
    // A field, between double quotes when it holds the delimiter, a quote or
    // a line end, with each quote inside doubled.
    void appendField(std::string& out, std::string_view value) const;
    char delimiter() const { return form_.csv ? ',' : '\t'; }

    OutputForm form_;
    ResultTexts texts_;  // reused: its strings keep their capacity from row to row
};
