// Whether the program has a graphical desktop to open its window on.
#pragma once

#include <string_view>

// True when neither an X display nor a Wayland display is named and no Qt platform is chosen
// explicitly: Qt would then abort instead of failing with a message.
bool lacksGraphicalDesktop();

// The one line printed on standard error in that case.
inline constexpr std::string_view kNoDesktopMessage =
    "effectmaten: dit programma heeft een grafische desktop nodig (DISPLAY en WAYLAND_DISPLAY "
    "zijn niet gezet); gebruik effectmaten-batch om zonder venster te rekenen.\n";
