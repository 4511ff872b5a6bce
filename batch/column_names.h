// The column names of the batch tool's header line.
#pragma once

#include <array>
#include <string_view>

#include "calc/result_texts.h"

// The four counts, then the window's row caption of each of the ten results
// in label order; an interval's column adds the interval heading.
inline constexpr std::array<std::string_view, 4 + kResultCount> kColumnNames = {
    "IndexAan",
    "IndexAf",
    "RefAan",
    "RefAf",
    "Kans op uitkomst (risico) in de indexgroep",
    "Kans op uitkomst (risico) in de referentiegroep",
    "Absolute risicoreductie (ARR)",
    "Relatief risico (RR)",
    "Relatieve risicoreductie (RRR)",
    "Number needed to treat (NNT)",
    "Absolute risicoreductie (ARR), 95% betrouwbaarheidsinterval",
    "Relatief risico (RR), 95% betrouwbaarheidsinterval",
    "Relatieve risicoreductie (RRR), 95% betrouwbaarheidsinterval",
    "Number needed to treat (NNT), 95% betrouwbaarheidsinterval",
};
