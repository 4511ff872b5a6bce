// The screen's pixels per inch, by which message dialogs are rescaled.
#include "qt/dialogs/screen_density.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "window_model/message_layout.h"

namespace {

using message_layout::kDesignPixelsPerInch;

// Zero stands for no override, so the screen's own value applies until a positive one is stored.
int overridePixelsPerInch = 0;

int readScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDesignPixelsPerInch;
    // Rounds rather than truncates: 95.6 gives 96, where a bare cast would give 95.
    const int ppi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    return ppi > 0 ? ppi : kDesignPixelsPerInch;
}

}  // namespace

int screenPixelsPerInch() {
    if (overridePixelsPerInch > 0) return overridePixelsPerInch;
    // Not reached while an override is set; a first call without a screen fixes the fallback for
    // good.
    static const int screenValue = readScreenPixelsPerInch();
    return screenValue;
}

void overrideScreenPixelsPerInch(int ppi) { overridePixelsPerInch = ppi > 0 ? ppi : 0; }
