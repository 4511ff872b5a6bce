// Fuzzes the software extended type against the x87: any 20 bytes are two
// operands (made canonical), and every operation on them must give the
// hardware's bits.
#include <cstddef>
#include <cstdint>

#include "fuzz_failure.h"
#include "tests/extended/support/hardware_comparison.h"
#include "tests/extended/support/random_operands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[20] = {};
    for (std::size_t i = 0; i < size && i < sizeof bytes; ++i) bytes[i] = data[i];
    const ExtendedFields a = canonicalOperand(bytes);
    const ExtendedFields b = canonicalOperand(bytes + 10);
    if (const auto difference = compareWithHardware(a, b)) fuzzFailure(*difference);
    std::int64_t n = 0;
    for (int i = 0; i < 8; ++i)
        n = static_cast<std::int64_t>(static_cast<std::uint64_t>(n) << 8 | bytes[i]);
    if (const auto difference = compareConversionWithHardware(n)) fuzzFailure(*difference);
    return 0;
}
