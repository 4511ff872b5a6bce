// What the user sees of an exception that escaped every handler of the program, in Qt, and of
// one that stopped the main window from being built.
#pragma once

#include <QString>
#include <exception>

// A modal box captioned with the application title, with the stop icon and one OK button,
// showing the message by the error display's text rule. Returns when the user has closed it.
void ShowDefaultErrorDisplay(const QString& message);

// The same for an exception caught in a handler; the program runs on afterwards.
void ShowDefaultErrorDisplay(const std::exception_ptr& error);

// The box shown when the main window cannot be built: "Application Error", over whatever window
// is active, with the same text rule. Returns when the user has closed it.
void ShowLastResortBox(const std::exception_ptr& error);
