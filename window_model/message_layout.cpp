// The message dialog's geometry: layout, placement and rescaling arithmetic.
#include "window_model/message_layout.h"

#include <algorithm>

namespace message_layout {

std::optional<int> wrapWidthFor(int oneLineTextWidth, int screenWidth) {
    // At least 1, so that a tiny or unmeasured screen still gives a positive width.
    const int maxTextWidth = std::max(screenWidth / 2, 1);
    if (withRoomToGrow(oneLineTextWidth) <= maxTextWidth) return std::nullopt;
    // Undoes withRoomToGrow, so text wrapped at this width still has its spare room within half
    // the screen. For a screen of 1920, half is 960 and the result 851, which grows back to 959.
    return std::max((maxTextWidth - 2) * 8 / 9, 1);
}

Size largestButtonFor(const std::vector<Size>& captions) {
    Size largest;
    for (const Size& caption : captions) {
        const Size button = buttonSizeFor(caption);
        // Width and height are maximised apart, so the result may be the size of no single button.
        // An empty list gives 0 by 0, and layOutMessage then applies the minimum.
        largest.width = std::max(largest.width, button.width);
        largest.height = std::max(largest.height, button.height);
    }
    return largest;
}

MessageLayout layOutMessage(const MessageMeasures& m) {
    MessageLayout layout;
    Size text{withRoomToGrow(m.oneLineText.width), m.oneLineText.height};
    // Only whether the text wraps matters here: its box takes the full half screen, while its
    // height was measured at the narrower wrap width.
    if (wrapWidthFor(m.oneLineText.width, m.screen.width)) {
        layout.wrapped = true;
        text = Size{std::max(m.screen.width / 2, 1), m.wrappedTextHeight};
    }

    const int iconColumn = m.hasIcon ? kIconSize + kIconTextGap : 0;
    const int topRowHeight = std::max(m.hasIcon ? kIconSize : 0, text.height);

    const Size button{std::max(kMinButtonWidth, m.largestButton.width),
                      std::max(kMinButtonHeight, m.largestButton.height)};
    const int count = std::max(m.buttonCount, 0);
    // Without the test, no buttons would give a width of -6. Three buttons of 75 take 225 + 12 =
    // 237.
    const int rowWidth = count == 0 ? 0 : count * button.width + (count - 1) * kButtonGap;

    layout.client.width = 2 * kMargin + std::max(iconColumn + text.width, rowWidth);
    layout.client.height =
        2 * kMargin + topRowHeight + (count == 0 ? 0 : kTextButtonGap + button.height);

    if (m.hasIcon) layout.icon = Rect{kMargin, kMargin, kIconSize, kIconSize};
    // A message shorter than the icon stands level with the icon's middle.
    layout.message = Rect{kMargin + iconColumn, kMargin + (topRowHeight - text.height) / 2,
                          text.width, text.height};

    // When the button row is the widest part, this comes out as kMargin; otherwise the row is
    // centred under the icon and text.
    int left = (layout.client.width - rowWidth) / 2;
    const int top = kMargin + topRowHeight + kTextButtonGap;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back(Rect{left, top, button.width, button.height});
        left += button.width + kButtonGap;
    }

    // The screen's own origin is added because it need not be at 0, 0.
    layout.centredPosition = Point{m.screen.x + (m.screen.width - layout.client.width) / 2,
                                   m.screen.y + (m.screen.height - layout.client.height) / 2};
    return layout;
}

int mulDiv(int value, int multiplier, int divisor) {
    // Widened before multiplying, so the product cannot overflow an int. The divisor must be
    // positive; rescales() tests for that.
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = divisor / 2;
    // Division truncates towards zero, so a negative product is negated, rounded and negated back:
    // 75 * 144 / 96 is 112.5 and gives 113, and -75 gives -113.
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

Rect scaledRect(const Rect& rect, int multiplier, int divisor) {
    return Rect{mulDiv(rect.x, multiplier, divisor), mulDiv(rect.y, multiplier, divisor),
                mulDiv(rect.width, multiplier, divisor), mulDiv(rect.height, multiplier, divisor)};
}

Size scaledSize(const Size& size, int multiplier, int divisor) {
    return Size{mulDiv(size.width, multiplier, divisor), mulDiv(size.height, multiplier, divisor)};
}

// Stays in floating point throughout: 9 points at 144/96 gives 13.5.
double scaledPointSize(double pointSize, int multiplier, int divisor) {
    return pointSize * multiplier / divisor;
}

// Clearing an axis's flag makes framedPosition leave that coordinate alone. Zero counts as a given
// position.
Placement placedAt(Placement placement, int x, int y) {
    if (x >= 0) {
        placement.frame.x = x;
        placement.centredLeft = false;
    }
    if (y >= 0) {
        placement.frame.y = y;
        placement.centredTop = false;
    }
    return placement;
}

Point framedPosition(const Placement& placement, const Margins& frame) {
    // The frame adds left + right to the client's width, so half of that sum is taken off: margins
    // of 8 and 8 move the corner 8 pixels left.
    return Point{placement.frame.x - (placement.centredLeft ? (frame.left + frame.right) / 2 : 0),
                 placement.frame.y - (placement.centredTop ? (frame.top + frame.bottom) / 2 : 0)};
}

}  // namespace message_layout
