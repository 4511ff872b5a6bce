// The start-up sequence: translations, icon, the main window, the event loop.
#include "qt/app/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <exception>

#include "qt/dialogs/application_window.h"
#include "qt/ui/default_error_display.h"
#include "qt/ui/main_window.h"

TForm1* Form1 = nullptr;

TForm1* buildMainWindow(const std::function<void(TForm1&)>& onCreate) {
    return new TForm1(&Form1, onCreate);
}

void installDutchQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;  // without qt6-translations-l10n Qt's texts stay English
    }
}

QIcon applicationIcon() {
    // Read with Qt's own PNG reader. Left to find the format itself, Qt first loads every image
    // format plugin to ask whether it reads this file, which costs start-up time and memory.
    QImageReader reader(QStringLiteral(":/icons/effectmaten.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

int runEffectmaten(QApplication& app, const MainWindowBuilder& build) {
    installDutchQtTranslations(app);
    QApplication::setWindowIcon(applicationIcon());

    try {
        Form1 = build();
    } catch (...) {
        Form1 = nullptr;
        ShowLastResortBox(std::current_exception());
        return 1;
    }
    // X11 has no application title apart from the window's: the icon name, shown by a
    // minimised window and by some task bars, carries it instead.
    Form1->setWindowIconText(applicationTitle());
    Form1->show();
    const int exitCode = QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return exitCode;
}
