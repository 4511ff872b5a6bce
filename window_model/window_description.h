// The main window's controls as data: kind, name, place, size, text, style and tab order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace window_description {

// All sizes are pixels at 96 pixels per inch, the window's and its dialogs'; each scales them
// together with its font.
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kFontPixelHeight = 11;  // 8 pt at 96 pixels per inch
inline constexpr int kTextHeight = 13;       // height of one line of text in that font

inline constexpr std::string_view kCaption = "Berekening effectmaten bij dichotome uitkomsten";
inline constexpr int kFrameLeft = 230;
inline constexpr int kFrameTop = 100;
// Client area of a 696 x 323 frame with 4-pixel borders and a 19-pixel caption.
inline constexpr int kClientWidth = 688;
inline constexpr int kClientHeight = 296;

enum class Kind : std::uint8_t { Label, Edit };

enum Style : std::uint8_t {
    kPlain = 0,
    kBold = 1 << 0,
    kUnderline = 1 << 1,
    // A label that keeps its right edge when its text changes; `edge` is then that right edge.
    kRightJustify = 1 << 2,
};

// Roles of edit fields; counts are filtered, limited and drive the calculation.
enum class EditRole : std::uint8_t { None, Count, Total };

inline constexpr int kNoTabStop = -1;
inline constexpr int kCountMaxLength = 6;

struct Control {
    Kind kind;
    std::string_view name;
    int edge;  // left edge, or the right edge of a right-justified label
    int top;
    int width;  // of an edit field; a label takes the width of its text
    int height;
    std::string_view text;
    std::uint8_t style;
    EditRole role;
    int tabOrder;  // position in the Tab chain, or kNoTabStop
};

constexpr Control label(std::string_view name, int left, int top, int width, std::string_view text,
                        std::uint8_t style = kPlain) {
    return {Kind::Label, name,  left,           top,       width, kTextHeight,
            text,        style, EditRole::None, kNoTabStop};
}

// Result labels start empty: the first calculation fills them before the window is shown.
constexpr Control resultLabel(std::string_view name, int right, int top) {
    return {Kind::Label, name,          right,          top,       0, kTextHeight,
            "",          kRightJustify, EditRole::None, kNoTabStop};
}

constexpr Control edit(std::string_view name, int left, int top, EditRole role, int tabOrder) {
    return {Kind::Edit, name, left, top, 121, 21, "0", kPlain, role, tabOrder};
}

inline constexpr int kPointEstimateRight = 398;
inline constexpr int kIntervalRight = 582;

// In creation order: the table of counts, the bold header row, then the six result rows.
inline constexpr std::array kControls = {
    label("Label13", 368, 8, 50, "Uitkomst", kBold | kUnderline),
    label("Label10", 280, 24, 46, "Aanwezig"),
    label("Label11", 408, 24, 37, "Afwezig"),
    label("Label12", 536, 24, 30, "Totaal"),
    edit("IndexAanEdit", 280, 40, EditRole::Count, 0),
    edit("IndexAfEdit", 408, 40, EditRole::Count, 1),
    edit("IndexTotaalEdit", 536, 40, EditRole::Total, kNoTabStop),
    label("Label1", 8, 48, 53, "Indexgroep"),
    edit("RefAanEdit", 280, 64, EditRole::Count, 2),
    edit("RefAfEdit", 408, 64, EditRole::Count, 3),
    edit("RefTotaalEdit", 536, 64, EditRole::Total, kNoTabStop),
    label("Label2", 8, 72, 76, "Referentiegroep"),

    label("Label3", 8, 104, 58, "Parameter", kBold),
    label("Uitkomst", 352, 104, 50, "Uitkomst", kBold),
    label("Label14", 472, 104, 170, "95% betrouwbaarheidsinterval", kBold),

    label("Label4", 8, 144, 195, "Kans op uitkomst (risico) in de indexgroep"),
    resultLabel("I_RiscLabel", kPointEstimateRight, 144),
    label("Label5", 8, 168, 214, "Kans op uitkomst (risico) in de referentiegroep"),
    resultLabel("R_RiscLabel", kPointEstimateRight, 168),
    label("Label6", 8, 192, 138, "Absolute risicoreductie (ARR)"),
    resultLabel("ARRLabel", kPointEstimateRight, 192),
    resultLabel("ARRBILabel", kIntervalRight, 192),
    label("Label7", 8, 216, 88, "Relatief risico (RR)"),
    resultLabel("RRLabel", kPointEstimateRight, 216),
    resultLabel("RRBILabel", kIntervalRight, 216),
    label("Label8", 8, 240, 143, "Relatieve risicoreductie (RRR)"),
    resultLabel("RRRLabel", kPointEstimateRight, 240),
    resultLabel("RRRBILabel", kIntervalRight, 240),
    label("Label9", 8, 264, 144, "Number needed to treat (NNT)"),
    resultLabel("NNTLabel", kPointEstimateRight, 264),
    resultLabel("NNTBILabel", kIntervalRight, 264),
};

