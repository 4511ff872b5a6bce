// Start-up, event loop and shutdown of the desktop program.
#pragma once

#include <QIcon>
#include <functional>

class QApplication;
class QCoreApplication;
class TForm1;

// The main window, for the life of the event loop.
extern TForm1* Form1;

// Builds the main window, hidden, with its first results already filled in.
// Form1 holds the window from before it is built, so it is valid while the creation handler
// (FormCreate, unless another is given) runs.
using MainWindowBuilder = std::function<TForm1*()>;
TForm1* buildMainWindow(const std::function<void(TForm1&)>& onCreate = {});

// Dutch captions for Qt's own texts, such as the count fields' context menu.
void installDutchQtTranslations(QCoreApplication& app);

// The program's own 32 x 32 icon: a two-by-two table.
QIcon applicationIcon();

// Builds Form1, shows it and runs the event loop until it is closed: 0 then, or 1 after a
// last-resort box titled "Application Error" when the window cannot be built at all.
int runEffectmaten(
    QApplication& app, const MainWindowBuilder& build = [] { return buildMainWindow(); });
