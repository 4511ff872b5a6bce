// Count entry: the key rule, the change handler, the tab chain and the creation order of the
// main window, for any front end that shows the window through a CountEntryView.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"
#include "calc/kruistabel.h"
#include "calc/result_texts.h"
#include "window_model/message_dialog.h"
#include "window_model/window_description.h"

namespace count_entry {

// The four count fields, in the order the change handler converts them.
enum class CountField : std::uint8_t { IndexAan, IndexAf, RefAan, RefAf };
inline constexpr std::array kCountFields = {CountField::IndexAan, CountField::IndexAf,
                                            CountField::RefAan, CountField::RefAf};

constexpr std::string_view nameOf(CountField field) {
    return window_description::kCountEditNames[static_cast<std::size_t>(field)];
}

// The count field that the control at this index of kControls is; nothing for any other control.
constexpr std::optional<CountField> countFieldAt(std::size_t controlIndex) {
    for (std::size_t i = 0; i < kCountFields.size(); ++i)
        if (window_description::kCountEditIndices[i] == controlIndex) return kCountFields[i];
    return std::nullopt;
}

// The count field a front end's control is, given the front end's controls in the order of
// kControls; nothing for any other control.
template <typename Handle>
std::optional<CountField> countFieldOf(std::span<const Handle> controls, const Handle& sender) {
    const auto found = std::find(controls.begin(), controls.end(), sender);
    if (found == controls.end()) return std::nullopt;
    return countFieldAt(static_cast<std::size_t>(found - controls.begin()));
}

// Backspace's character code, which Ctrl+H types as well.
inline constexpr char32_t kBackspaceCode = 8;

// The key rule: a typed character reaches a count field only when it is a digit or Backspace.
// Keys that type nothing (arrows, Home, Delete, Tab) are the front end's to let by.
constexpr bool typedCharacterPasses(char32_t code) {
    return code == kBackspaceCode || (code >= U'0' && code <= U'9');
}

// The controls Tab visits, in order; from the last it wraps to the first.
inline constexpr std::size_t kTabStopCount = [] {
    std::size_t n = 0;
    for (const window_description::Control& c : window_description::kControls)
        if (c.tabOrder != window_description::kNoTabStop) ++n;
    return n;
}();
inline constexpr std::array<std::string_view, kTabStopCount> kTabChain = [] {
    std::array<std::string_view, kTabStopCount> chain{};
    std::array<int, kTabStopCount> orders{};
    std::size_t n = 0;
    for (const window_description::Control& c : window_description::kControls) {
        if (c.tabOrder == window_description::kNoTabStop) continue;
        // Insertion by tab order; equal orders keep their creation order.
        std::size_t at = n++;
        for (; at > 0 && orders[at - 1] > c.tabOrder; --at) {
            orders[at] = orders[at - 1];
            chain[at] = chain[at - 1];
        }
        orders[at] = c.tabOrder;
        chain[at] = c.name;
    }
    return chain;
}();

// What the window reports when a count text does not convert, and how: an error dialog with one
// OK button, modal.
inline constexpr std::string_view kInvalidInputMessage = "Foutieve invoer!";
inline constexpr DialogType kInvalidInputDialogType = mtError;
inline constexpr ButtonSet kInvalidInputButtons = mbOK;

// The application title the creation handler sets.
inline constexpr std::string_view kApplicationTitle = "Berekening effectmaten";

// What count entry needs of a window. Each front end implements it in one private class.
class CountEntryView {
  public:
    virtual ~CountEntryView() = default;

    // The field's text as it stands, in UTF-8.
    virtual std::string countText(CountField field) const = 0;

    // The contract the change handler relies on: when the text differs from the field's, change
    // the field, then run the model's change handler for that field before returning (nested,
    // synchronously); when it is the same, do nothing. A toolkit that raises its change
    // notification for an unchanged text too must compare first.
    virtual void setCountText(CountField field, std::string_view text) = 0;

    // Shows the group totals, already as text; setting them raises no change handler.
    virtual void showTotals(std::string_view indexTotaal, std::string_view refTotaal) = 0;

    // Shows the ten result texts in the order of the calculation.
    virtual void showResults(const ResultTexts& texts) = 0;

    // Shows the message modally, as a kInvalidInputDialogType dialog with kInvalidInputButtons.
    // Either way, what the user sees is the same: the window's state from before the message
    // until it is closed, and only then what the handler wrote after it. A toolkit with a
    // nested event loop returns when the user has closed it; one without (the page) returns at
    // once and holds back every later write to the window until it has been closed.
    virtual void showInvalidInput(std::string_view message) = 0;

    // Names the program for the desktop, apart from the window's own title bar.
    virtual void showApplicationTitle(std::string_view title) = 0;

    // Gives the first count field the focus, or the focus the window will have when it is
    // activated, with its whole text selected.
    virtual void focusFirstCountField() = 0;
};

// What the creation event runs: FormCreate, unless the front end hands in another (tests do).
using CreationHandler = std::function<void()>;
// How a front end shows an exception that escaped a handler: its default error display.
using FailureReport = std::function<void(std::exception_ptr)>;

// The table of counts and the decisions of the count fields' handlers.
class CountEntry {
  public:
    explicit CountEntry(CountEntryView& view) : view_(view) {}
    CountEntry(const CountEntry&) = delete;
    CountEntry& operator=(const CountEntry&) = delete;

    // Change handler of the count fields: an emptied field is set to "0" first (which runs this
    // handler again, nested); then all four texts are converted and, when every one is a count,
    // stored with their totals; otherwise the results show "?" while the invalid-input message
    // is up. Calc runs last in either case.
    void IndexAanEditChange(CountField sender);

    // Shows the ten result texts of the stored table, or "?" in all of them while a count text
    // does not convert.
    void Calc();

    // Creation handler: the first computation, then the application title.
    void FormCreate();

    // Start-up of a built window: the first count field focused with its text selected, so that
    // the first digit typed replaces it; then the creation handler inside a guard of its own. A
    // failure is reported, and the window stands all the same.
    void startUp(const FailureReport& reportFailure, const CreationHandler& creationHandler = {});

    // The decimal symbol the results are written with; the caller runs Calc to show it.
    void setDecimalSeparator(DecimalSeparator separator) { separator_ = separator; }

    const KruisTabel& kruisTabel() const { return table_; }
    // False after a run in which a count text did not convert.
    bool countsValid() const { return countsValid_; }

  private:
    CountEntryView& view_;
    KruisTabel table_;
    bool countsValid_ = true;
    DecimalSeparator separator_;
    ResultTexts texts_;
};

}  // namespace count_entry
