// Runs each operation in the software type and on the x87 and compares.
#include "tests/extended/support/hardware_comparison.h"

#include "calc/soft_extended.h"
#include "calc/x87_extended.h"

namespace {

using F = ExtendedFields;

// Every bit, a NaN's sign and payload included.
bool same(F soft, F hard) { return soft == hard; }

std::string mismatch(const char* operation, F a, F b, F soft, F hard) {
    return std::string(operation) + " of " + describe(a) + " and " + describe(b) + ": software " +
           describe(soft) + ", x87 " + describe(hard);
}

}  // namespace

// Checks the results that are values first, then the true-or-false ones, and returns at the first
// difference, so a call reports one operation even when several disagree.
std::optional<std::string> compareWithHardware(ExtendedFields a, ExtendedFields b) {
    // Both types start from the same bit patterns, so a difference comes from the operation or the
    // round trip through the fields.
    const SoftExtended sa = SoftExtended::fromFields(a), sb = SoftExtended::fromFields(b);
    const X87Extended ha = X87Extended::fromFields(a), hb = X87Extended::fromFields(b);
    // Row order decides which difference is reported. Negation and absolute value take a alone, so
    // b gets them only in a call that passes it first.
    const struct {
        const char* name;
        F soft, hard;
    } results[] = {
        {"sum", (sa + sb).fields(), (ha + hb).fields()},
        {"difference", (sa - sb).fields(), (ha - hb).fields()},
        {"reversed difference", (sb - sa).fields(), (hb - ha).fields()},
        {"product", (sa * sb).fields(), (ha * hb).fields()},
        {"quotient", (sa / sb).fields(), (ha / hb).fields()},
        {"reversed quotient", (sb / sa).fields(), (hb / ha).fields()},
        {"square root of the first", sqrt(sa).fields(), sqrt(ha).fields()},
        {"square root of the second", sqrt(sb).fields(), sqrt(hb).fields()},
        {"negation of the first", (-sa).fields(), (-ha).fields()},
        {"absolute value of the first", fabs(sa).fields(), fabs(ha).fields()},
    };
    // Fields are compared, not numbers: +0 against -0 counts as a difference, while two NaNs with
    // identical bits agree, which a numeric == would get the other way round.
    for (const auto& r : results)
        if (!same(r.soft, r.hard)) return mismatch(r.name, a, b, r.soft, r.hard);

    const struct {
        const char* name;
        bool soft, hard;
    } comparisons[] = {
        {"==", sa == sb, ha == hb},
        {"!=", sa != sb, ha != hb},
        {"<", sa < sb, ha < hb},
        {"<=", sa <= sb, ha <= hb},
        {">", sa > sb, ha > hb},
        {">=", sa >= sb, ha >= hb},
        {"isfinite", isfinite(sa), isfinite(ha)},
        {"isnan", isnan(sa), isnan(ha)},
        {"isinf", isinf(sa), isinf(ha)},
        {"signbit", signbit(sa), signbit(ha)},
    };
    // Only the software answer is printed; the x87's is its opposite, since two differing bools
    // leave no other value.
    for (const auto& c : comparisons)
        if (c.soft != c.hard)
            return std::string("comparison ") + c.name + " of " + describe(a) + " and " +
                   describe(b) + ": software " + (c.soft ? "true" : "false");
    return std::nullopt;
}

std::optional<std::string> compareConversionWithHardware(std::int64_t n) {
    const F soft = SoftExtended::fromInteger(n).fields();
    const F hard = X87Extended::fromInteger(n).fields();
    // The low 32 bits go through the constructor as well, so one n checks two conversions:
    // 4294967301, which is 2^32 + 5, also tests 5.
    const F small = SoftExtended(static_cast<std::int32_t>(n)).fields();
    const F smallHard = X87Extended(static_cast<std::int32_t>(n)).fields();
    if (soft != hard || small != smallHard)
        return "conversion of " + std::to_string(n) + ": software " + describe(soft) + ", x87 " +
               describe(hard);
    return std::nullopt;
}
