// The main window's focus kept while another window is active.
#include "win32/focus_memory.h"

void FocusMemory::windowActivated(HWND window, bool active) {
    if (!active) {
        if (HWND focus = GetFocus(); focus != nullptr && IsChild(window, focus)) saved_ = focus;
    } else if (saved_ != nullptr) {
        SetFocus(saved_);
    }
}
