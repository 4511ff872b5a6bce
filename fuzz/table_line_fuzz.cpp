// Fuzzes the batch tool's parser of one input line against a plain reading
// of its rules: four counts, a skipped line or one clear message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "batch/table_line.h"
#include "fuzz_failure.h"
#include "plain_table_line.h"

namespace {

std::string kindName(PlainLine::Kind k) {
    return k == PlainLine::kCounts    ? "four counts"
           : k == PlainLine::kSkipped ? "skipped"
                                      : "an error";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any bytes, "\n" included: the parser must cope even with what the
    // reader never hands it.
    const std::string line(reinterpret_cast<const char*>(data), size);
    const TableLine parsed = parseTableLine(line);
    const PlainLine plain = plainReading(line);
    PlainLine::Kind kind = PlainLine::kError;
    if (std::holds_alternative<TableCounts>(parsed)) kind = PlainLine::kCounts;
    if (std::holds_alternative<SkippedLine>(parsed)) kind = PlainLine::kSkipped;
    if (kind != plain.kind)
        fuzzFailure("parseTableLine(" + escaped(line) + ") gives " + kindName(kind) +
                    ", the plain reading " + kindName(plain.kind));
    if (const auto* counts = std::get_if<TableCounts>(&parsed); counts && *counts != plain.counts)
        fuzzFailure("parseTableLine(" + escaped(line) +
                    ") reads other counts than the plain reading");
    if (const auto* error = std::get_if<LineError>(&parsed); error && !clearMessage(error->message))
        fuzzFailure("unclear message " + escaped(error->message) + " for " + escaped(line));
    return 0;
}
