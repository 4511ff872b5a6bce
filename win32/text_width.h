// The size of a one-line text in a font, measured in a device context kept for it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

// Making a device context costs more than the rest of showing a result text, so the result
// labels share one, kept with their font selected.
class TextWidth {
  public:
    // A memory device context like the screen's, in the system font until setFont().
    TextWidth();

    // Measures in `font` from now on; the caller keeps the font while it does.
    void setFont(HFONT font);

    // The width of `text` in pixels.
    int of(const std::wstring& text) const;
    // The height of one line of text: the font's cell height.
    int lineHeight() const { return lineHeight_; }

  private:
    struct DeleteDc {
        void operator()(HDC dc) const { DeleteDC(dc); }
    };
    std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc> dc_;
    int lineHeight_ = 0;
};

// The width of a text measured once, and the line height of its font.
SIZE textExtent(HFONT font, const std::wstring& text);
