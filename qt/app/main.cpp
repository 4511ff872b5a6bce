// Entry point of the desktop program.
#include <cstdio>
#include <cstdlib>

#include "qt/app/display_check.h"
#include "qt/app/guarded_application.h"
#include "qt/app/startup.h"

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
    const int exitCode = runEffectmaten(app);
    // The window is gone and nothing is left to save. Qt 6.4's Wayland plugin can hang while it
    // takes its connection down (its event thread stays waiting for the compositor), so on
    // Wayland the process ends here, without tearing the application object down.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
