// Fixed-seed tables: small, typical and large counts, mixtures, zero
// patterns, the largest counts, equal risks, and the values a count field
// can hold beyond typing (negative counts, stale totals, any 32 bits).
#include "reference_tables.h"

#include <cstdint>
#include <random>

namespace reference {
namespace {

constexpr std::int32_t kLargestTyped = 999999;

// Uniform enough for test tables, and the same with every standard library:
// the engine's output is fixed by the standard, the mapping is ours.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    std::int32_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(engine_() % span));
    }

    // A count from one of the typed ranges, chosen at random per count.
    std::int32_t mixedCount() {
        switch (between(0, 3)) {
            case 0:
                return between(0, 20);
            case 1:
                return between(0, 1000);
            case 2:
                return between(0, kLargestTyped);
            default:
                return between(kLargestTyped - 1000, kLargestTyped);
        }
    }

    std::int32_t anyInt32() {
        static constexpr std::int32_t kSpecial[] = {INT32_MIN, INT32_MIN + 1, -1,       0,
                                                    1,         INT32_MAX - 1, INT32_MAX};
        if (between(0, 7) == 0) return kSpecial[between(0, 6)];
        return between(INT32_MIN, INT32_MAX);
    }

  private:
    std::mt19937_64 engine_;
};

TableSet uniformCounts(std::uint64_t seed, int count, std::int32_t low, std::int32_t high) {
    TableSet set;
    Draw draw(seed);
    for (int i = 0; i < count; ++i) {
        const std::int32_t a = draw.between(low, high), b = draw.between(low, high);
        const std::int32_t c = draw.between(low, high), d = draw.between(low, high);
        set.tables.push_back(normalTable(a, b, c, d));
    }
    return set;
}

// Every table with counts 0 to 12: all small ratios, exact ties included.
TableSet smallExhaustive() {
    TableSet set;
    for (int a = 0; a <= 12; ++a)
        for (int b = 0; b <= 12; ++b)
            for (int c = 0; c <= 12; ++c)
                for (int d = 0; d <= 12; ++d) set.tables.push_back(normalTable(a, b, c, d));
    return set;
}

TableSet mixedRanges() {
    TableSet set;
    Draw draw(4);
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t a = draw.mixedCount(), b = draw.mixedCount();
        const std::int32_t c = draw.mixedCount(), d = draw.mixedCount();
        set.tables.push_back(normalTable(a, b, c, d));
    }
    return set;
}

// Each of the sixteen patterns of zero and non-zero cells, filled from the
// mixed ranges.
TableSet zeroPatterns() {
    TableSet set;
    Draw draw(5);
    for (int pattern = 0; pattern < 16; ++pattern)
        for (int i = 0; i < 500; ++i) {
            std::int32_t cells[4];
            for (int k = 0; k < 4; ++k) {
                const std::int32_t nonZero = draw.mixedCount();
                cells[k] = pattern & (1 << k) ? (nonZero == 0 ? 1 : nonZero) : 0;
            }
            set.tables.push_back(normalTable(cells[0], cells[1], cells[2], cells[3]));
        }
    return set;
}

// Every table built from the smallest and largest counts.
TableSet extremes() {
    static constexpr std::int32_t kValues[] = {0, 1, 2, kLargestTyped - 1, kLargestTyped};
    TableSet set;
    for (std::int32_t a : kValues)
        for (std::int32_t b : kValues)
            for (std::int32_t c : kValues)
                for (std::int32_t d : kValues) set.tables.push_back(normalTable(a, b, c, d));
    return set;
}

// Both groups split in the same ratio: ARR exactly zero.
TableSet equalRisks() {
    TableSet set;
    Draw draw(6);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t p = draw.between(0, 50), q = draw.between(0, 50);
        const std::int32_t largest = p > q ? p : q;
        const std::int32_t limit = largest == 0 ? kLargestTyped : kLargestTyped / largest;
        const std::int32_t k = draw.between(1, limit), m = draw.between(1, limit);
        set.tables.push_back(normalTable(k * p, k * q, m * p, m * q));
    }
    return set;
}

// Pasted text reaches -99999 to 1048575 ("$FFFFF") within six characters.
// After a conversion failure the totals may be left from an earlier table.
TableSet windowValues(bool staleTotals) {
    TableSet set;
    Draw draw(staleTotals ? 8 : 7);
    for (int i = 0; i < 5000; ++i) {
        const auto count = [&] {
            return draw.between(0, 3) == 0 ? draw.between(-99999, 0)
                                           : draw.between(-99999, 1048575);
        };
        const std::int32_t a = count(), b = count(), c = count(), d = count();
        Table t = normalTable(a, b, c, d);
        if (staleTotals) {
            t[4] = draw.between(-199998, 2097150);
            t[5] = draw.between(-199998, 2097150);
        }
        set.tables.push_back(t);
    }
    return set;
}

// Any six 32-bit values: sums that wrap, huge ratios, tiny differences.
TableSet anyInt32() {
    TableSet set;
    Draw draw(9);
    for (int i = 0; i < 5000; ++i) {
        Table t;
        for (auto& field : t) field = draw.anyInt32();
        set.tables.push_back(t);
    }
    return set;
}

}  // namespace

Table normalTable(std::int32_t indexAan, std::int32_t indexAf, std::int32_t refAan,
                  std::int32_t refAf) {
    const auto wrap = [](std::int64_t s) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(s & 0xFFFFFFFF));
    };
    return {indexAan,
            indexAf,
            refAan,
            refAf,
            wrap(std::int64_t{indexAan} + indexAf),
            wrap(std::int64_t{refAan} + refAf)};
}

namespace {

struct Source {
    const char* name;
    TableSet (*make)();
};

constexpr Source kSources[] = {
    {"small_exhaustive", [] { return smallExhaustive(); }},
    {"small_random", [] { return uniformCounts(1, 10000, 0, 20); }},
    {"typical", [] { return uniformCounts(2, 30000, 0, 1000); }},
    {"large", [] { return uniformCounts(3, 20000, 0, kLargestTyped); }},
    {"mixed_ranges", [] { return mixedRanges(); }},
    {"zero_patterns", [] { return zeroPatterns(); }},
    {"largest_counts", [] { return extremes(); }},
    {"equal_risks", [] { return equalRisks(); }},
    {"window_negative_counts", [] { return windowValues(false); }},
    {"window_stale_totals", [] { return windowValues(true); }},
    {"any_int32", [] { return anyInt32(); }},
};

}  // namespace

std::vector<std::string> tableSetNames() {
    std::vector<std::string> names;
    for (const Source& s : kSources) names.emplace_back(s.name);
    return names;
}

TableSet makeTableSet(const std::string& name) {
    for (const Source& s : kSources)
        if (name == s.name) {
            TableSet set = s.make();
            set.name = name;
            return set;
        }
    return {name, {}};
}

}  // namespace reference
