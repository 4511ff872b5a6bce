// What the user sees of an exception that escaped a window procedure, and the guard that catches
// it before it can unwind through the system's own frames.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

// An error box titled with the application title, over the active window; returns once closed.
void ShowDefaultErrorDisplay(const std::exception_ptr& error);

// The box shown when the main window cannot be built: "Application Error", no owner.
void ShowLastResortBox(const std::exception_ptr& error);

// Runs a window procedure's body. Whatever it throws is shown by the default error display and
// the message is answered with `failed`; nothing unwinds into the caller, which is the system.
template <typename Body>
LRESULT guardedProcedure(Body&& body, LRESULT failed = 0) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            ShowDefaultErrorDisplay(std::current_exception());
        } catch (...) {
            // Not even the box could be shown (out of memory): the message is still answered.
        }
        return failed;
    }
}
