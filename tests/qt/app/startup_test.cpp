// Tests of the application shell: start-up state, the default error display, the last-resort
// box, the display check and Qt's Dutch texts.
#include "qt/app/startup.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "qt/app/display_check.h"
#include "qt/app/guarded_application.h"
#include "qt/dialogs/application_window.h"
#include "qt/ui/default_error_display.h"
#include "qt/ui/main_window.h"
#include "support/form_access.h"
#include "support/modal_recorder.h"

namespace {

// The icon of the message box that is up, as a number (QMessageBox::Icon).
QStringList modalBoxIcon() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return {box != nullptr ? QString::number(box->icon()) : QString("no message box")};
}

const QString kCritical = QString::number(QMessageBox::Critical);

[[noreturn]] void throwKind(const QString& kind, const QString& message) {
    if (kind == "bad_alloc") throw std::bad_alloc();
    if (kind == "runtime_error") throw std::runtime_error(message.toStdString());
    throw 42;  // not derived from std::exception
}

// Sets or removes an environment variable for one test, restoring it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QString& value, bool set) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (set)
            qputenv(name, value.toUtf8());
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    // First, while nothing has named the program yet.
    void exceptionEscapingFormCreateIsShownWhileTheWindowIsHidden();
    void startUpState();
    void creationHandlerFindsForm1AndNoChangeBeforeIt();
    void constructionFailureEndsWithApplicationError();
    void escapedExceptionIsShownAndTheWindowWorksOn_data();
    void escapedExceptionIsShownAndTheWindowWorksOn();
    void failureInsideTheGuardedBlockSkipsCalc();
    void displayCheck_data();
    void displayCheck();
    void contextMenuIsDutch();
};

// Runs `inspect` once Form1 is shown, from the event loop, then closes it as the user would.
class CloserOnceShown : public QObject {
  public:
    explicit CloserOnceShown(std::function<void()> inspect) : inspect_(std::move(inspect)) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (Form1 == nullptr || !Form1->isVisible()) return;
            timer_.stop();
            inspect_();
            Form1->close();
        });
        timer_.start();
    }

  private:
    std::function<void()> inspect_;
    QTimer timer_;
};

// The creation handler's first count-entry run fails as the platform might, writing a total:
// the box shows while the window is still hidden, under the default title, since setting the
// title is skipped; the window is shown all the same and the title stays the default.
void StartupTest::exceptionEscapingFormCreateIsShownWhileTheWindowIsHidden() {
    const QString defaultTitle = QCoreApplication::applicationName();
    QCOMPARE(applicationTitle(), defaultTitle);
    ModalRecorder recorder([] {
        const QString window = Form1 == nullptr     ? "no window"
                               : Form1->isVisible() ? "visible"
                                                    : "hidden";
        return modalBoxIcon() << window;
    });
    bool shown = false;
    QString titleWhileRunning, iconText;
    CloserOnceShown closer([&] {
        shown = QTest::qWaitForWindowExposed(Form1);
        titleWhileRunning = applicationTitle();
        iconText = Form1->windowIconText();
    });

    const int exitCode = runEffectmaten(*qApp, [] {
        return buildMainWindow([](TForm1& form) {
            form.RefTotaalEdit->setText(QString());
            QObject::connect(form.RefTotaalEdit, &QLineEdit::textChanged, &form,
                             [] { throw std::runtime_error("Out of memory"); });
            form.FormCreate();
        });
    });

    QCOMPARE(exitCode, 0);
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
    const ShownDialog& box = recorder.dialogs().front();
    QCOMPARE(box.objectName, QString("DefaultErrorDisplay"));
    QCOMPARE(box.shot.title, defaultTitle);
    QCOMPARE(box.shot.message, QString("Out of memory."));
    QCOMPARE(box.shot.buttonCaptions, QStringList{"OK"});
    QCOMPARE(box.extra, (QStringList{kCritical, "hidden"}));
    QVERIFY(shown);
    QCOMPARE(titleWhileRunning, defaultTitle);
    QCOMPARE(iconText, defaultTitle);
}

