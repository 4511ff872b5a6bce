// A result label: right-justified text that keeps its right edge, copied through its menu.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class FocusMemory;
class ScrollArea;
class TextWidth;

// Shows one result in a read-only edit control without a border, in the window's plain font. Its
// width follows its text and its right edge stays where it was placed, however far the window's
// contents are scrolled. It takes no focus, so that digits typed after a click on it still go to
// the count field the user was in; its context menu's "Kopiëren" copies the whole result. Screen
// readers get its captions as its name, as every field of the window does.
class ResultLabel {
  public:
    // `field` is the edit control, a child of the window whose contents `area` scrolls; its
    // texts are measured in `textWidth`, and `focus` knows the count field the focus goes to.
    ResultLabel(HWND field, const ScrollArea& area, const TextWidth& textWidth,
                const FocusMemory& focus);

    HWND handle() const { return field_; }

    // Puts the label's right edge at `right` and its top at `top` in the unscrolled contents,
    // for this and every later text, and makes it `height` high, or as high as a line of text
    // when that is more. Returns where the label now stands.
    RECT placeRightEdge(int right, int top, int height);

    // Sets the text and moves the left edge so that the right edge stays.
    void showText(const std::wstring& text);

    // The whole result to the clipboard.
    void copyToClipboard() const;

    // The label's answer to a message for its control, where it differs from every field's;
    // nothing for the other messages.
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // The menu at the mouse, or below the label when the keyboard asked for it.
    void showContextMenu(LPARAM where);

    HWND field_;
    HWND window_;  // the field's parent, whose contents scroll
    const ScrollArea& area_;
    const TextWidth& textWidth_;
    const FocusMemory& focus_;
    int rightEdge_ = 0;  // in the unscrolled contents
};
