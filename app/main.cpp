// Entry point of the desktop program.
#include <cstdio>

#include "app/display_check.h"
#include "app/guarded_application.h"
#include "app/startup.h"

int main(int /*argc*/, char** argv) {
    if (lacksGraphicalDesktop()) {
        std::fputs(kNoDesktopMessage.data(), stderr);
        return 1;
    }
    // The program takes no arguments; Qt's own options would move or mirror the window.
    int qtArgc = 1;
    GuardedApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("effectmaten"));
    QGuiApplication::setDesktopFileName(QStringLiteral("effectmaten"));
    return runEffectmaten(app);
}
