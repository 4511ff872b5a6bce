// What the user sees in the page of a failure that escaped every handler.
#pragma once

#include <exception>
#include <string_view>

// A modal message captioned with the application title, with the stop icon and one OK button,
// showing the message by the error display's text rule. The page runs on afterwards.
void ShowDefaultErrorDisplay(std::string_view message);

// The same for an exception caught in a handler.
void ShowDefaultErrorDisplay(const std::exception_ptr& error);

// Runs a handler inside the guard every event of the page runs in.
template <typename Handler>
void runGuarded(Handler handler) {
    try {
        handler();
    } catch (...) {
        ShowDefaultErrorDisplay(std::current_exception());
    }
}
