// Modal message dialogs with a Dutch title by dialog type and Dutch button
// captions.
#pragma once

#include <QString>
#include <cstdint>

class QDialog;

// Dialog type codes; only 0 to 4 are valid.
enum DialogType : std::uint8_t {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

// Button set: bit n asks for a button of kind n. Bits 11 to 15 are ignored.
using ButtonSet = std::uint16_t;
enum ButtonBit : ButtonSet {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};

// Modal results.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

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
