// The narrow layout's places, checked against the window description they are read from.
#include "web/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "window_model/control_captions.h"
#include "window_model/window_description.h"

namespace {

namespace wd = window_description;
using page_layout::NarrowPlace;

class NarrowLayout : public testing::Test {
  protected:
    const page_layout::NarrowPlaces places_ = page_layout::narrowPlaces();

    const NarrowPlace& placeOf(std::string_view name) const {
        return places_[wd::controlIndexOf(name)];
    }

    // The columns of a band's grid: as far as any of its controls reaches.
    int columnsOf(int band) const {
        int columns = 0;
        for (const NarrowPlace& p : places_)
            if (p.band == band) columns = std::max(columns, p.column + p.span - 1);
        return columns;
    }

    // The caption with this text in the band (two captions say "Uitkomst", one per band).
    std::size_t captionIn(int band, std::string_view text) const {
        std::size_t found = wd::kControls.size();
        for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
            const wd::Control& c = wd::kControls[i];
            if (c.kind == wd::Kind::Caption && c.text == text && places_[i].band == band) {
                EXPECT_EQ(found, wd::kControls.size()) << "two captions \"" << text << '"';
                found = i;
            }
        }
        return found;
    }
};

TEST_F(NarrowLayout, EveryControlHasACellOfItsOwnInsideItsBandsGrid) {
    int lastBand = 0;
    for (const NarrowPlace& p : places_) lastBand = std::max(lastBand, p.band);
    std::set<std::tuple<int, int, int>> taken;  // band, line, column
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const NarrowPlace& p = places_[i];
        SCOPED_TRACE(std::string(wd::kControls[i].name));
        EXPECT_GE(p.band, 0);
        EXPECT_GE(p.row, 1);
        EXPECT_GE(p.column, 1);
        EXPECT_GE(p.span, 1);
        for (int column = p.column; column < p.column + p.span; ++column)
            EXPECT_TRUE(taken.insert({p.band, p.row, column}).second)
                << "cell taken twice: band " << p.band << ", line " << p.row << ", column "
                << column;
    }
    // No band is left empty, and no line within a band.
    for (int band = 0; band <= lastBand; ++band) {
        SCOPED_TRACE(testing::Message() << "band " << band);
        int lastLine = 0;
        std::set<int> lines;
        for (const auto& [b, line, column] : taken)
            if (b == band) {
                lines.insert(line);
                lastLine = std::max(lastLine, line);
            }
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(static_cast<int>(lines.size()), lastLine);
    }
}

// Bands and lines follow the design from top to bottom; the values of one design row stay on
// one line, below the line of their row caption.
TEST_F(NarrowLayout, LinesFollowTheDesignsRows) {
    for (std::size_t a = 0; a < wd::kControls.size(); ++a) {
        for (std::size_t b = 0; b < wd::kControls.size(); ++b) {
            const wd::Control& upper = wd::kControls[a];
            const wd::Control& lower = wd::kControls[b];
            if (upper.top >= lower.top) continue;
            SCOPED_TRACE(std::string(upper.name) + " above " + std::string(lower.name));
            EXPECT_LE(places_[a].band, places_[b].band);
            if (places_[a].band == places_[b].band && upper.top + upper.height <= lower.top) {
                EXPECT_LT(places_[a].row, places_[b].row);
            }
        }
    }
    for (std::size_t a = 0; a < wd::kControls.size(); ++a)
        for (std::size_t b = 0; b < wd::kControls.size(); ++b)
            if (wd::holdsValue(wd::kControls[a].kind) && wd::holdsValue(wd::kControls[b].kind) &&
                wd::kControls[a].top == wd::kControls[b].top) {
                SCOPED_TRACE(std::string(wd::kControls[a].name) + " beside " +
                             std::string(wd::kControls[b].name));
                EXPECT_EQ(places_[a].band, places_[b].band);
                EXPECT_EQ(places_[a].row, places_[b].row);
            }
}

// Each value stands below its column heading, in that heading's column, and right below its
// row caption, which has a line of its own across the band.
TEST_F(NarrowLayout, EachValueStandsUnderItsCaptions) {
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        if (!wd::holdsValue(c.kind)) continue;
        SCOPED_TRACE(std::string(c.name));
        const auto captions = control_captions::captionsOf(c);
        ASSERT_TRUE(captions.has_value());
        const NarrowPlace& value = places_[i];
        EXPECT_EQ(value.span, 1);

        const std::size_t row = captionIn(value.band, captions->row);
        ASSERT_LT(row, wd::kControls.size()) << "no row caption in the band";
        EXPECT_EQ(places_[row].row, value.row - 1);
        EXPECT_EQ(places_[row].column, 1);
        EXPECT_EQ(places_[row].span, columnsOf(value.band));

        const std::size_t column = captionIn(value.band, captions->column);
        ASSERT_LT(column, wd::kControls.size()) << "no column heading in the band";
        EXPECT_LT(places_[column].row, value.row);
        EXPECT_EQ(places_[column].column, value.column);
        EXPECT_EQ(places_[column].span, 1);
    }
}

// The table of counts in three columns (present, absent, total); the results in two, the point
// estimates in the first and the intervals in the second, in a band of their own.
TEST_F(NarrowLayout, CountsAndResultsStandInTheirColumns) {
    for (std::size_t i = 0; i < wd::kCountEditNames.size(); ++i) {
        SCOPED_TRACE(std::string(wd::kCountEditNames[i]));
        EXPECT_EQ(placeOf(wd::kCountEditNames[i]).column, i % 2 == 0 ? 1 : 2);
    }
    for (const std::string_view total : wd::kTotalEditNames) EXPECT_EQ(placeOf(total).column, 3);
    const int countBand = placeOf(wd::kCountEditNames[0]).band;
    EXPECT_EQ(columnsOf(countBand), 3);

    const int resultBand = placeOf(wd::kResultLabelNames[0]).band;
    EXPECT_NE(resultBand, countBand);
    EXPECT_EQ(columnsOf(resultBand), 2);
    for (const std::size_t index : wd::kResultLabelIndices) {
        const wd::Control& c = wd::kControls[index];
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(places_[index].band, resultBand);
        ASSERT_TRUE(c.edge == wd::kPointEstimateRight || c.edge == wd::kIntervalRight);
        EXPECT_EQ(places_[index].column, c.edge == wd::kPointEstimateRight ? 1 : 2);
    }
}

}  // namespace
