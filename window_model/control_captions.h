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

// Read from the layout as a sighted user reads the table: the row caption is the caption to the
// left whose top lies within the control's height; the column heading is the nearest caption
// above whose span covers the control's column. Nothing for a caption, or a control without both.
constexpr std::optional<Captions> captionsOf(const window_description::Control& control) {
    namespace wd = window_description;
    if (!wd::holdsValue(control.kind)) return std::nullopt;
    const int anchor = wd::columnAnchorOf(control);
    // Indexes rather than pointers: pointer tests are not constant
    // expressions in a build with the undefined-behaviour checks.
    const auto& controls = wd::kControls;
    constexpr std::size_t kNone = std::size(wd::kControls);
    std::size_t row = kNone;
    std::size_t column = kNone;
    for (std::size_t i = 0; i < kNone; ++i) {
        const wd::Control& c = controls[i];
        if (c.kind != wd::Kind::Caption) continue;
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
        if (window_description::holdsValue(c.kind) && !captionsOf(c)) return false;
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
