// The message dialog's layout from measured sizes, its placement and its rescaling arithmetic.
#include "window_model/message_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace message_layout;

// Each button asks for its caption with the padding around it; the widest and the tallest
// caption decide, even when they are different captions.
TEST(ButtonSize, IsTheLargestCaptionWithItsPadding) {
    EXPECT_EQ(largestButtonFor({}), (Size{0, 0}));
    EXPECT_EQ(largestButtonFor({{13, 13}}), (Size{29, 23}));
    EXPECT_EQ(largestButtonFor({{13, 13}, {52, 13}, {20, 16}}), (Size{68, 26}));
}

struct LayoutCase {
    const char* name;
    MessageMeasures measures;
    MessageLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayOutMessage : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutMessage, PlacesIconMessageAndButtons) {
    const MessageLayout got = layOutMessage(GetParam().measures);
    const MessageLayout& want = GetParam().expected;
    EXPECT_EQ(got.wrapped, want.wrapped);
    EXPECT_EQ(got.icon, want.icon);
    EXPECT_EQ(got.message, want.message);
    EXPECT_EQ(got.buttons, want.buttons);
    EXPECT_EQ(got.client, want.client);
    EXPECT_EQ(got.centredPosition, want.centredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    MessageLayout, LayOutMessage,
    testing::Values(
        // A short message beside the icon stands level with its middle; the one button is given
        // the least size and centred under both.
        LayoutCase{"IconAndOneButton",
                   {true, {96, 13}, 0, {60, 23}, 1, {0, 0, 1024, 768}},
                   {false,
                    {11, 11, 32, 32},
                    {55, 20, 110, 13},
                    {{50, 57, 75, 23}},
                    {176, 91},
                    {424, 338}}},
        // Without an icon the message starts at the margin; the row of three wide buttons sets
        // the width; centred on a screen that does not start at 0,0.
        LayoutCase{"NoIconThreeButtons",
                   {false, {40, 15}, 0, {80, 25}, 3, {100, 50, 800, 600}},
                   {false,
                    {},
                    {11, 11, 47, 15},
                    {{11, 40, 80, 25}, {97, 40, 80, 25}, {183, 40, 80, 25}},
                    {274, 76},
                    {363, 312}}},
        // Too wide for half the screen: half the screen wide, as high as measured wrapped.
        LayoutCase{"Wrapped",
                   {true, {900, 13}, 52, {0, 0}, 1, {0, 0, 1024, 768}},
                   {true,
                    {11, 11, 32, 32},
                    {55, 11, 512, 52},
                    {{251, 77, 75, 23}},
                    {578, 111},
                    {223, 328}}},
        // No buttons: no button row and no gap above it.
        LayoutCase{"NoButtons",
                   {false, {10, 13}, 0, {0, 0}, 0, {0, 0, 1024, 768}},
                   {false, {}, {11, 11, 13, 13}, {}, {35, 35}, {494, 366}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct WrapCase {
    int textWidth;
    int screenWidth;
    std::optional<int> wrapWidth;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.textWidth << " on " << c.screenWidth; }

class WrapWidth : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapWidth, WrapsWhatDoesNotFitHalfTheScreen) {
    EXPECT_EQ(wrapWidthFor(GetParam().textWidth, GetParam().screenWidth), GetParam().wrapWidth);
}

INSTANTIATE_TEST_SUITE_P(MessageLayout, WrapWidth,
                         testing::Values(WrapCase{454, 1024, std::nullopt},  // 512 with room
                                         WrapCase{455, 1024, 453},           // 513 with room
                                         WrapCase{0, 1024, std::nullopt},
                                         WrapCase{100, 1, 1},  // a tiny screen still wraps
                                         WrapCase{100, 0, 1}));

struct MulDivCase {
    int value;
    int multiplier;
    int divisor;
    int result;
};

void PrintTo(const MulDivCase& c, std::ostream* os) {
    *os << c.value << " * " << c.multiplier << " / " << c.divisor;
}

class MulDiv : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDiv, RoundsHalfAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(mulDiv(c.value, c.multiplier, c.divisor), c.result);
}

INSTANTIATE_TEST_SUITE_P(MessageLayout, MulDiv,
                         testing::Values(MulDivCase{10, 120, 96, 13}, MulDivCase{-10, 120, 96, -13},
                                         MulDivCase{7, 3, 2, 11}, MulDivCase{-7, 3, 2, -11},
                                         MulDivCase{5, 1, 3, 2}, MulDivCase{4, 1, 3, 1},
                                         MulDivCase{-4, 1, 3, -1}, MulDivCase{0, 144, 96, 0},
                                         MulDivCase{23, 144, 96, 35}, MulDivCase{75, 72, 96, 56},
                                         MulDivCase{1000000, 144, 96, 1500000}));

TEST(Rescaling, ScalesPositionAndSizeApart) {
    // Two equal buttons side by side stay equal, though their edges round differently.
    EXPECT_EQ(scaledRect({11, 40, 75, 23}, 120, 96), (Rect{14, 50, 94, 29}));
    EXPECT_EQ(scaledRect({92, 40, 75, 23}, 120, 96), (Rect{115, 50, 94, 29}));
    EXPECT_EQ(scaledSize({176, 91}, 144, 96), (Size{264, 137}));
    EXPECT_EQ(scaledPointSize(8.0, 120, 96), 10.0);
    EXPECT_TRUE(rescales(120, 96));
    EXPECT_FALSE(rescales(96, 96));
    EXPECT_FALSE(rescales(0, 96));
    EXPECT_FALSE(rescales(120, 0));
    EXPECT_FALSE(rescales(-120, 96));
}

struct PlaceCase {
    const char* name;
    int x;
    int y;
    Placement placed;
    Point shown;  // with a frame of 4, 19, 4, 4
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placing : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, KeepsCentredWhatIsNotGiven) {
    const Placement centred{{424, 338}, true, true};
    const Placement placed = placedAt(centred, GetParam().x, GetParam().y);
    EXPECT_EQ(placed.frame, GetParam().placed.frame);
    EXPECT_EQ(placed.centredLeft, GetParam().placed.centredLeft);
    EXPECT_EQ(placed.centredTop, GetParam().placed.centredTop);
    EXPECT_EQ(framedPosition(placed, Margins{4, 19, 4, 4}), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    MessageLayout, Placing,
    testing::Values(PlaceCase{"Centred", -1, -1, {{424, 338}, true, true}, {420, 327}},
                    PlaceCase{"Placed", 12, 34, {{12, 34}, false, false}, {12, 34}},
                    PlaceCase{"AtTheCorner", 0, 0, {{0, 0}, false, false}, {0, 0}},
                    PlaceCase{"LeftGiven", 30, -1, {{30, 338}, false, true}, {30, 327}},
                    PlaceCase{"TopGiven", -5, 7, {{424, 7}, true, false}, {420, 7}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
