// The program's own window: shown but of no size, it carries the application title and the
// taskbar button; the main window is owned by it, so minimising that minimises the program.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The window class's name, as tests and the desktop see it.
inline constexpr wchar_t kApplicationWindowClass[] = L"EffectmatenApplication";

// Creates and shows the window; nullptr when the system refuses it, std::runtime_error when it
// refuses its class.
HWND createApplicationWindow(HINSTANCE instance);
void destroyApplicationWindow();
HWND applicationWindow();

// The window it hands the focus to when the program is activated from the taskbar, and closes
// when the program is closed from there.
void setApplicationMainWindow(HWND mainWindow);
// The main window, once there is one; the owner of the program's messages.
HWND applicationMainWindow();

// The application title: the program's file name (without ".exe") until the program names itself.
std::wstring applicationTitle();
void setApplicationTitle(std::wstring_view title);

// The icon resource built from the project's icon, at 16, 24, 32, 48 and 256 pixels.
inline constexpr wchar_t kMainIconName[] = L"MAINICON";

// The program's icon at the size the system asks for its small or large icons.
HICON applicationIcon(HINSTANCE instance, bool small);
