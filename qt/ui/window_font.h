// The font of the main window: a narrow sans serif whose text is 13 pixels high at 96 dpi.
#pragma once

#include <QFont>

// "DejaVu Sans Condensed" (fonts-dejavu-extra) comes closest to the widths the window was
// designed for; "DejaVu Sans" (always present with fontconfig) is the fallback, wider but still
// fitting. `scale` is the screen's pixels per inch over 96.
QFont windowFont(double scale = 1.0);

// True when the family that `font` resolves to is the one it asked for.
bool fontFamilyAvailable(const QFont& font);
