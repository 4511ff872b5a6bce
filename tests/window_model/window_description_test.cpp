// The window's description as data: what a screen reader calls each field and result.
#include "window_model/window_description.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "window_model/control_captions.h"
#include "window_model/window_scale.h"

namespace {

namespace wd = window_description;

// One expected result for a named control. An empty name means that captionsOf must return nothing
// for that control, and the description is then not read.
struct NameCase {
    const char* control;
    const char* name;  // "" for a caption, which is named by its own text
    const char* description;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// by its control's name and not as the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.control; }

class AccessibleName : public testing::TestWithParam<NameCase> {};

TEST_P(AccessibleName, IsRowCaptionThenColumnHeading) {
    // Stays null when no entry of kControls has the name, so a misspelt or removed control stops
    // at the assertion below before it is dereferenced.
    const wd::Control* control = nullptr;
    for (const wd::Control& c : wd::kControls)
        if (c.name == GetParam().control) control = &c;
    ASSERT_NE(control, nullptr);
    const auto captions = control_captions::captionsOf(*control);
    // The name is a C string, so a first character of '\0' means it is empty. Returning here keeps
    // the case away from the optional, which holds no value.
    if (*GetParam().name == '\0') {
        EXPECT_FALSE(captions.has_value());
        return;
    }
    // An assertion that ends the test, because the next two lines dereference the optional.
    ASSERT_TRUE(captions.has_value());
    EXPECT_EQ(control_captions::accessibleNameOf(*captions), GetParam().name);
    EXPECT_EQ(control_captions::accessibleDescriptionOf(*captions), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    WindowDescription, AccessibleName,
    testing::Values(
        NameCase{"IndexAanEdit", "Indexgroep, Aanwezig", "Rij Indexgroep, kolom Aanwezig"},
        NameCase{"IndexAfEdit", "Indexgroep, Afwezig", "Rij Indexgroep, kolom Afwezig"},
        NameCase{"IndexTotaalEdit", "Indexgroep, Totaal", "Rij Indexgroep, kolom Totaal"},
        NameCase{"RefAanEdit", "Referentiegroep, Aanwezig", "Rij Referentiegroep, kolom Aanwezig"},
        NameCase{"RefTotaalEdit", "Referentiegroep, Totaal", "Rij Referentiegroep, kolom Totaal"},
        NameCase{"I_RiscLabel", "Kans op uitkomst (risico) in de indexgroep, Uitkomst",
                 "Rij Kans op uitkomst (risico) in de indexgroep, kolom Uitkomst"},
        NameCase{"NNTBILabel", "Number needed to treat (NNT), 95% betrouwbaarheidsinterval",
                 "Rij Number needed to treat (NNT), kolom 95% betrouwbaarheidsinterval"},
        NameCase{"ARRLabel", "Absolute risicoreductie (ARR), Uitkomst",
                 "Rij Absolute risicoreductie (ARR), kolom Uitkomst"},
        NameCase{"Label1", "", ""}, NameCase{"Label14", "", ""}));

// The sizes are written as literals rather than computed from the controls, so a layout change
// that moves the furthest edge fails here until the numbers are changed with it.
TEST(WindowDescription, ContentReachesTheFurthestControl) {
    // The interval column's right edge; the last row's bottom.
    EXPECT_EQ(wd::kContentWidth, 657);
    EXPECT_EQ(wd::kContentHeight, 277);
}

// A screen's density: the scale, a design size on it, and the font's pixel height.
struct ScaleCase {
    double dpi;
    double scale;
    int clientWidth;  // the client area's 688 design pixels
    int fontPixels;   // the font's 11 design pixels
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

// Each case takes one density through the whole chain: the scale computed from the dpi is the one
// then used for the width and the font, so a wrong scale can fail all three checks.
class WindowScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, ScalesTheDesignWithTheScreen) {
    const ScaleCase& c = GetParam();
    const double scale = window_scale::scaleForDpi(c.dpi);
    // Compares within a few units of the last place, since a quotient such as 4.0 / 96 has no
    // exact binary form.
    EXPECT_DOUBLE_EQ(scale, c.scale);
    EXPECT_EQ(window_scale::scaledPixels(wd::kClientWidth, scale), c.clientWidth);
    EXPECT_EQ(window_scale::fontPixelHeight(scale), c.fontPixels);
}

// At 120 dpi the scale is 120 / 96 = 1.25, so 688 becomes 860 and the font's 13.75 rounds to 14.
// At 4 dpi the width is 28.67, rounded to 29, while the font's 0.46 would round to 0 and is held
// at 1. Zero and negative densities fall back to scale 1.
INSTANTIATE_TEST_SUITE_P(WindowDescription, WindowScale,
                         testing::Values(ScaleCase{96, 1.0, 688, 11}, ScaleCase{120, 1.25, 860, 14},
                                         ScaleCase{144, 1.5, 1032, 17},  // 16.5 rounds up
                                         ScaleCase{72, 0.75, 516, 8},    // 8.25 rounds down
                                         ScaleCase{192, 2.0, 1376, 22},
                                         ScaleCase{0, 1.0, 688, 11},  // density unknown
                                         ScaleCase{-96, 1.0, 688, 11},
                                         ScaleCase{4, 4.0 / 96, 29, 1}));  // never below 1

}  // namespace