// Form1 holds the window while its creation handler runs, and no change of a field has run
// the change handler before it: the result labels are still as built, empty.
void StartupTest::creationHandlerFindsForm1AndNoChangeBeforeIt() {
    ModalRecorder recorder;
    bool form1IsTheWindow = false;
    QStringList resultsBefore, resultsAfter;
    CloserOnceShown closer([] {});

    const int exitCode = runEffectmaten(*qApp, [&] {
        return buildMainWindow([&](TForm1& form) {
            form1IsTheWindow = Form1 == &form;
            resultsBefore = resultTexts(form);
            form.FormCreate();
            resultsAfter = resultTexts(form);
        });
    });

    QCOMPARE(exitCode, 0);
    QVERIFY(form1IsTheWindow);
    QCOMPARE(resultsBefore, QStringList(10, QString()));
    QCOMPARE(resultsAfter, allUnknown());
    QVERIFY(recorder.dialogs().empty());
}

// The real start-up, inspected from inside the event loop, then closed by the user.
void StartupTest::startUpState() {
    ModalRecorder recorder;
    QString titleBeforeStart = applicationTitle();
    bool visible = false, active = false;
    QString title, iconText, appTitle, focused, selected, typed;
    QStringList totals, results;
    QList<QSize> iconSizes;
    QTimer::singleShot(0, [&] {
        active = QTest::qWaitForWindowActive(Form1);
        visible = Form1->isVisible();
        title = Form1->windowTitle();
        iconText = Form1->windowIconText();
        appTitle = applicationTitle();
        totals = totalTexts(*Form1);
        results = resultTexts(*Form1);
        iconSizes = QApplication::windowIcon().availableSizes();
        if (QWidget* w = QApplication::focusWidget()) focused = w->objectName();
        selected = Form1->IndexAanEdit->selectedText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        typed = Form1->IndexAanEdit->text();
        Form1->close();
    });

    const int exitCode = runEffectmaten(*qApp);

    QCOMPARE(exitCode, 0);
    QVERIFY(Form1 == nullptr);
    QVERIFY(recorder.dialogs().empty());
    QVERIFY(active);
    QVERIFY(visible);
    QCOMPARE(titleBeforeStart, QCoreApplication::applicationName());
    QCOMPARE(title, QString("Berekening effectmaten bij dichotome uitkomsten"));
    QCOMPARE(appTitle, QString("Berekening effectmaten"));
    QCOMPARE(iconText, QString("Berekening effectmaten"));
    QCOMPARE(iconSizes, QList<QSize>{QSize(32, 32)});
    QCOMPARE(totals, (QStringList{"0", "0"}));
    QCOMPARE(results, allUnknown());
    QCOMPARE(focused, QString("IndexAanEdit"));
    QCOMPARE(selected, QString("0"));
    QCOMPARE(typed, QString("7"));
}

void StartupTest::constructionFailureEndsWithApplicationError() {
    ModalRecorder recorder(modalBoxIcon);
    const int exitCode =
        runEffectmaten(*qApp, []() -> TForm1* { throw std::runtime_error("Geen vensters meer"); });
    QCOMPARE(exitCode, 1);
    QVERIFY(Form1 == nullptr);
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
    const ShownDialog& box = recorder.dialogs().front();
    QCOMPARE(box.shot.title, QString("Application Error"));
    QCOMPARE(box.shot.message, QString("Geen vensters meer."));
    QCOMPARE(box.shot.buttonCaptions, QStringList{"OK"});
    QCOMPARE(box.extra, QStringList{kCritical});
}

// An exception thrown by a handler of a count field's change, once.
void StartupTest::escapedExceptionIsShownAndTheWindowWorksOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Out of memory") << "runtime_error"
                                   << "Out of memory"
                                   << "Out of memory.";
    QTest::newRow("std::bad_alloc") << "bad_alloc"
                                    << ""
                                    << "Out of memory.";
    QTest::newRow("ends in a full stop") << "runtime_error"
                                         << "Venster weg."
                                         << "Venster weg.";
    QTest::newRow("not a std::exception") << "other"
                                          << ""
                                          << "Unknown exception.";
}

void StartupTest::escapedExceptionIsShownAndTheWindowWorksOn() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalRecorder recorder(modalBoxIcon);
    bool thrown = false;
    connect(form.IndexAanEdit, &QLineEdit::textChanged, &form, [&] {
        if (thrown) return;
        thrown = true;
        throwKind(kind, message);
    });

    form.IndexAanEdit->end(false);
    QTest::keyClick(form.IndexAanEdit, Qt::Key_3);

    QVERIFY(thrown);
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
    const ShownDialog& box = recorder.dialogs().front();
    QCOMPARE(box.objectName, QString("DefaultErrorDisplay"));
    QCOMPARE(box.shot.title, QString("Berekening effectmaten"));
    QCOMPARE(box.shot.message, shown);
    QCOMPARE(box.shot.buttonCaptions, QStringList{"OK"});
    QCOMPARE(box.extra, QStringList{kCritical});
    // What the window's own handler had done before the throw stays.
    QCOMPARE(form.kruisTabel().IndexAan, 3);

    // The window works on.
    QTest::keyClick(form.IndexAanEdit, Qt::Key_4);
    form.IndexAfEdit->selectAll();
    QTest::keyClicks(form.IndexAfEdit, "66");
    QCOMPARE(form.IndexAanEdit->text(), QString("034"));
    QCOMPARE(totalTexts(form), (QStringList{"100", "0"}));
    QCOMPARE(resultTexts(form), expectedResults(makeKruisTabel(34, 66, 0, 0)));
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
}

