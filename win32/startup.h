// The start-up sequence: the application window, the main window owned by it, the message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "win32/main_window.h"

// Builds the main window, owned by the application window; the default builds TForm1.
using MainWindowBuilder = std::function<std::unique_ptr<TForm1>(HWND owner)>;

// Runs the program until the main window closes; the exit code: 0 after a normal close, 1 when
// the main window could not be built ("Application Error" tells the user why). The main window
// opens as `showCommand` asks, the launcher's wish that the program was started with:
// maximised, minimised to the taskbar button, or else at its designed place and size.
int runEffectmaten(const MainWindowBuilder& build = {}, int showCommand = SW_SHOWNORMAL);
