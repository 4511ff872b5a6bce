// The window's description as data: what a screen reader calls each field and result.
#include "window_model/window_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_model/control_captions.h"

namespace {

namespace wd = window_description;

struct NameCase {
    const char* control;
    const char* name;  // "" for a caption, which is named by its own text
    const char* description;
};

class AccessibleName : public testing::TestWithParam<NameCase> {};

TEST_P(AccessibleName, IsRowCaptionThenColumnHeading) {
    const wd::Control* control = nullptr;
    for (const wd::Control& c : wd::kControls)
        if (c.name == GetParam().control) control = &c;
    ASSERT_NE(control, nullptr);
    const auto captions = control_captions::captionsOf(*control);
    if (*GetParam().name == '\0') {
        EXPECT_FALSE(captions.has_value());
        return;
    }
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

TEST(WindowDescription, ContentReachesTheFurthestControl) {
    // The interval column's right edge; the last row's bottom.
    EXPECT_EQ(wd::kContentWidth, 657);
    EXPECT_EQ(wd::kContentHeight, 277);
}

}  // namespace
