// The Dutch message dialog in the page: a modal <dialog> built by the window model's rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "window_model/message_dialog.h"

// Shows the message with the Dutch title of its type and the Dutch captions of its buttons; the
// page behind it is inert until one of them closes it. The page has no nested event loop, so
// this returns at once: what the caller writes to the page afterwards is shown only when the
// message has been closed.
void ShowDutchMessage(std::string_view message, std::uint8_t dialogType, ButtonSet buttons,
                      int helpContext);

// The same dialog with a title of the caller's (the default error display's).
void ShowMessageTitled(std::string_view kind, std::string_view message, std::string_view title,
                       std::uint8_t dialogType, ButtonSet buttons);
