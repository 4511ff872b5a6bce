// Modal message dialogs with a Dutch title by dialog type and Dutch button captions, built as a
// window of the program's own from the window model's rules.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "window_model/message_dialog.h"

inline constexpr wchar_t kMessageFormClass[] = L"TMessageForm";
// Buttons have the identifier of their kind (bit number) plus this.
inline constexpr int kFirstButtonId = 100;
inline constexpr int kMessageTextId = 90;
inline constexpr int kMessageIconId = 91;

// Shows the dialog centred on the primary screen, at the density of the monitor it opens on, modal
// to the program's main window (before there is one, to the active window of this thread), and
// returns the modal result it closed with.
int ShowDutchMessage(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                     std::int32_t helpContext);

// The same with the dialog's top-left corner at x, y; a negative coordinate keeps the centred
// position on that axis.
int ShowDutchMessageAt(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                       std::int32_t helpContext, int x, int y);

// The same at `pixelsPerInch` instead: laid out as on a monitor of that density.
int ShowDutchMessageAtDensity(std::wstring_view message, std::uint8_t dialogType, ButtonSet buttons,
                              int x, int y, int pixelsPerInch);
