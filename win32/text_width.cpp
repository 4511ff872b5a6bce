// Texts measured in a memory device context that holds the font.
#include "win32/text_width.h"

// Measures text with whichever font setFont() last selected into the one device context that the
// object owns; lineHeight() is 0 until then.
TextWidth::TextWidth() : dc_(CreateCompatibleDC(nullptr)) {}

void TextWidth::setFont(HFONT font) {
    SelectObject(dc_.get(), font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc_.get(), &metrics);
    lineHeight_ = metrics.tmHeight;
}

int TextWidth::of(const std::wstring& text) const {
    SIZE extent = {0, 0};
    // If the call fails, the zeroed extent makes the width 0.
    GetTextExtentPoint32W(dc_.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

SIZE textExtent(HFONT font, const std::wstring& text) {
    TextWidth width;
    width.setFont(font);
    return {width.of(text), width.lineHeight()};
}
