// The typing session that the window benchmark replays.
#include "bench/keystroke_sequence.h"

#include <array>
#include <cstdint>

#include "bench/table_mix.h"

namespace {

constexpr std::int32_t kLargestSixDigitCount = 999999;

std::array<std::int32_t, 4> fieldCounts(const KruisTabel& t) {
    std::array<std::int32_t, 4> counts = {t.IndexAan, t.IndexAf, t.RefAan, t.RefAf};
    // Integer division drops the last three digits each time: 999999999 becomes 999999 and 1000000
    // becomes 1000.
    for (std::int32_t& count : counts)
        while (count > kLargestSixDigitCount) count /= 1000;
    return counts;
}

KruisTabel tableOf(const std::array<std::int32_t, 4>& c) {
    return makeKruisTabel(c[0], c[1], c[2], c[3]);
}

}  // namespace

KeystrokeSequence keystrokesOverMix(std::size_t tables) {
    const std::vector<KruisTabel> mix = mixedTables(tables);
    KeystrokeSequence sequence;
    // Needs at least one table, since back() on an empty mix is undefined. Starting from the last
    // table's counts closes the cycle.
    std::array<std::int32_t, 4> current = fieldCounts(mix.back());
    sequence.start = tableOf(current);
    for (const KruisTabel& table : mix) {
        const std::array<std::int32_t, 4> target = fieldCounts(table);
        for (std::size_t field = 0; field < target.size(); ++field) {
            // Compared after shortening, so counts that differ only in dropped digits give no
            // keystroke.
            if (target[field] == current[field]) continue;
            current[field] = target[field];
            // Fields after this one still hold the previous table's counts, so intermediate tables
            // can combine two entries of the mix.
            sequence.keys.push_back({field, std::to_string(target[field]), tableOf(current)});
        }
    }
    return sequence;
}
