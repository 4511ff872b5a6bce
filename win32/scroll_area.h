// The scrolling of a window's contents, when its client area is smaller than they are.
#pragma once

#include <windows.h>

// Scrolls the child windows of a window, which make up its contents: a bar appears for each
// direction that needs one, and a larger window shows them from the top-left corner again. The
// window's procedure hands it the size and scrolling messages.
class ScrollArea {
  public:
    // The window whose children scroll, from the moment they are laid out; nullptr when it goes.
    // Until then nothing scrolls.
    void attach(HWND window);

    // The contents' size and one line's step at the density they are laid out at; they have
    // been placed unscrolled.
    void setContents(int width, int height, int lineStep);

    // How far the contents are scrolled, in pixels.
    POINT position() const { return {x_, y_}; }

    // Fits the bars to the client area (on WM_SIZE) or to contents of a new size.
    void updateScrollBars();
    void scrollBy(int dx, int dy);
    // What a scroll bar asks for: `bar` is SB_HORZ or SB_VERT, `request` an SB_ code.
    void scrollWith(int bar, WORD request);
    // The wheel turned by `delta` (WM_MOUSEWHEEL): three lines a notch.
    void scrollByWheel(int delta);
    // Scrolls as little as brings the child into view; its top-left corner when it is larger.
    void scrollIntoView(HWND child);

  private:
    HWND window_ = nullptr;
    int contentWidth_ = 0, contentHeight_ = 0;
    int lineStep_ = 0;
    int x_ = 0, y_ = 0;
    bool updatingScrollBars_ = false;
};
