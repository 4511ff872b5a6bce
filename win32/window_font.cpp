// The main window's font in its styles, made for one density and deleted together.
#include "win32/window_font.h"

#include <utility>

#include "window_model/window_description.h"
#include "window_model/window_scale.h"

namespace wd = window_description;

namespace {

// The design font and the pixel height it is given on this screen.
HFONT windowFont(double scale, std::uint8_t style) {
    return CreateFontW(
        -window_scale::fontPixelHeight(scale), 0, 0, 0, (style & wd::kBold) ? FW_BOLD : FW_NORMAL,
        FALSE, (style & wd::kUnderline) ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

}  // namespace

WindowFonts::WindowFonts(double scale) {
    for (std::size_t style = 0; style < fonts_.size(); ++style)
        fonts_[style] = windowFont(scale, static_cast<std::uint8_t>(style));
}

WindowFonts::~WindowFonts() { deleteFonts(); }

WindowFonts& WindowFonts::operator=(WindowFonts&& other) noexcept {
    if (this != &other) {
        deleteFonts();
        fonts_ = std::exchange(other.fonts_, {});
    }
    return *this;
}

HFONT WindowFonts::of(std::uint8_t style) const {
    return fonts_[style & (wd::kBold | wd::kUnderline)];
}

void WindowFonts::deleteFonts() {
    for (HFONT& font : fonts_) {
        if (font != nullptr) DeleteObject(font);
        font = nullptr;
    }
}
