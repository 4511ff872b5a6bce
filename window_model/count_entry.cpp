// Count entry: the change handler, Calc and the creation handler.
#include "window_model/count_entry.h"

#include <optional>

#include "calc/count_conversion.h"

namespace count_entry {

namespace {

// A count: the text converts and its value is not negative.
std::optional<std::int32_t> countValue(const std::string& text) {
    const std::optional<std::int32_t> value = convertCountText(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

}  // namespace

void CountEntry::IndexAanEditChange(CountField sender) {
    // An emptied field shows "0" at once; setting it runs this handler again, nested, and that
    // run completes before this one goes on.
    if (view_.countText(sender).empty()) view_.setCountText(sender, "0");

    // All or nothing: the table and the totals change only when all four texts are counts.
    std::array<std::int32_t, kCountFields.size()> counts{};
    countsValid_ = true;
    for (std::size_t i = 0; i < kCountFields.size() && countsValid_; ++i) {
        const std::optional<std::int32_t> value = countValue(view_.countText(kCountFields[i]));
        if (value)
            counts[i] = *value;
        else
            countsValid_ = false;
    }

    if (countsValid_) {
        table_ = makeKruisTabel(counts[0], counts[1], counts[2], counts[3]);
        view_.showTotals(std::to_string(table_.IndexTotaal), std::to_string(table_.RefTotaal));
    } else {
        // Results of the previous table must not stand beside text that is not a count, not
        // even while the message is up.
        Calc();
        view_.showInvalidInput(kInvalidInputMessage);
    }
    Calc();
}

void CountEntry::Calc() {
    if (countsValid_) {
        CalcResultsInto(texts_, table_, separator_);
    } else {
        // Cleared, then appended: assigning the marker over a longer text makes g++ 12 warn,
        // wrongly, of an overlapping copy.
        for (std::string& text : texts_) {
            text.clear();
            text += kFailureMarker;
        }
    }
    view_.showResults(texts_);
}

void CountEntry::FormCreate() {
    IndexAanEditChange(CountField::IndexAan);
    view_.showApplicationTitle(kApplicationTitle);
}

void CountEntry::startUp(const FailureReport& reportFailure,
                         const CreationHandler& creationHandler) {
    view_.focusFirstCountField();
    try {
        if (creationHandler)
            creationHandler();
        else
            FormCreate();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

}  // namespace count_entry
