// The window classes of this program, registered the one way.
#pragma once

#include <windows.h>

struct WindowClassSpec {
    const wchar_t* name;
    WNDPROC procedure;
    HICON icon = nullptr;  // with its small version beside it
    HICON smallIcon = nullptr;
    HBRUSH background = nullptr;  // nothing: the window paints its own
};

// Registers the class with the arrow cursor. A class registered before, by an earlier window of
// the same kind, stays as it is. Throws std::runtime_error when the system refuses it.
void registerWindowClass(HINSTANCE instance, const WindowClassSpec& spec);
