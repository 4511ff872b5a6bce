// The message dialog's geometry: layout from measured sizes, placement, and rescaling by the
// screen's density. Pixels throughout; the front end measures text and applies the results.
#pragma once

#include <optional>
#include <vector>

#include "window_model/window_description.h"

namespace message_layout {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The layout is in pixels for a 96 ppi screen, before rescaling.
using window_description::kDesignPixelsPerInch;
inline constexpr int kMargin = 11;
inline constexpr int kIconSize = 32;
inline constexpr int kIconTextGap = 12;
inline constexpr int kTextButtonGap = 14;
inline constexpr int kButtonGap = 6;
inline constexpr int kMinButtonWidth = 75;
inline constexpr int kMinButtonHeight = 23;

// A button asks for its caption's size, as shown, with this much room around it, as the
// system's buttons do; the minimum size above applies after.
inline constexpr int kButtonCaptionPaddingWidth = 16;
inline constexpr int kButtonCaptionPaddingHeight = 10;
constexpr Size buttonSizeFor(Size caption) {
    return {caption.width + kButtonCaptionPaddingWidth,
            caption.height + kButtonCaptionPaddingHeight};
}
// The largest size any button asks for, from its caption's measured size.
Size largestButtonFor(const std::vector<Size>& captions);

// Rescaled text does not grow exactly in proportion to its font (hinting), so the message is
// given an eighth more room than it needs at its built size.
constexpr int withRoomToGrow(int width) { return width + width / 8 + 2; }

// The message stays on one line where that line, with room to grow, fits in half the screen's
// width. Otherwise it wraps: the width at which the front end measures the wrapped text's height.
std::optional<int> wrapWidthFor(int oneLineTextWidth, int screenWidth);

// What the front end measures before the layout is computed.
struct MessageMeasures {
    bool hasIcon = false;
    Size oneLineText;           // the message on one line, in the dialog's font
    int wrappedTextHeight = 0;  // its height wrapped at wrapWidthFor(); read only when it wraps
    Size largestButton;         // the largest size any button asks for
    int buttonCount = 0;
    Rect screen;  // the primary screen
};

// Where everything goes, in client coordinates, and where the centred frame's corner goes.
struct MessageLayout {
    bool wrapped = false;
    Rect icon;  // empty without an icon
    Rect message;
    std::vector<Rect> buttons;  // equal-sized, one row, left to right, centred
    Size client;
    Point centredPosition;  // the client area centred on the screen
};

MessageLayout layOutMessage(const MessageMeasures& measures);

// value * multiplier / divisor, rounded half away from zero.
int mulDiv(int value, int multiplier, int divisor);

// Whether rescaling by multiplier/divisor changes anything; nonsense factors change nothing.
constexpr bool rescales(int multiplier, int divisor) {
    return multiplier > 0 && divisor > 0 && multiplier != divisor;
}

// Position and size are scaled apart, so equal-sized buttons stay equal.
Rect scaledRect(const Rect& rect, int multiplier, int divisor);
Size scaledSize(const Size& size, int multiplier, int divisor);
// A font given in points scales exactly; one given in pixels is rounded like a size.
double scaledPointSize(double pointSize, int multiplier, int divisor);

// Where the frame's top-left corner goes, and which axes are still centred.
struct Placement {
    Point frame;
    bool centredLeft = true;
    bool centredTop = true;
};

// Puts the left edge at x when x >= 0, then the top edge at y when y >= 0; a negative
// coordinate keeps that axis as it was (centred, at first).
Placement placedAt(Placement placement, int x, int y);

// Centring knew only the client size: on the axes still centred, the frame's corner moves back
// by half the frame's thickness, so that the framed window is centred.
Point framedPosition(const Placement& placement, const Margins& frame);

}  // namespace message_layout
