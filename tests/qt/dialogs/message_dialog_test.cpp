// The Dutch message dialog as the user meets it: title, icon, message, buttons, keys, position.
#include "qt/dialogs/message_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>
#include <memory>

#include "qt/dialogs/application_window.h"
#include "qt/dialogs/screen_density.h"
#include "support/modal_watcher.h"

namespace {

constexpr ButtonSet kYesNo = mbYes | mbNo;
constexpr ButtonSet kYesNoCancel = mbYes | mbNo | mbCancel;
constexpr ButtonSet kOKCancel = mbOK | mbCancel;
constexpr ButtonSet kAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;
constexpr ButtonSet kAllThree = mbAll | mbNoToAll | mbYesToAll;
// Bits 11 to 15, just above the eleven button bits of 0x07FF; the two masks do not overlap and
// together fill 16 bits. Rows that add these bits expect the same dialog as without them.
constexpr ButtonSet kIgnoredBits = 0xF800;

// Builds without showing, so properties and geometry can be read with no event loop or answer, and
// the returned pointer owns the dialog. The default -1, -1 asks for centring on both axes, and an
// empty title leaves the choice to the type.
std::unique_ptr<QDialog> build(const QString& message, std::uint8_t type, ButtonSet buttons,
                               const QString& title = QString(), int x = -1, int y = -1) {
    return std::unique_ptr<QDialog>(
        BuildDutchMessageDialog(message, title, type, buttons, 0, x, y));
}

QList<QPushButton*> buttonsOf(QDialog& dialog) {
    QList<QPushButton*> buttons;
    // Keeps the left-to-right order of the watcher's list. The cast gives null for a button that
    // is not a QPushButton, and buttonRowGeometry uses the entries unchecked, so the row must
    // consist of push buttons.
    for (QAbstractButton* button : ModalWatcher::buttonsLeftToRight(&dialog)) {
        buttons.append(qobject_cast<QPushButton*>(button));
    }
    return buttons;
}

// The characters of the message label that are drawn underlined.
QString underlinedText(const QLabel& label) {
    // The label's text is parsed as HTML, because the underlining exists as markup and not as a
    // property of the label. A fragment is a run of equal formatting: "A&b&&c&d" yields A, b, &c
    // and d, of which b and d are underlined, giving "bd". Runs are joined without a separator.
    QTextDocument document;
    document.setHtml(label.text());
    QString underlined;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontUnderline()) underlined += it.fragment().text();
        }
    }
    return underlined;
}

QImage standardIconImage(QStyle::StandardPixmap icon) {
    // Converted to QImage so that the comparison is by pixels. The size has to equal that of the
    // icon in the dialog, or showsTitleAndIconOfType fails even when the right picture is shown.
    return QApplication::style()->standardIcon(icon).pixmap(32, 32).toImage();
}

// The full screen, including any area taken by panels, so the centring checks measure against its
// outer edges and not the available work area.
QRect screenGeometry() { return QGuiApplication::primaryScreen()->geometry(); }

QString describe(const QRect& frame, const QRect& screen) {
    return QStringLiteral("frame %1,%2 %3x%4 on screen %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(screen.width())
        .arg(screen.height());
}

}  // namespace

