// The ten result texts of a two-by-two table, computed a second time on MPFR
// to check the calculation core against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// The six fields in the order IndexAan, IndexAf, RefAan, RefAf, IndexTotaal,
// RefTotaal. Kept apart from the core's own table type on purpose.
using Table = std::array<std::int32_t, 6>;

// Label order of the ten texts.
enum Label { kIRisc, kRRisc, kARR, kRR, kRRR, kNNT, kARRBI, kRRBI, kRRRBI, kNNTBI, kLabelCount };

inline constexpr const char* kLabelNames[kLabelCount] = {
    "I_RiscLabel", "R_RiscLabel", "ARRLabel",  "RRLabel",    "RRRLabel",
    "NNTLabel",    "ARRBILabel",  "RRBILabel", "RRRBILabel", "NNTBILabel"};

struct ReferenceTexts {
    // The texts with every operation correctly rounded.
    std::array<std::string, kLabelCount> texts;
    // The texts that a logarithm or exponential one unit in the last place
    // off could change (only the RR and RRR intervals depend on them), and
    // for those every text such a result can give.
    std::array<bool, kLabelCount> ulpSensitive{};
    std::array<std::vector<std::string>, kLabelCount> possibleTexts;
};

ReferenceTexts computeReferenceTexts(const Table& table, std::string_view separator);

}  // namespace reference
