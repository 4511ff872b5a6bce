// What the user sees of an exception that escaped every handler of the program.
#pragma once

#include <QString>
#include <exception>

// The message with a full stop appended when it is not empty and its last character's code is
// above that of "." : "Out of memory" gets one, "Klaar." or "Fout!" stays as it is.
QString defaultErrorText(const QString& message);

// The message carried by an escaped exception; std::bad_alloc reads "Out of memory".
QString escapedExceptionMessage(const std::exception_ptr& error);

// A modal box captioned with the application title, with the stop icon and one OK button,
// showing defaultErrorText(message). Returns when the user has closed it.
void ShowDefaultErrorDisplay(const QString& message);

// The same for an exception caught in a handler; the program runs on afterwards.
void ShowDefaultErrorDisplay(const std::exception_ptr& error);
