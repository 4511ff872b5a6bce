// Window class registration, with its failure reported.
#include "win32/window_class.h"

#include <stdexcept>
#include <string>

// Turns a WindowClassSpec into a system window class, filling in the arrow cursor and throwing
// when registration fails.
void registerWindowClass(HINSTANCE instance, const WindowClassSpec& spec) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = spec.procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = spec.icon;
    windowClass.hIconSm = spec.smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = spec.background;
    windowClass.lpszClassName = spec.name;
    // A repeated name counts as success, but the first registration stays in force: a different
    // procedure, icon or background in the later spec has no effect.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("A window class could not be registered (" +
                                 std::to_string(GetLastError()) + ")");
}
