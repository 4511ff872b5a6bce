// The start-up sequence on Win32.
#include "win32/startup.h"

#include <commctrl.h>

#include <stdexcept>

#include "win32/application_window.h"
#include "win32/default_error_display.h"

namespace {

std::unique_ptr<TForm1> buildDefault(HWND owner) { return std::make_unique<TForm1>(owner, &Form1); }

// Messages for the main window pass the system's dialog navigation first: Tab and Shift+Tab
// move through the count fields and select the text of the field they enter.
int runMessageLoop(HWND mainWindow) {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got == 0 ? static_cast<int>(msg.wParam) : 1;
}

// A shortcut set to "Maximised" or "Minimised", or `start /max` and `start /min`, asks for these.
void showAsLaunched(HWND mainWindow, int showCommand) {
    switch (showCommand) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            // The program is its taskbar button; restoring that shows the main window.
            ShowWindow(applicationWindow(), SW_SHOWMINNOACTIVE);
            return;
        case SW_SHOWMAXIMIZED:
            ShowWindow(mainWindow, SW_SHOWMAXIMIZED);
            break;
        default:
            ShowWindow(mainWindow, SW_SHOWNORMAL);
            break;
    }
    SetForegroundWindow(mainWindow);
}

}  // namespace

int runEffectmaten(const MainWindowBuilder& build, int showCommand) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);

    std::unique_ptr<TForm1> form;
    try {
        if (createApplicationWindow(instance) == nullptr)
            throw std::runtime_error("The application window could not be created");
        form = build ? build(applicationWindow()) : buildDefault(applicationWindow());
        if (form == nullptr) throw std::runtime_error("The main window could not be created");
    } catch (...) {
        Form1 = nullptr;
        destroyApplicationWindow();
        ShowLastResortBox(std::current_exception());
        return 1;
    }
    Form1 = form.get();
    setApplicationMainWindow(form->handle());
    showAsLaunched(form->handle(), showCommand);
    const int exitCode = runMessageLoop(form->handle());
    form.reset();
    Form1 = nullptr;
    destroyApplicationWindow();
    return exitCode;
}
