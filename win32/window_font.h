// The font of the main window: "MS Sans Serif" at 8 points, in pixels of the window's density.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

// The window font in the four styles a control of the window description can have (plain, bold,
// underlined, bold and underlined) at one density. The fonts go with this object, so the controls
// that show them must have been given others first.
class WindowFonts {
  public:
    WindowFonts() = default;
    // `scale` is the density's pixels per inch over 96.
    explicit WindowFonts(double scale);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;
    // Deletes its own fonts and takes the other's.
    WindowFonts& operator=(WindowFonts&& other) noexcept;

    // The font of a control of that style; only the bold and underline bits count.
    HFONT of(std::uint8_t style) const;

  private:
    void deleteFonts();

    std::array<HFONT, 4> fonts_ = {};  // by style bits: plain, bold, underline, bold and underlined
};
