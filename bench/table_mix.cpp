// A reproducible mix of ordinary and corner-case tables.
#include "bench/table_mix.h"

#include <cstdint>
#include <random>

namespace {

constexpr std::uint32_t kSeed = 20240601;

}  // namespace

std::vector<KruisTabel> mixedTables(std::size_t count) {
    std::mt19937 random(kSeed);
    auto upTo = [&random](std::int32_t max) {
        return std::uniform_int_distribution<std::int32_t>(0, max)(random);
    };
    std::vector<KruisTabel> tables;
    tables.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int kind = upTo(99);
        std::int32_t a = upTo(1000), b = upTo(1000), c = upTo(1000), d = upTo(1000);
        if (kind < 60) {
            // typical: as drawn
        } else if (kind < 75) {
            switch (upTo(3)) {
                case 0:
                    a = b = 0;
                    break;  // empty index group
                case 1:
                    a = c = 0;
                    break;  // no cases at all
                case 2:
                    c = 0;
                    break;  // no cases in the reference group
                default:
                    a = b = c = d = 0;
                    break;
            }
        } else if (kind < 85) {
            const std::int32_t factor = 1 + upTo(9);  // same risk, bigger group
            c = a * factor;
            d = b * factor;
        } else {
            a = upTo(999999999), b = upTo(999999999), c = upTo(999999999), d = upTo(999999999);
        }
        tables.push_back(makeKruisTabel(a, b, c, d));
    }
    return tables;
}