// A failure other than a conversion failure inside the change handler's guarded block (here
// writing a total) is not the input message: the default error display shows it, over the
// window it belongs to, and Calc does not run; what was stored before stays.
void StartupTest::failureInsideTheGuardedBlockSkipsCalc() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    setCounts(form, {"1", "2", "3", "4"});
    const QStringList resultsBefore = resultTexts(form);
    QCOMPARE(resultsBefore, expectedResults(makeKruisTabel(1, 2, 3, 4)));
    ModalRecorder recorder([&form] {
        QWidget* box = QApplication::activeModalWidget();
        const bool belongs = box != nullptr && box->windowHandle() != nullptr &&
                             box->windowHandle()->transientParent() == form.windowHandle();
        return modalBoxIcon() << (belongs ? "over the window" : "on its own");
    });
    bool armed = true;
    connect(form.IndexTotaalEdit, &QLineEdit::textChanged, &form, [&armed] {
        if (!armed) return;
        armed = false;
        throw std::bad_alloc();
    });

    form.IndexAanEdit->setFocus();
    form.IndexAanEdit->end(false);
    QTest::keyClick(form.IndexAanEdit, Qt::Key_5);

    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
    const ShownDialog& box = recorder.dialogs().front();
    QCOMPARE(box.objectName, QString("DefaultErrorDisplay"));
    QCOMPARE(box.shot.message, QString("Out of memory."));
    QCOMPARE(box.extra, (QStringList{kCritical, "over the window"}));
    QCOMPARE(form.kruisTabel().IndexAan, 15);
    QCOMPARE(totalTexts(form), (QStringList{"17", "7"}));
    QCOMPARE(resultTexts(form), resultsBefore);
    // The box is gone, not hidden.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(qobject_cast<QMessageBox*>(widget) == nullptr);

    // The next change runs as usual.
    QTest::keyClick(form.IndexAanEdit, Qt::Key_Backspace);
    QCOMPARE(resultTexts(form), expectedResults(makeKruisTabel(1, 2, 3, 4)));
    QTest::keyClick(form.IndexAanEdit, Qt::Key_6);
    QCOMPARE(resultTexts(form), expectedResults(makeKruisTabel(16, 2, 3, 4)));
    QCOMPARE(recorder.dialogs().size(), std::size_t(1));
}

void StartupTest::displayCheck_data() {
    QTest::addColumn<QString>("display");  // "-" for unset
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("lacks");
    QTest::newRow("nothing set") << "-"
                                 << "-"
                                 << "-" << true;
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << true;
    QTest::newRow("X display") << ":0"
                               << "-"
                               << "-" << false;
    QTest::newRow("Wayland display") << "-"
                                     << "wayland-0"
                                     << "-" << false;
    QTest::newRow("platform chosen") << "-"
                                     << "-"
                                     << "offscreen" << false;
}

void StartupTest::displayCheck() {
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QFETCH(bool, lacks);
    ScopedEnv d("DISPLAY", display, display != "-");
    ScopedEnv w("WAYLAND_DISPLAY", wayland, wayland != "-");
    ScopedEnv p("QT_QPA_PLATFORM", platform, platform != "-");
    QCOMPARE(lacksGraphicalDesktop(), lacks);
}

void StartupTest::contextMenuIsDutch() {
    installDutchQtTranslations(*qApp);
    QLineEdit edit("12");
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().split(u'\t').first();
    QCOMPARE(texts, (QStringList{"&Ongedaan maken", "Opnie&uw", "Kni&ppen", "&Kopiëren", "P&lakken",
                                 "Verwijderen", "Alles selecteren"}));
}

int main(int argc, char** argv) {
    // The program's own application object, so that its guard is under test.
    GuardedApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
