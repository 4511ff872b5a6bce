// A link that holds the four counts in its fragment: "#10-90-20-80", in the order of
// count_entry::kCountFields.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/kruistabel.h"

namespace fragment_link {

using CountTexts = std::array<std::string, 4>;

// The four texts a fragment (with or without its "#") holds: each one to kCountMaxLength
// characters that the key rule lets through; nothing when it holds anything else.
std::optional<CountTexts> countTextsOf(std::string_view fragment);

// The fragment, "#" included, of a table's four counts.
std::string fragmentOf(const KruisTabel& tabel);

}  // namespace fragment_link
