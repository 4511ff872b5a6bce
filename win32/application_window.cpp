// The application window: the taskbar's button and title, and the owner of the main window.
#include "win32/application_window.h"

#include "win32/default_error_display.h"
#include "win32/window_class.h"

namespace {

HWND theWindow = nullptr;
HWND theMainWindow = nullptr;
std::wstring theTitle;  // empty until the program names itself

std::wstring programFileName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos) name.erase(dot);
    return name;
}

LRESULT handleApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // Activated from the taskbar: the user means the main window.
            if (LOWORD(wParam) != WA_INACTIVE && theMainWindow != nullptr &&
                IsWindowEnabled(theMainWindow) && !IsIconic(window)) {
                SetActiveWindow(theMainWindow);
                return 0;
            }
            break;
        case WM_SIZE:
            // The main window goes with the program's button, and comes back with it.
            if (theMainWindow != nullptr && wParam == SIZE_MINIMIZED) {
                ShowWindow(theMainWindow, SW_HIDE);
            } else if (theMainWindow != nullptr && wParam == SIZE_RESTORED &&
                       !IsWindowVisible(theMainWindow)) {
                ShowWindow(theMainWindow, SW_SHOW);
                SetActiveWindow(theMainWindow);
            }
            return 0;
        case WM_CLOSE:
            // Closing the program from its taskbar button closes the main window, by its rules.
            if (theMainWindow != nullptr) PostMessageW(theMainWindow, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK applicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guardedProcedure(
        [&] { return handleApplicationMessage(window, message, wParam, lParam); });
}

}  // namespace

HICON applicationIcon(HINSTANCE instance, bool small) {
    const int metric = small ? SM_CXSMICON : SM_CXICON;
    return static_cast<HICON>(LoadImageW(instance, kMainIconName, IMAGE_ICON,
                                         GetSystemMetrics(metric), GetSystemMetrics(metric + 1),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

HWND createApplicationWindow(HINSTANCE instance) {
    registerWindowClass(
        instance, {kApplicationWindowClass, applicationProcedure, applicationIcon(instance, false),
                   applicationIcon(instance, true)});

    const std::wstring title = applicationTitle();
    // A caption and a system menu make it a taskbar button that can be minimised and restored;
    // with no size it is never seen itself. An owner that was never shown gets no button.
    theWindow = CreateWindowExW(0, kApplicationWindowClass, title.c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                                nullptr, nullptr, instance, nullptr);
    if (theWindow == nullptr) return nullptr;
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    SetWindowPos(theWindow, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(theWindow, SW_SHOWNOACTIVATE);
    return theWindow;
}

void destroyApplicationWindow() {
    if (theWindow != nullptr) DestroyWindow(theWindow);
    theWindow = nullptr;
    theMainWindow = nullptr;
}

HWND applicationWindow() { return theWindow; }

void setApplicationMainWindow(HWND mainWindow) { theMainWindow = mainWindow; }

HWND applicationMainWindow() { return theMainWindow; }

std::wstring applicationTitle() { return theTitle.empty() ? programFileName() : theTitle; }

void setApplicationTitle(std::wstring_view title) {
    theTitle = title;
    if (theWindow != nullptr) SetWindowTextW(theWindow, applicationTitle().c_str());
}
