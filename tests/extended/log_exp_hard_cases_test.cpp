// Our logarithm and exponential on their hardest-to-round arguments, whose
// correctly rounded results were written down by
// tools/find_log_exp_hard_cases.cpp. They need no MPFR to run, so builds
// without it (WebAssembly) run them too.
#include <gtest/gtest.h>

#include <optional>

#include "calc/correct_log_exp.h"
#include "tests/extended/support/describe_fields.h"

namespace {

using F = ExtendedFields;

// Arguments whose results lie within 2^-40 of a unit of the middle between
// two extended values (and four random ones less close), searched for by
// tools/find_log_exp_hard_cases.cpp. The first, 128-bit path cannot decide
// most of them.
enum Function { kLog, kExp };
struct HardCase {
    Function function;
    F argument;
    F result;
    int hardness;
};
const HardCase kHardCases[] = {
#include "tests/extended/log_exp_hard_cases.inc"
};

TEST(LogExp, HardToRoundArguments) {
    for (const HardCase& c : kHardCases) {
        const F ours =
            c.function == kLog ? correctlyRoundedLog(c.argument) : correctlyRoundedExp(c.argument);
        EXPECT_EQ(ours, c.result) << (c.function == kLog ? "log " : "exp ") << describe(c.argument)
                                  << " (" << c.hardness << " bits): ours " << describe(ours);
    }
}

// The rounding test: the 128-bit path leaves every case it cannot be sure of
// to the 256-bit path.
TEST(LogExp, FirstPathDeclinesTheHardCasesOnly) {
    // Its result is within 2^32 of its last (128th) bit: 31 bits after the
    // rounding bit are what it can tell.
    constexpr int kFirstPathBits = 31;
    for (const HardCase& c : kHardCases) {
        const std::optional<F> first = c.function == kLog
                                           ? log_exp_detail::firstPathLog(c.argument)
                                           : log_exp_detail::firstPathExp(c.argument);
        if (c.hardness > kFirstPathBits) {
            EXPECT_FALSE(first) << describe(c.argument) << " (" << c.hardness << " bits)";
        } else {
            EXPECT_EQ(first, c.result) << describe(c.argument) << " (" << c.hardness << " bits)";
        }
    }
}

}  // namespace
