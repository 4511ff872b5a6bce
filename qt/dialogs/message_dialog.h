// Modal message dialogs with a Dutch title by dialog type and Dutch button
// captions.
#pragma once

#include <QString>
#include <cstdint>

#include "window_model/message_dialog.h"

class QDialog;

// Shows the dialog centred and returns the modal result it closed with.
int ShowDutchMessage(const QString& message, std::uint8_t dialogType, ButtonSet buttons,
                     std::int32_t helpContext);

// The same with the dialog's top-left corner at x, y; a negative coordinate
// keeps the centred position on that axis.
int ShowDutchMessageAt(const QString& message, std::uint8_t dialogType, ButtonSet buttons,
                       std::int32_t helpContext, int x, int y);

// Builds the dialog without showing it; the caller owns it. An empty title
// keeps the standard title of the dialog type.
QDialog* BuildDutchMessageDialog(const QString& message, const QString& title,
                                 std::uint8_t dialogType, ButtonSet buttons,
                                 std::int32_t helpContext, int x, int y);
