// Fuzzes CalcResults on any six 32-bit fields and a decimal separator: it
// must not crash, and every text must be "?" or well formed for its label.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/result_texts.h"
#include "fuzz_failure.h"
#include "result_text_shape.h"

namespace {

// The input: six little-endian int32 fields in table order (missing bytes
// read as zero), then one control byte: its low bits choose the separator
// setting; its top bit makes the table normal (counts 0 to 999999, totals
// their sums), for which the failure rules say exactly which texts are "?".
constexpr std::size_t kFieldBytes = 6 * sizeof(std::int32_t);
constexpr const char* kSeparatorSettings[] = {".", ",", "\xD9\xAB", "\xE2\x8E\x96",
                                              "\xF0\x9F\x94\xB8"};

struct Label {
    bool interval;
    bool percent;
};

constexpr Label kLabels[kResultCount] = {
    {false, true},  {false, true}, {false, true}, {false, true}, {false, true},
    {false, false}, {true, true},  {true, true},  {true, true},  {true, false}};

const char* const kLabelNames[kResultCount] = {
    "I_RiscLabel", "R_RiscLabel", "ARRLabel",  "RRLabel",    "RRRLabel",
    "NNTLabel",    "ARRBILabel",  "RRBILabel", "RRRBILabel", "NNTBILabel"};

std::string describe(const KruisTabel& t, std::string_view separator) {
    return "table " + std::to_string(t.IndexAan) + ", " + std::to_string(t.IndexAf) + ", " +
           std::to_string(t.RefAan) + ", " + std::to_string(t.RefAf) + ", totals " +
           std::to_string(t.IndexTotaal) + ", " + std::to_string(t.RefTotaal) + ", separator " +
           escaped(std::string(separator));
}

void require(bool holds, const std::string& what, const KruisTabel& t, std::string_view sep,
             const ResultTexts& texts) {
    if (holds) return;
    std::string account = what + " for " + describe(t, sep) + "; texts:";
    for (int i = 0; i < kResultCount; ++i)
        account += std::string(" ") + kLabelNames[i] + "=" + escaped(texts[i]);
    fuzzFailure(account);
}

bool failed(const ResultTexts& texts, ResultIndex i) { return texts[i] == kFailureMarker; }
bool negative(std::string_view text) { return !text.empty() && text[0] == '-'; }

// Facts the rules fix for every table: the absolute values are never
// negative, an interval follows its point estimate and its step, and an
// ARR interval reaching below zero leaves no NNT interval.
void checkRules(const KruisTabel& t, std::string_view sep, const ResultTexts& texts) {
    const auto need = [&](bool holds, const std::string& what) {
        require(holds, what, t, sep, texts);
    };
    need(failed(texts, I_Risc) == (t.IndexTotaal == 0),
         "I_Risc is \"?\" exactly when IndexTotaal is 0");
    need(failed(texts, R_Risc) == (t.RefTotaal == 0),
         "R_Risc is \"?\" exactly when RefTotaal is 0");
    for (ResultIndex i : {ARR, RR, RRR, NNT}) need(!negative(texts[i]), "negative absolute value");
    for (ResultIndex i : {ARR, RR, RRR, NNT})
        need((!failed(texts, I_Risc) && !failed(texts, R_Risc)) || failed(texts, i),
             "a point estimate computed without both risks");
    need(!failed(texts, RR) || failed(texts, RRBI), "closing rule RR");
    need(!failed(texts, RRR) || failed(texts, RRRBI), "closing rule RRR");
    need(!failed(texts, NNT) || failed(texts, NNTBI), "closing rule NNT");
    need(!failed(texts, ARR) || failed(texts, ARRBI), "closing rule ARR");
    need(!failed(texts, ARRBI) || failed(texts, NNTBI), "NNT interval without its ARR interval");
    if (!failed(texts, RRBI)) {
        const BoundTexts rr = splitInterval(texts[RRBI], true);
        need(!negative(rr.lower) && !negative(rr.upper), "negative RR bound");
    }
    if (!failed(texts, NNTBI)) {
        const BoundTexts nnt = splitInterval(texts[NNTBI], false);
        need(!negative(nnt.lower) && !negative(nnt.upper), "negative NNT bound");
    }
    if (!failed(texts, ARRBI) && negative(splitInterval(texts[ARRBI], true).lower))
        need(failed(texts, NNTBI), "an NNT interval beside an ARR interval below zero");
}

// In a normal table the failure rules name the exact cases of "?".
void checkNormalTableFailures(const KruisTabel& t, std::string_view sep, const ResultTexts& texts) {
    const auto need = [&](bool holds, const std::string& what) {
        require(holds, what, t, sep, texts);
    };
    const bool noIndex = t.IndexTotaal == 0, noRef = t.RefTotaal == 0;
    const bool equalRisks =
        std::int64_t{t.IndexAan} * t.RefTotaal == std::int64_t{t.RefAan} * t.IndexTotaal;
    need(failed(texts, ARR) == (noIndex || noRef), "ARR \"?\" rule");
    need(failed(texts, RR) == (noIndex || t.RefAan == 0), "RR \"?\" rule");
    need(failed(texts, RRR) == (noIndex || t.RefAan == 0), "RRR \"?\" rule");
    need(failed(texts, NNT) == (noIndex || noRef || equalRisks), "NNT \"?\" rule");
    need(failed(texts, RRBI) == (t.IndexAan == 0 || t.RefAan == 0), "RR interval \"?\" rule");
    need(failed(texts, RRRBI) == (t.IndexAan == 0 || t.RefAan == 0), "RRR interval \"?\" rule");
    if (noIndex || noRef)
        need(failed(texts, ARRBI) && failed(texts, NNTBI), "intervals without totals");
}

KruisTabel readTable(const std::uint8_t* data, std::size_t size, bool normal) {
    std::int32_t fields[6] = {};
    std::memcpy(fields, data, size < kFieldBytes ? size : kFieldBytes);
    if (!normal) return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    const auto count = [](std::int32_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) % 1000000u);
    };
    return makeKruisTabel(count(fields[0]), count(fields[1]), count(fields[2]), count(fields[3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t control = size > kFieldBytes ? data[kFieldBytes] : 0;
    const bool normal = (control & 0x80) != 0;
    const char* setting = kSeparatorSettings[(control & 0x7F) % std::size(kSeparatorSettings)];
    const DecimalSeparator separator(setting);
    const std::string_view sep = separator.view();
    require(sep == setting, "separator setting not taken whole", {}, sep, {});

    const KruisTabel table = readTable(data, size, normal);
    const ResultTexts texts = CalcResults(table, separator);
    for (int i = 0; i < kResultCount; ++i) {
        const std::string fault =
            checkResultText(texts[i], kLabels[i].interval, kLabels[i].percent, sep);
        require(fault.empty(), std::string(kLabelNames[i]) + ": " + fault, table, sep, texts);
    }
    checkRules(table, sep, texts);
    if (normal) checkNormalTableFailures(table, sep, texts);

    // Reusing the strings of an earlier run must give the same texts.
    static ResultTexts reused;
    CalcResultsInto(reused, table, separator);
    require(reused == texts, "CalcResultsInto on reused strings differs from CalcResults", table,
            sep, texts);
    return 0;
}
