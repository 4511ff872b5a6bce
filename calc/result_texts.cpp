// From the calculation's results to the ten label texts.
#include "calc/result_texts.h"

#include "calc/effect_measures.h"
#include "calc/number_text.h"

namespace {

enum class Unit { Percent, Plain };

// The scaling to a percentage is for display only and never feeds back.
Extended scaled(Extended value, Unit unit) {
    return unit == Unit::Percent ? Extended(100) * value : value;
}

void setPoint(std::string& text, const std::optional<Extended>& value, Unit unit,
              DecimalSeparator separator) {
    text.clear();
    if (!value) {
        text.assign(kFailureMarker);
        return;
    }
    appendNumber(text, scaled(*value, unit), separator);
    if (unit == Unit::Percent) text += " %";
}

void setInterval(std::string& text, const std::optional<Interval>& interval, Unit unit,
                 DecimalSeparator separator) {
    text.clear();
    if (!interval) {
        text.assign(kFailureMarker);
        return;
    }
    appendNumber(text, scaled(interval->onder, unit), separator);
    text += " - ";
    appendNumber(text, scaled(interval->boven, unit), separator);
    if (unit == Unit::Percent) text += " %";
}

}  // namespace

EffectMeasures shownResults(const KruisTabel& table) {
    EffectMeasures m = computeEffectMeasures(table);
    // An interval is never shown beside a point estimate that is not
    // computable. Applied in this order: RR, RRR, NNT, ARR.
    if (!m.RR) m.RRBI.reset();
    if (!m.RRR) m.RRRBI.reset();
    if (!m.NNT) m.NNTBI.reset();
    if (!m.ARR) m.ARRBI.reset();
    return m;
}

void CalcResultsInto(ResultTexts& texts, const KruisTabel& table, DecimalSeparator separator) {
    const EffectMeasures m = shownResults(table);
    setPoint(texts[I_Risc], m.I_Risc, Unit::Percent, separator);
    setPoint(texts[R_Risc], m.R_Risc, Unit::Percent, separator);
    setPoint(texts[ARR], m.ARR, Unit::Percent, separator);
    setPoint(texts[RR], m.RR, Unit::Percent, separator);
    setPoint(texts[RRR], m.RRR, Unit::Percent, separator);
    setPoint(texts[NNT], m.NNT, Unit::Plain, separator);
    setInterval(texts[ARRBI], m.ARRBI, Unit::Percent, separator);
    setInterval(texts[RRBI], m.RRBI, Unit::Percent, separator);
    setInterval(texts[RRRBI], m.RRRBI, Unit::Percent, separator);
    setInterval(texts[NNTBI], m.NNTBI, Unit::Plain, separator);
}

ResultTexts CalcResults(const KruisTabel& table, DecimalSeparator separator) {
    ResultTexts texts;
    CalcResultsInto(texts, table, separator);
    return texts;
}
