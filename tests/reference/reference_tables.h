// The tables the reference check runs on: fixed-seed random sets over mixed
// ranges and exhaustive sets of the corners.
#pragma once

#include <string>
#include <vector>

#include "reference_calculation.h"

namespace reference {

struct TableSet {
    std::string name;
    std::vector<Table> tables;
};

// The names of the sets, and each set by name: the same tables on every run.
std::vector<std::string> tableSetNames();
TableSet makeTableSet(const std::string& name);

// A table whose totals are the 32-bit sums of its counts.
Table normalTable(std::int32_t indexAan, std::int32_t indexAf, std::int32_t refAan,
                  std::int32_t refAf);

}  // namespace reference
