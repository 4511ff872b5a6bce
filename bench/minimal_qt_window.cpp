// The smallest Qt Widgets program with a window: one label. The yardstick for the desktop
// program's start-up time and memory in bench/startup.sh.
#include <QApplication>
#include <QLabel>

int main(int /*argc*/, char** argv) {
    // Set up as the desktop program does: no arguments for Qt.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QLabel label(QStringLiteral("Berekening effectmaten"));
    label.setWindowTitle(QStringLiteral("Minimal Qt window"));
    label.show();
    return QApplication::exec();
}
