// The captions that give a count, total or result its meaning: its row caption and column heading.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "window_model/window_description.h"

namespace control_captions {

struct Captions {
    std::string_view row;     // "Indexgroep", "Relatief risico (RR)", ...
    std::string_view column;  // "Aanwezig", "Totaal", "Uitkomst", "95% betrouwbaarheidsinterval"
};

namespace detail {

namespace wd = window_description;

constexpr bool isCaption(const wd::Control& c) {
    return c.kind == wd::Kind::Label && !(c.style & wd::kRightJustify);
}

// The column a control stands in: the left edge of an edit field, the last pixel of a
// right-justified label (whose left edge moves with its text).
constexpr int anchorOf(const wd::Control& c) {
    return (c.style & wd::kRightJustify) ? c.edge - 1 : c.edge;
}

}  // namespace detail

// Fields and result labels carry values; every other control is a caption.
constexpr bool holdsValue(const window_description::Control& c) {
    return c.kind == window_description::Kind::Edit ||
           (c.style & window_description::kRightJustify);
}

// Read from the layout as a sighted user reads the table: the row caption is the caption to the
// left whose top lies within the control's height; the column heading is the nearest caption
// above whose span covers the control's column. Nothing for a caption, or a control without both.
constexpr std::optional<Captions> captionsOf(const window_description::Control& control) {
    using detail::anchorOf;
    using detail::isCaption;
    if (!holdsValue(control)) return std::nullopt;
    const int anchor = anchorOf(control);
    // Indexes rather than pointers: pointer tests are not constant
    // expressions in a build with the undefined-behaviour checks.
    const auto& controls = window_description::kControls;
    constexpr std::size_t kNone = std::size(window_description::kControls);
    std::size_t row = kNone;
    std::size_t column = kNone;
    for (std::size_t i = 0; i < kNone; ++i) {
        const window_description::Control& c = controls[i];
        if (!isCaption(c)) continue;
        const bool inRow = c.top >= control.top && c.top < control.top + control.height;
        if (inRow && c.edge < anchor && (row == kNone || c.edge < controls[row].edge)) row = i;
        const bool above = c.top + c.height <= control.top;
        const bool overColumn = c.edge <= anchor && anchor < c.edge + c.width;
        if (above && overColumn && (column == kNone || c.top > controls[column].top)) column = i;
    }
    if (row == kNone || column == kNone) return std::nullopt;
    return Captions{controls[row].text, controls[column].text};
}

// Every field and result label has both captions: none is left for a screen reader to guess.
constexpr bool everyValueHasCaptions() {
    for (const window_description::Control& c : window_description::kControls)
        if (holdsValue(c) && !captionsOf(c)) return false;
    return true;
}
static_assert(everyValueHasCaptions());

// What a screen reader calls the control: "Indexgroep, Aanwezig".
inline std::string accessibleNameOf(const Captions& captions) {
    return std::string(captions.row) + ", " + std::string(captions.column);
}

// Where it stands in the table, as a screen reader tells it of a table cell:
// "Rij Indexgroep, kolom Aanwezig".
inline std::string accessibleDescriptionOf(const Captions& captions) {
    return "Rij " + std::string(captions.row) + ", kolom " + std::string(captions.column);
}

}  // namespace control_captions
