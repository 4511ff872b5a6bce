// The error boxes for escaped exceptions: the system's message box with the window model's text.
#include "win32/default_error_display.h"

#include "win32/application_window.h"
#include "win32/modal_state.h"
#include "window_model/error_display.h"
#include "windows/text_encoding.h"

namespace {

std::wstring boxText(const std::exception_ptr& error) {
    return widened(error_display::defaultErrorText(error_display::escapedExceptionMessage(error)));
}

}  // namespace

void ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    const std::wstring text = boxText(error);
    // The handler that failed is still on the stack below the box: the main window must stay.
    const ModalWindowScope modal;
    // Over the window the user was working in, so it stays modal to it.
    MessageBoxW(GetActiveWindow(), text.c_str(), applicationTitle().c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowLastResortBox(const std::exception_ptr& error) {
    const std::wstring text = boxText(error);
    const std::wstring title = widened(error_display::kLastResortTitle);
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
