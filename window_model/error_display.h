// What the user reads of an exception that escaped every handler of the program.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace error_display {

// The title of the last-resort box, shown when the window cannot be built at all.
inline constexpr std::string_view kLastResortTitle = "Application Error";

// The message with a full stop appended when it is not empty and its last character's code is
// above that of "." : "Out of memory" gets one, "Klaar." or "Fout!" stays as it is. UTF-8: a
// message ending in any non-ASCII character gets one too.
std::string defaultErrorText(std::string message);

// The message carried by an escaped exception, in UTF-8: std::bad_alloc reads "Out of memory",
// an exception of no standard type "Unknown exception".
std::string escapedExceptionMessage(const std::exception_ptr& error);

}  // namespace error_display
