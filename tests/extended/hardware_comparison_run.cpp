// The long comparison of the software type with the x87: COUNT random operand
// pairs from SEED, every operation on each. Exit status 1 at the first
// difference, which is printed.
// Usage: extended_hardware_run COUNT SEED
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/extended/support/hardware_comparison.h"
#include "tests/extended/support/random_operands.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COUNT SEED\n", argv[0]);
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    RandomOperands operands(std::strtoull(argv[2], nullptr, 10));
    for (long long i = 0; i < count; ++i) {
        const auto [a, b] = operands.pair();
        if (const auto difference = compareWithHardware(a, b)) {
            std::printf("difference after %lld pairs: %s\n", i, difference->c_str());
            return 1;
        }
        if (const auto difference =
                compareConversionWithHardware(static_cast<std::int64_t>(operands.bits()))) {
            std::printf("difference after %lld pairs: %s\n", i, difference->c_str());
            return 1;
        }
    }
    std::printf("%lld operand pairs: software and x87 agree on every operation\n", count);
    return 0;
}
