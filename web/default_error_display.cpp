// The default error display in the page: the box itself; its text is the window model's.
#include "web/default_error_display.h"

#include <string>

#include "web/application_window.h"
#include "web/message_dialog.h"
#include "window_model/error_display.h"

void ShowDefaultErrorDisplay(std::string_view message) {
    const std::string text = error_display::defaultErrorText(std::string(message));
    // Before the creation handler has named the program, the box has the page's own title.
    ShowMessageTitled("DefaultErrorDisplay", text, applicationTitle(), mtError, mbOK);
}

void ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    ShowDefaultErrorDisplay(error_display::escapedExceptionMessage(error));
}