// The count fields in the order the change handler converts them.
inline constexpr std::array<std::string_view, 4> kCountEditNames = {"IndexAanEdit", "IndexAfEdit",
                                                                    "RefAanEdit", "RefAfEdit"};
inline constexpr std::array<std::string_view, 2> kTotalEditNames = {"IndexTotaalEdit",
                                                                    "RefTotaalEdit"};
// The result labels in the order of the calculation's texts.
inline constexpr std::array<std::string_view, 10> kResultLabelNames = {
    "I_RiscLabel", "R_RiscLabel", "ARRLabel",  "RRLabel",    "RRRLabel",
    "NNTLabel",    "ARRBILabel",  "RRBILabel", "RRRBILabel", "NNTBILabel"};

// Where the named control stands in kControls. A name that is not there stops the build where
// the index is needed as a constant.
constexpr std::size_t controlIndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].name == name) return i;
    throw "no control of that name";
}

template <std::size_t N>
constexpr std::array<std::size_t, N> controlIndicesOf(const std::array<std::string_view, N>& names) {
    std::array<std::size_t, N> indices{};
    for (std::size_t i = 0; i < N; ++i) indices[i] = controlIndexOf(names[i]);
    return indices;
}

// Every front end binds its controls through these: an index into kControls, which is also
// the position of the control among the ones a front end creates in that order.
inline constexpr auto kCountEditIndices = controlIndicesOf(kCountEditNames);
inline constexpr auto kTotalEditIndices = controlIndicesOf(kTotalEditNames);
inline constexpr auto kResultLabelIndices = controlIndicesOf(kResultLabelNames);

namespace detail {

// True when the indices name, in creation order, exactly the controls the predicate picks.
template <std::size_t N, typename Picks>
constexpr bool namesEveryControlThat(const std::array<std::size_t, N>& indices, Picks picks) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (!picks(kControls[i])) continue;
        bool listed = false;
        for (const std::size_t index : indices) listed = listed || index == i;
        if (!listed) return false;
        ++found;
    }
    return found == N;
}

}  // namespace detail

static_assert(detail::namesEveryControlThat(
                  kCountEditIndices, [](const Control& c) { return c.role == EditRole::Count; }),
              "kCountEditNames must name every count field");
static_assert(detail::namesEveryControlThat(
                  kTotalEditIndices, [](const Control& c) { return c.role == EditRole::Total; }),
              "kTotalEditNames must name every total field");
static_assert(detail::namesEveryControlThat(
                  kResultLabelIndices, [](const Control& c) { return (c.style & kRightJustify) != 0; }),
              "kResultLabelNames must name every result label");

// The area the controls need: the furthest right and bottom edge of any control as designed.
constexpr int contentExtent(bool horizontal) {
    int extent = 0;
    for (const Control& c : kControls) {
        const int farEdge =
            horizontal ? ((c.style & kRightJustify) ? c.edge : c.edge + c.width) : c.top + c.height;
        if (farEdge > extent) extent = farEdge;
    }
    return extent;
}
inline constexpr int kContentWidth = contentExtent(true);
inline constexpr int kContentHeight = contentExtent(false);

}  // namespace window_description
