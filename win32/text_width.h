// The size of a one-line text in a font, measured in a device context kept for it.
#pragma once

#include <windows.h>

#include <string>

// Making a device context costs more than the rest of showing a result text, so the result
// labels share one, kept with their font selected.
class TextWidth {
  public:
    TextWidth();
    ~TextWidth();
    TextWidth(const TextWidth&) = delete;
    TextWidth& operator=(const TextWidth&) = delete;

    // Measures in `font` from now on; the caller keeps the font while it does.
    void setFont(HFONT font);

    // The width of `text` in pixels.
    int of(const std::wstring& text) const;
    // The height of one line of text: the font's cell height.
    int lineHeight() const { return lineHeight_; }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    int lineHeight_ = 0;
};

// The width of a text measured once, and the line height of its font.
SIZE textExtent(HFONT font, const std::wstring& text);