// Qt Test runs the private slots in order of declaration and repeats a test for each row of its
// _data slot. Some tests inspect a dialog from build, which is not shown; others call
// ShowDutchMessage, which blocks until the dialog ends. For the latter a ModalWatcher must get its
// answer beforehand; it then acts on the dialog and leaves a snapshot to compare. The application
// title is shared by the whole run, so tests whose rows depend on it set it themselves.
class DutchMessageDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The name that applicationTitle is expected to fall back on as long as no title has been
        // set.
        QCoreApplication::setApplicationName(QStringLiteral("effectmaten-dialog-test"));
        // Layout and position are checked on the dialog as built; rescaling has its own test.
        overrideScreenPixelsPerInch(96);
    }

    // Runs first: the title is still unset.
    void customTypeUsesApplicationTitle() {
        // Checks the fallback both directly and through a built dialog of the custom type, which
        // has no title of its own. This must come before the first setApplicationTitle in the run,
        // as nothing here takes a title back to unset.
        QCOMPARE(applicationTitle(), QStringLiteral("effectmaten-dialog-test"));
        QCOMPARE(build("x", mtCustom, mbOK)->windowTitle(),
                 QStringLiteral("effectmaten-dialog-test"));

        setApplicationTitle(QStringLiteral("Berekening effectmaten"));
        QCOMPARE(applicationTitle(), QStringLiteral("Berekening effectmaten"));
        ModalWatcher watcher;
        // The answer is laid down before the dialog opens, since ShowDutchMessage does not return
        // until someone ends it. Without it the test would hang on the next line.
        watcher.answerWithKeys(QKeySequence(Qt::Key_Return));
        ShowDutchMessage(QStringLiteral("Eigen melding"), mtCustom, mbOK, 0);
        QCOMPARE(watcher.snapshot().title, QStringLiteral("Berekening effectmaten"));
        QVERIFY(watcher.snapshot().icon.isNull());
    }

    void showsTitleAndIconOfType_data() {
        // Types are given as plain numbers, so the rows also pin the numeric value of each type:
        // renumbering the mt constants would not go unnoticed.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");  // a QStyle::StandardPixmap, or -1 for none
        QTest::newRow("warning") << 0 << "Waarschuwing" << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("error") << 1 << "Fout" << int(QStyle::SP_MessageBoxCritical);
        QTest::newRow("information") << 2 << "Informatie" << int(QStyle::SP_MessageBoxInformation);
        QTest::newRow("confirmation") << 3 << "Bevestiging" << int(QStyle::SP_MessageBoxQuestion);
        QTest::newRow("custom") << 4 << "Berekening effectmaten" << -1;
    }
    void showsTitleAndIconOfType() {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(int, icon);
        // The custom row expects this title. Setting it here lets the test run alone, without
        // customTypeUsesApplicationTitle before it.
        setApplicationTitle(QStringLiteral("Berekening effectmaten"));

        ModalWatcher watcher;
        watcher.answerWithKeys(QKeySequence(Qt::Key_Return));
        ShowDutchMessage(QStringLiteral("Foutieve invoer!"), std::uint8_t(type), mbOK, 0);

        QVERIFY(watcher.sawDialog());
        QCOMPARE(watcher.snapshot().title, title);
        if (icon < 0) {
            QVERIFY(watcher.snapshot().icon.isNull());
        } else {
            QCOMPARE(watcher.snapshot().icon, standardIconImage(QStyle::StandardPixmap(icon)));
        }
        // A second dialog, this time only built, to look at its children. For the custom type the
        // "Image" label must be absent altogether and not merely empty, while "Message" exists for
        // every type.
        auto dialog = build(QStringLiteral("Foutieve invoer!"), std::uint8_t(type), mbOK);
        QCOMPARE(dialog->findChild<QLabel*>("Image") != nullptr, icon >= 0);
        QVERIFY(dialog->findChild<QLabel*>("Message") != nullptr);
    }

    // The four icons must differ for the test above to tell the types apart.
    void typeIconsAreDistinct() {
        const QImage images[] = {standardIconImage(QStyle::SP_MessageBoxWarning),
                                 standardIconImage(QStyle::SP_MessageBoxCritical),
                                 standardIconImage(QStyle::SP_MessageBoxInformation),
                                 standardIconImage(QStyle::SP_MessageBoxQuestion)};
        // Compares each picture with the ones after it, 3 + 2 + 1 = 6 pairs, after checking that
        // the style supplies it at all.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!images[i].isNull());
            for (int j = i + 1; j < 4; ++j) QVERIFY(images[i] != images[j]);
        }
    }

    // A dialog-style window: the window system gets no picture for its title bar, although the
    // application has an icon that other windows show.
    void titleBarHasNoIcon_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("error") << 1;
        QTest::newRow("custom") << 4;
    }
    void titleBarHasNoIcon() {
        QFETCH(int, type);
        // The application gets a real icon first, because a window without one falls back to it.
        // With no application icon the checks below would pass for a dialog that does nothing
        // about its title bar.
        QPixmap applicationPicture(32, 32);
        applicationPicture.fill(Qt::darkGreen);
        QApplication::setWindowIcon(QIcon(applicationPicture));
        auto dialog = build(QStringLiteral("Foutieve invoer!"), std::uint8_t(type), mbOK);
        dialog->winId();  // creates the window as the window system will see it
        // windowHandle is null until the native window exists, hence the winId call before it.
        // QWindow::icon also falls back to the application's icon, so the loop asks for actual
        // pixmaps at several sizes.
        QWindow* window = dialog->windowHandle();
        QVERIFY(window != nullptr);
        for (const int size : {16, 32, 48, 64, 128})
            QVERIFY2(window->icon().pixmap(size, size).isNull(), qPrintable(QString::number(size)));
        // The counter-check: a plain widget does pick up the green picture, so the empty pixmaps
        // above come from the dialog and not from icons failing to work on this platform.
        QWidget other;
        other.winId();
        QVERIFY(!other.windowHandle()->icon().pixmap(32, 32).isNull());
        // Takes the application icon away again, so that later tests start without it.
        QApplication::setWindowIcon(QIcon());
    }

    void builtDialogTitle_data() {
        // The builder's own titles are English, whereas showsTitleAndIconOfType finds Dutch ones
        // on a dialog of ShowDutchMessage: type 1 gives "Error" here and "Fout" there. A given
        // title wins over the type's title, also for the custom type.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("warning, no title") << "" << 0 << "Warning";
        QTest::newRow("error, no title") << "" << 1 << "Error";
        QTest::newRow("information, no title") << "" << 2 << "Information";
        QTest::newRow("confirmation, no title") << "" << 3 << "Confirm";
        QTest::newRow("custom, no title") << "" << 4 << "Berekening effectmaten";
        QTest::newRow("error, own title") << "Let op" << 1 << "Let op";
        QTest::newRow("warning, own title") << "Let op" << 0 << "Let op";
        QTest::newRow("custom, own title") << "Let op" << 4 << "Let op";
    }
    void builtDialogTitle() {
        QFETCH(QString, title);
        QFETCH(int, type);
        QFETCH(QString, expected);
        setApplicationTitle(QStringLiteral("Berekening effectmaten"));
        QCOMPARE(build("x", std::uint8_t(type), mbOK, title)->windowTitle(), expected);
    }

    void buttonRow_data() {
        // These rows serve buttonRowGeometry too, which reads just the buttons column. Names and
        // captions are listed from left to right, and none marks a row without a default or cancel
        // button.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("cancelButton");

        const QString none;
        QTest::newRow("OK, the error dialog")
            << int(mbOK) << QStringList{"OK"} << QStringList{"OK"} << "OK"
            << "OK";
        QTest::newRow("Yes No") << int(kYesNo) << QStringList{"Yes", "No"}
                                << QStringList{"&Ja", "&Nee"} << "Yes"
                                << "No";
        QTest::newRow("Yes No Cancel") << int(kYesNoCancel) << QStringList{"Yes", "No", "Cancel"}
                                       << QStringList{"&Ja", "&Nee", "&Annuleer"} << "Yes"
                                       << "Cancel";
        QTest::newRow("OK Cancel") << int(kOKCancel) << QStringList{"OK", "Cancel"}
                                   << QStringList{"OK", "&Annuleer"} << "OK"
                                   << "Cancel";
        QTest::newRow("Abort Retry Ignore")
            << int(kAbortRetryIgnore) << QStringList{"Abort", "Retry", "Ignore"}
            << QStringList{"Af&breken", "&Opnieuw", "Over&slaan"} << "Retry" << none;
        // The three captions are identical, so these buttons can be told apart by object name
        // alone. None of them becomes the default or cancel button.
        QTest::newRow("All NoToAll YesToAll")
            << int(kAllThree) << QStringList{"All", "NoToAll", "YesToAll"}
            << QStringList{"A&lle(n)", "A&lle(n)", "A&lle(n)"} << none << none;
        // The order on screen is fixed by the dialog and not by the order in the expression: Retry
        // is written first here, yet Cancel stands left of it.
        QTest::newRow("Retry Cancel") << int(mbRetry | mbCancel) << QStringList{"Cancel", "Retry"}
                                      << QStringList{"&Annuleer", "&Opnieuw"} << "Retry"
                                      << "Cancel";
        // This row and the next two pin the priorities. The default button is OK, else Yes, else
        // Retry; the cancel button is Cancel, else No, else OK. Yes with OK therefore makes OK
        // both at once, and Yes with Retry has no cancel button.
        QTest::newRow("OK beats Yes as default")
            << int(mbYes | mbOK) << QStringList{"Yes", "OK"} << QStringList{"&Ja", "OK"} << "OK"
            << "OK";
        QTest::newRow("Yes beats Retry as default")
            << int(mbYes | mbRetry) << QStringList{"Yes", "Retry"} << QStringList{"&Ja", "&Opnieuw"}
            << "Yes" << none;
        QTest::newRow("No beats OK as cancel")
            << int(mbNo | mbOK) << QStringList{"No", "OK"} << QStringList{"&Nee", "OK"} << "OK"
            << "No";
        QTest::newRow("Help alone")
            << int(mbHelp) << QStringList{"Help"} << QStringList{"&Help"} << none << none;
        // 0x07FF has bits 0 to 10 set, one for each of the eleven buttons, so this row fixes the
        // complete left-to-right order.
        QTest::newRow("all eleven")
            << 0x07FF << QStringList{"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                                     "Ignore", "All", "NoToAll", "YesToAll", "Help"}
            << QStringList{"&Ja",       "&Nee",     "OK",         "&Annuleer",
                           "Af&breken", "&Opnieuw", "Over&slaan", "A&lle(n)",
                           "A&lle(n)",  "A&lle(n)", "&Help"}
            << "OK"
            << "Cancel";
        QTest::newRow("empty") << 0 << QStringList{} << QStringList{} << none << none;
        QTest::newRow("bits 11 to 15 alone")
            << int(kIgnoredBits) << QStringList{} << QStringList{} << none << none;
        QTest::newRow("bits 11 to 15 with Yes No")
            << int(kIgnoredBits | kYesNo) << QStringList{"Yes", "No"} << QStringList{"&Ja", "&Nee"}
            << "Yes"
            << "No";
    }
    // Which buttons, in what order and with which roles, as seen once the dialog is up.
    void buttonRow() {
        QFETCH(int, buttons);
        QFETCH(QStringList, names);
        QFETCH(QStringList, captions);
        QFETCH(QString, defaultButton);
        QFETCH(QString, cancelButton);

        ModalWatcher watcher;
        // Closing the window works for every row, also for those without buttons, and gives
        // mrCancel whatever buttons there are. That is why one expected result at the end suits
        // the whole table.
        watcher.answerByClosingWindow();
        const int result =
            ShowDutchMessage(QStringLiteral("Doorgaan?"), mtConfirmation, ButtonSet(buttons), 0);

        QVERIFY(watcher.sawDialog());
        const ModalDialogSnapshot& shot = watcher.snapshot();
        QCOMPARE(shot.buttonNames, names);
        QCOMPARE(shot.buttonCaptions, captions);
        QCOMPARE(shot.defaultButton, defaultButton);
        QCOMPARE(shot.cancelButton, cancelButton);
        // Focus starts on the leftmost button, which need not be the default one: with Retry and
        // Cancel, Cancel has the focus while Retry is the default.
        QCOMPARE(shot.focusedButton, names.isEmpty() ? QString() : names.first());
        QCOMPARE(result, int(mrCancel));
    }

    // One centred row of equal buttons below the message, each wide enough for its caption.
    void buttonRowGeometry_data() { buttonRow_data(); }
    void buttonRowGeometry() {
        QFETCH(int, buttons);
        auto dialog = build(QStringLiteral("Doorgaan?"), mtConfirmation, ButtonSet(buttons));
        const QList<QPushButton*> row = buttonsOf(*dialog);
        // Rows without buttons have no first or last button to measure.
        if (row.isEmpty()) return;

        const QRect message = dialog->findChild<QLabel*>("Message")->geometry();
        // The dialog has not been shown, so its layout must already be final when it comes from
        // the builder. Captions are measured without the ampersand, which marks the accelerator
        // and is not drawn; the strict comparison demands some room besides the text.
        for (QPushButton* button : row) {
            QCOMPARE(button->size(), row.first()->size());
            QCOMPARE(button->y(), row.first()->y());
            QVERIFY(button->y() > message.bottom());
            QVERIFY(dialog->rect().contains(button->geometry()));
            const QString shown = QString(button->text()).remove(u'&');
            QVERIFY2(button->fontMetrics().horizontalAdvance(shown) < button->width(),
                     qPrintable(button->text()));
        }
        for (qsizetype i = 1; i < row.size(); ++i)
            QVERIFY(row[i]->x() > row[i - 1]->geometry().right());
        const int leftGap = row.first()->x();
        // QRect::right is the last column inside the rectangle, so the dialog's own last column is
        // width - 1. In a dialog 200 wide, a row from 10 to 189 has gaps of 10 and 199 - 189 = 10.
        // One pixel of difference is allowed for an odd remainder.
        const int rightGap = dialog->width() - 1 - row.last()->geometry().right();
        QVERIFY2(qAbs(leftGap - rightGap) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(leftGap).arg(rightGap)));
    }

    void keyboardAndClosing_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QKeySequence>("keys");  // empty: close the window instead
        // Results are written as numbers to pin their values: OK 1, Cancel 2, Abort 3, Retry 4,
        // Ignore 5, Yes 6, No 7, All 8, NoToAll 9, YesToAll 10. A row that stays open expects 2,
        // because the watcher then closes the window.
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stayedOpen");  // the keys left it open; the watcher closed it

        const QKeySequence close;
        QTest::newRow("OK: Enter") << int(mbOK) << QKeySequence("Return") << 1 << false;
        QTest::newRow("OK: Esc") << int(mbOK) << QKeySequence("Esc") << 1 << false;
        QTest::newRow("OK: Space") << int(mbOK) << QKeySequence("Space") << 1 << false;
        // Differs from Esc on the same dialog: Esc presses the cancel button, here OK, and gives
        // 1, while closing the window bypasses the buttons and gives 2.
        QTest::newRow("OK: close") << int(mbOK) << close << 2 << false;
        QTest::newRow("Yes No: Enter") << int(kYesNo) << QKeySequence("Return") << 6 << false;
        QTest::newRow("Yes No: Tab Enter")
            << int(kYesNo) << QKeySequence("Tab, Return") << 7 << false;
        QTest::newRow("Yes No: Esc") << int(kYesNo) << QKeySequence("Esc") << 7 << false;
        QTest::newRow("Yes No: close") << int(kYesNo) << close << 2 << false;
        QTest::newRow("Yes No Cancel: Esc")
            << int(kYesNoCancel) << QKeySequence("Esc") << 2 << false;
        QTest::newRow("OK Cancel: Enter") << int(kOKCancel) << QKeySequence("Return") << 1 << false;
        QTest::newRow("OK Cancel: Esc") << int(kOKCancel) << QKeySequence("Esc") << 2 << false;
        // Enter presses the focused button and not the default one: focus is on Abort, so the
        // result is 3, although Retry is the default. Each Tab in the following rows moves one
        // button to the right.
        QTest::newRow("Abort Retry Ignore: Enter")
            << int(kAbortRetryIgnore) << QKeySequence("Return") << 3 << false;
        QTest::newRow("Abort Retry Ignore: Tab Enter")
            << int(kAbortRetryIgnore) << QKeySequence("Tab, Return") << 4 << false;
        QTest::newRow("Abort Retry Ignore: Tab Tab Enter")
            << int(kAbortRetryIgnore) << QKeySequence("Tab, Tab, Return") << 5 << false;
        // With no cancel button Esc has nothing to press. The 2 comes from the watcher closing the
        // window, and the last column separates this from a real Cancel, which gives 2 as well.
        QTest::newRow("Abort Retry Ignore: Esc does nothing")
            << int(kAbortRetryIgnore) << QKeySequence("Esc") << 2 << true;
        QTest::newRow("Abort Retry Ignore: close") << int(kAbortRetryIgnore) << close << 2 << false;
        QTest::newRow("Alle: Enter") << int(kAllThree) << QKeySequence("Return") << 8 << false;
        QTest::newRow("Alle: Tab Enter")
            << int(kAllThree) << QKeySequence("Tab, Return") << 9 << false;
        QTest::newRow("Alle: Tab Tab Enter")
            << int(kAllThree) << QKeySequence("Tab, Tab, Return") << 10 << false;
        QTest::newRow("empty: Enter does nothing") << 0 << QKeySequence("Return") << 2 << true;
        QTest::newRow("empty: Esc does nothing") << 0 << QKeySequence("Esc") << 2 << true;
        QTest::newRow("empty: close") << 0 << close << 2 << false;
        QTest::newRow("ignored bits: Esc")
            << int(kIgnoredBits | kYesNo) << QKeySequence("Esc") << 7 << false;
        QTest::newRow("Help OK: Enter on OK")
            << int(mbOK | mbHelp) << QKeySequence("Return") << 1 << false;
        QTest::newRow("Help OK: Esc") << int(mbOK | mbHelp) << QKeySequence("Esc") << 1 << false;
        // Enter does press Help, but that button has no result and leaves the dialog open.
        QTest::newRow("Help alone: Enter does not close")
            << int(mbHelp) << QKeySequence("Return") << 2 << true;
        QTest::newRow("Help alone: Esc does nothing")
            << int(mbHelp) << QKeySequence("Esc") << 2 << true;
        QTest::newRow("Help alone: close") << int(mbHelp) << close << 2 << false;
    }
    void keyboardAndClosing() { answerAndCheck(); }

    void accelerators_data() {
        // Has the same columns as keyboardAndClosing_data, as answerAndCheck fetches them by name.
        // The letter after the ampersand must work both bare and with Alt, so "Af&breken" answers
        // to B and not to A.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stayedOpen");

        QTest::newRow("J") << int(kYesNo) << QKeySequence("J") << 6 << false;
        QTest::newRow("Alt+J") << int(kYesNo) << QKeySequence("Alt+J") << 6 << false;
        QTest::newRow("N") << int(kYesNo) << QKeySequence("N") << 7 << false;
        QTest::newRow("Alt+N") << int(kYesNo) << QKeySequence("Alt+N") << 7 << false;
        QTest::newRow("A for Annuleer") << int(kYesNoCancel) << QKeySequence("A") << 2 << false;
        QTest::newRow("Alt+A for Annuleer")
            << int(kYesNoCancel) << QKeySequence("Alt+A") << 2 << false;
        QTest::newRow("B") << int(kAbortRetryIgnore) << QKeySequence("B") << 3 << false;
        QTest::newRow("Alt+B") << int(kAbortRetryIgnore) << QKeySequence("Alt+B") << 3 << false;
        QTest::newRow("O") << int(kAbortRetryIgnore) << QKeySequence("O") << 4 << false;
        QTest::newRow("Alt+O") << int(kAbortRetryIgnore) << QKeySequence("Alt+O") << 4 << false;
        QTest::newRow("S") << int(kAbortRetryIgnore) << QKeySequence("S") << 5 << false;
        QTest::newRow("Alt+S") << int(kAbortRetryIgnore) << QKeySequence("Alt+S") << 5 << false;
        // All three captions claim L. Qt treats a shortcut shared by several widgets as ambiguous
        // and by default does not click any, so these rows require the leftmost one to be pressed:
        // 8 with All present, 9 when the row starts with NoToAll.
        QTest::newRow("L: first Alle") << int(kAllThree) << QKeySequence("L") << 8 << false;
        QTest::newRow("Alt+L: first Alle") << int(kAllThree) << QKeySequence("Alt+L") << 8 << false;
        QTest::newRow("L: first of two Alle")
            << int(mbNoToAll | mbYesToAll) << QKeySequence("L") << 9 << false;
        QTest::newRow("Alt+L: first of two Alle")
            << int(mbNoToAll | mbYesToAll) << QKeySequence("Alt+L") << 9 << false;
        QTest::newRow("Alt+L: a single Alle")
            << int(mbYesToAll) << QKeySequence("Alt+L") << 10 << false;
        // Tab moves the focus to No first; J must still press Yes, whichever button has the focus.
        QTest::newRow("focus elsewhere: J") << int(kYesNo) << QKeySequence("Tab, J") << 6 << false;
        QTest::newRow("old Y does nothing") << int(kYesNo) << QKeySequence("Y") << 2 << true;
        QTest::newRow("old Alt+Y does nothing")
            << int(kYesNo) << QKeySequence("Alt+Y") << 2 << true;
        QTest::newRow("old A of Abort does nothing")
            << int(kAbortRetryIgnore) << QKeySequence("A") << 2 << true;
        // The caption "OK" has no ampersand, so O is free here, whereas in the Abort Retry Ignore
        // dialog the same key presses Opnieuw.
        QTest::newRow("OK has no accelerator") << int(kOKCancel) << QKeySequence("O") << 2 << true;
        QTest::newRow("Ctrl+J does nothing") << int(kYesNo) << QKeySequence("Ctrl+J") << 2 << true;
        QTest::newRow("H presses Help, which stays")
            << int(mbOK | mbHelp) << QKeySequence("H") << 2 << true;
    }
    void accelerators() { answerAndCheck(); }

    void clickReturnsModalResult_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // Buttons are looked up by object name, since the three Alle captions could not be
        // distinguished by their text.
        QTest::newRow("Ja") << int(kYesNoCancel) << "Yes" << 6;
        QTest::newRow("Nee") << int(kYesNoCancel) << "No" << 7;
        QTest::newRow("OK") << int(kOKCancel) << "OK" << 1;
        QTest::newRow("Annuleer") << int(kOKCancel) << "Cancel" << 2;
        QTest::newRow("Afbreken") << int(kAbortRetryIgnore) << "Abort" << 3;
        QTest::newRow("Opnieuw") << int(kAbortRetryIgnore) << "Retry" << 4;
        QTest::newRow("Overslaan") << int(kAbortRetryIgnore) << "Ignore" << 5;
        QTest::newRow("first Alle") << int(kAllThree) << "All" << 8;
        QTest::newRow("second Alle") << int(kAllThree) << "NoToAll" << 9;
        QTest::newRow("third Alle") << int(kAllThree) << "YesToAll" << 10;
    }
    void clickReturnsModalResult() {
        QFETCH(int, buttons);
        QFETCH(QString, button);
        QFETCH(int, result);
        ModalWatcher watcher;
        watcher.answerWithButton(button);
        QCOMPARE(ShowDutchMessage(QStringLiteral("Kies"), mtConfirmation, ButtonSet(buttons), 0),
                 result);
        // Shows that the click itself ended the dialog. For Annuleer the result alone would not
        // prove it, as a window closed by the watcher also returns 2.
        QVERIFY(!watcher.stayedOpen());
    }

    void helpButtonKeepsDialogOpen() {
        bool openAfterHelp = false;
        ModalWatcher watcher;
        // Runs while ShowDutchMessage is blocking, hence the variable captured by reference.
        // Events are processed after the click on Help so that a close it might have caused takes
        // effect before visibility is read. The click on OK must come last, as it ends the dialog.
        watcher.answerWith([&](QWidget* dialog) {
            QTest::mouseClick(ModalWatcher::findButton(dialog, "Help"), Qt::LeftButton);
            QCoreApplication::processEvents();
            openAfterHelp = dialog->isVisible();
            QTest::mouseClick(ModalWatcher::findButton(dialog, "OK"), Qt::LeftButton);
        });
        const int result =
            ShowDutchMessage(QStringLiteral("Hulp?"), mtInformation, mbOK | mbHelp, 0);
        QVERIFY(watcher.sawDialog());
        QVERIFY(openAfterHelp);
        QCOMPARE(result, int(mrOk));
    }

    void messageShownAsGiven_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("the error message") << "Foutieve invoer!"
                                           << "Foutieve invoer!"
                                           << "";
        // The message holds the English names of buttons; they must come through untranslated,
        // while the buttons themselves are Dutch.
        QTest::newRow("search texts stay in the message")
            << "Yes, No, Cancel, None, Abort, Retry, Ignore, All"
            << "Yes, No, Cancel, None, Abort, Retry, Ignore, All"
            << "";
        QTest::newRow("&& shows one &") << "Opslaan && sluiten"
                                        << "Opslaan & sluiten"
                                        << "";
        QTest::newRow("&x underlines x") << "&Yes"
                                         << "Yes"
                                         << "Y";
        // Read from the left: &b underlines b, && becomes one plain &, and &d underlines d.
        QTest::newRow("mixed") << "A&b&&c&d"
                               << "Ab&cd"
                               << "bd";
        // Tags appear literally instead of making text bold. In "&lt;" the ampersand is an
        // accelerator mark and not the start of an entity, so "lt;" remains with its l underlined.
        QTest::newRow("markup is text") << "<b>niet vet</b> &lt;"
                                        << "<b>niet vet</b> lt;"
                                        << "l";
        // There is no character after it to underline, so the ampersand itself is kept.
        QTest::newRow("trailing & stays") << "eindigt op &"
                                          << "eindigt op &"
                                          << "";
        // Line breaks and double spaces would collapse in ordinary HTML, so these rows check that
        // the label's markup preserves them.
        QTest::newRow("line breaks") << "regel 1\nregel 2"
                                     << "regel 1\nregel 2"
                                     << "";
        QTest::newRow("two spaces") << "twee  spaties"
                                    << "twee  spaties"
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void messageShownAsGiven() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, underlined);

        ModalWatcher watcher;
        // With Yes and No, Esc presses No and ends the dialog; the result does not matter here,
        // only the snapshot.
        watcher.answerWithKeys(QKeySequence(Qt::Key_Escape));
        ShowDutchMessage(message, mtError, kYesNo, 0);
        QCOMPARE(watcher.snapshot().message, shown);
        QCOMPARE(watcher.snapshot().buttonCaptions, QStringList({"&Ja", "&Nee"}));

        auto dialog = build(message, mtError, kYesNo);
        const auto* label = dialog->findChild<QLabel*>("Message");
        QCOMPARE(underlinedText(*label), underlined);
        // Screen readers get the words, not the markup.
        QCOMPARE(dialog->accessibleDescription(), shown);
        QCOMPARE(label->accessibleName(), shown);
    }

    void longMessageWrapsAtHalfTheScreen() {
        QString message;
        // 60 times 17 characters makes 1020, far too much for one line; the space at the end is
        // trimmed off before building.
        for (int i = 0; i < 60; ++i) message += QStringLiteral("Foutieve invoer! ");
        auto dialog = build(message.trimmed(), mtError, mbOK);
        const auto* label = dialog->findChild<QLabel*>("Message");
        QVERIFY(label->width() <= screenGeometry().width() / 2);
        // At least three lines high proves that the text wrapped. The next check asks the label
        // what height it needs at its final width, so that no last line is cut off.
        QVERIFY(label->height() >= 3 * label->fontMetrics().height());
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QVERIFY(dialog->width() < screenGeometry().width());
    }

    void position_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("centredLeft");
        QTest::addColumn<bool>("centredTop");
        // Zero is an ordinary coordinate and any negative number means centred, for each axis
        // separately: -5, 20 centres horizontally and keeps the top at 20.
        QTest::newRow("top-left corner") << 0 << 0 << false << false;
        QTest::newRow("centred") << -1 << -1 << true << true;
        QTest::newRow("any negative x") << -5 << 20 << true << false;
        QTest::newRow("any negative y") << 37 << -1000 << false << true;
        QTest::newRow("both given") << 150 << 90 << false << false;
        QTest::newRow("left edge only") << 0 << -1 << false << true;
    }
    void position() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, centredLeft);
        QFETCH(bool, centredTop);

        ModalWatcher watcher;
        watcher.answerWithKeys(QKeySequence(Qt::Key_Return));
        ShowDutchMessageAt(QStringLiteral("Foutieve invoer!"), mtError, mbOK, 0, x, y);
        QVERIFY(watcher.sawDialog());
        // The frame includes the window's border and title bar, so it is the outer corner that
        // must land on x, y and the outer rectangle that must be centred.
        const QRect frame = watcher.snapshot().frameGeometry;
        const QRect screen = screenGeometry();

        if (centredLeft) {
            const int leftGap = frame.left() - screen.left();
            // Both right edges are inclusive, so no correction is needed: on a screen from 0 to
            // 799, a frame from 249 to 549 has gaps of 249 and 250. The frame is 301 wide, and the
            // odd pixel has to go to one side.
            const int rightGap = screen.right() - frame.right();
            QVERIFY2(qAbs(leftGap - rightGap) <= 1, qPrintable(describe(frame, screen)));
        } else {
            QCOMPARE(frame.left(), x);
        }
        if (centredTop) {
            const int topGap = frame.top() - screen.top();
            const int bottomGap = screen.bottom() - frame.bottom();
            QVERIFY2(qAbs(topGap - bottomGap) <= 1, qPrintable(describe(frame, screen)));
        } else {
            QCOMPARE(frame.top(), y);
        }
    }

  private:
    // Shows a dialog with the row's buttons, answers it with the row's keys (or closes the
    // window when there are none) and checks what it returned.
    void answerAndCheck() {
        // QFETCH reads the row of the test now running, so it works in this helper too, provided
        // both _data slots define these four columns with the same types.
        QFETCH(int, buttons);
        QFETCH(QKeySequence, keys);
        QFETCH(int, result);
        QFETCH(bool, stayedOpen);

        ModalWatcher watcher;
        if (keys.isEmpty()) {
            watcher.answerByClosingWindow();
        } else {
            watcher.answerWithKeys(keys);
        }
        const int actual =
            ShowDutchMessage(QStringLiteral("Doorgaan?"), mtConfirmation, ButtonSet(buttons), 0);
        QVERIFY(watcher.sawDialog());
        // Checked before the result, because a 2 can mean either that the keys cancelled the
        // dialog or that they did nothing and the watcher closed it.
        QCOMPARE(watcher.stayedOpen(), stayedOpen);
        QCOMPARE(actual, result);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the test class. The
// generated moc code is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(DutchMessageDialogTest)
#include "message_dialog_test.moc"
