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

// What a control is to the window, whichever toolkit draws it.
enum class Kind : std::uint8_t {
    Caption,  // static text: a heading, a column heading or a row's caption
    Count,    // a field for one count of the table: filtered, limited, drives the calculation
    Total,    // a field that shows a group's total; Tab passes it by
    Result,   // one of the ten result texts, a point estimate or an interval (by its column)
};

constexpr bool isEditField(Kind kind) { return kind == Kind::Count || kind == Kind::Total; }
// Fields and results carry values; a caption gives them their meaning.
constexpr bool holdsValue(Kind kind) { return kind != Kind::Caption; }

// How a control's text is drawn. Alignment is the design's too: it says where `edge` is.
enum Style : std::uint8_t {
    kPlain = 0,
    kBold = 1 << 0,
    kUnderline = 1 << 1,
    // Text that keeps its right edge when it changes; `edge` is then that right edge.
    kRightJustify = 1 << 2,
};

inline constexpr int kNoTabStop = -1;
inline constexpr int kCountMaxLength = 6;

struct Control {
    Kind kind;
    std::string_view name;
    int edge;  // left edge, or the right edge of right-justified text
    int top;
    int width;  // of an edit field; other controls take the width of their text
    int height;
    std::string_view text;
    std::uint8_t style;
    int tabOrder;  // position in the Tab chain, or kNoTabStop
};

// The design's right edge of the control (for text, as wide as designed).
constexpr int rightEdgeOf(const Control& c) {
    return (c.style & kRightJustify) ? c.edge : c.edge + c.width;
}

// The column the control stands in: its left edge, or the last pixel of right-justified text
// (whose left edge moves with the text).
constexpr int columnAnchorOf(const Control& c) {
    return (c.style & kRightJustify) ? c.edge - 1 : c.edge;
}

constexpr Control caption(std::string_view name, int left, int top, int width,
                          std::string_view text, std::uint8_t style = kPlain) {
    return {Kind::Caption, name, left, top, width, kTextHeight, text, style, kNoTabStop};
}

constexpr Control countEdit(std::string_view name, int left, int top, int tabOrder) {
    return {Kind::Count, name, left, top, 121, 21, "0", kPlain, tabOrder};
}

constexpr Control totalEdit(std::string_view name, int left, int top) {
    return {Kind::Total, name, left, top, 121, 21, "0", kPlain, kNoTabStop};
}

// Result labels start empty: the first calculation fills them before the window is shown.
constexpr Control resultLabel(std::string_view name, int right, int top) {
    return {Kind::Result, name, right, top, 0, kTextHeight, "", kRightJustify, kNoTabStop};
}

inline constexpr int kPointEstimateRight = 398;
inline constexpr int kIntervalRight = 582;

// In creation order: the table of counts, the bold header row, then the six result rows.
inline constexpr std::array kControls = {
    caption("Label13", 368, 8, 50, "Uitkomst", kBold | kUnderline),
    caption("Label10", 280, 24, 46, "Aanwezig"),
    caption("Label11", 408, 24, 37, "Afwezig"),
    caption("Label12", 536, 24, 30, "Totaal"),
    countEdit("IndexAanEdit", 280, 40, 0),
    countEdit("IndexAfEdit", 408, 40, 1),
    totalEdit("IndexTotaalEdit", 536, 40),
    caption("Label1", 8, 48, 53, "Indexgroep"),
    countEdit("RefAanEdit", 280, 64, 2),
    countEdit("RefAfEdit", 408, 64, 3),
    totalEdit("RefTotaalEdit", 536, 64),
    caption("Label2", 8, 72, 76, "Referentiegroep"),

    caption("Label3", 8, 104, 58, "Parameter", kBold),
    caption("Uitkomst", 352, 104, 50, "Uitkomst", kBold),
    caption("Label14", 472, 104, 170, "95% betrouwbaarheidsinterval", kBold),

    caption("Label4", 8, 144, 195, "Kans op uitkomst (risico) in de indexgroep"),
    resultLabel("I_RiscLabel", kPointEstimateRight, 144),
    caption("Label5", 8, 168, 214, "Kans op uitkomst (risico) in de referentiegroep"),
    resultLabel("R_RiscLabel", kPointEstimateRight, 168),
    caption("Label6", 8, 192, 138, "Absolute risicoreductie (ARR)"),
    resultLabel("ARRLabel", kPointEstimateRight, 192),
    resultLabel("ARRBILabel", kIntervalRight, 192),
    caption("Label7", 8, 216, 88, "Relatief risico (RR)"),
    resultLabel("RRLabel", kPointEstimateRight, 216),
    resultLabel("RRBILabel", kIntervalRight, 216),
    caption("Label8", 8, 240, 143, "Relatieve risicoreductie (RRR)"),
    resultLabel("RRRLabel", kPointEstimateRight, 240),
    resultLabel("RRRBILabel", kIntervalRight, 240),
    caption("Label9", 8, 264, 144, "Number needed to treat (NNT)"),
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
constexpr std::array<std::size_t, N> controlIndicesOf(
    const std::array<std::string_view, N>& names) {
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

// True when the indices name, in creation order, exactly the controls of that kind.
template <std::size_t N>
constexpr bool namesEveryControlOf(const std::array<std::size_t, N>& indices, Kind kind) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind != kind) continue;
        bool listed = false;
        for (const std::size_t index : indices) listed = listed || index == i;
        if (!listed) return false;
        ++found;
    }
    return found == N;
}

// Every front end shows a result at its right edge, so a growing text grows to the left.
constexpr bool everyResultIsRightJustified() {
    for (const Control& c : kControls)
        if (c.kind == Kind::Result && !(c.style & kRightJustify)) return false;
    return true;
}

}  // namespace detail

static_assert(detail::namesEveryControlOf(kCountEditIndices, Kind::Count),
              "kCountEditNames must name every count field");
static_assert(detail::namesEveryControlOf(kTotalEditIndices, Kind::Total),
              "kTotalEditNames must name every total field");
static_assert(detail::namesEveryControlOf(kResultLabelIndices, Kind::Result),
              "kResultLabelNames must name every result label");
static_assert(detail::everyResultIsRightJustified(), "a result keeps its right edge");

// The area the controls need: the furthest right and bottom edge of any control as designed.
constexpr int contentExtent(bool horizontal) {
    int extent = 0;
    for (const Control& c : kControls) {
        const int farEdge = horizontal ? rightEdgeOf(c) : c.top + c.height;
        if (farEdge > extent) extent = farEdge;
    }
    return extent;
}
inline constexpr int kContentWidth = contentExtent(true);
inline constexpr int kContentHeight = contentExtent(false);

}  // namespace window_description
