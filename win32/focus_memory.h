// Where the keyboard focus goes back to in the main window.
#pragma once

#include <windows.h>

// The control that had the focus when the window was last left, which gets it again when the
// window is activated, and the count field the user was last in, to which the focus returns from
// a result that was clicked.
class FocusMemory {
  public:
    // The count field that stands for the last one until the user has entered one.
    void setFirstCountField(HWND field) { firstCount_ = field; }
    // The window starts with the focus in this count field: it has it once the window is
    // activated.
    void startIn(HWND countField) { saved_ = lastCount_ = countField; }
    // A count field entered by Tab or a click.
    void enteredCountField(HWND field) { lastCount_ = field; }
    HWND lastCountField() const { return lastCount_ != nullptr ? lastCount_ : firstCount_; }

    // On WM_ACTIVATE: leaving the window keeps the field the user was in, coming back returns
    // to it.
    void windowActivated(HWND window, bool active);

  private:
    HWND firstCount_ = nullptr;
    HWND saved_ = nullptr;      // the control that has the focus while the window is active
    HWND lastCount_ = nullptr;  // the count field the user was last in
};
