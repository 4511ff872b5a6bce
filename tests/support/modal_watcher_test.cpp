// The modal dialog watcher against Qt's own dialogs: what it records and when it answers.
#include "support/modal_watcher.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Each test sets up a ModalWatcher and its answer before calling exec(), because exec() blocks in
// a nested event loop until the dialog closes, so the answer has to come from inside that loop.
// The checks afterwards compare the code exec() returned with what the watcher recorded. Between
// them the tests cover an answer by key, by button name and by closing the window, a dialog that
// its answer leaves open, and a watcher whose time ran out.
class ModalWatcherTest : public QObject {
    Q_OBJECT

  private slots:
    // The shape of the box that shows errors escaping the program's handlers.
    void recordsMessageBoxAndAnswersIt() {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Berekening effectmaten"),
                        QStringLiteral("Onvoldoende geheugen."), QMessageBox::Ok);
        ModalWatcher watcher;
        watcher.answerWithKeys(QKeySequence(Qt::Key_Escape));
        const int result = box.exec();

        QVERIFY(watcher.sawDialog());
        QVERIFY(!watcher.stayedOpen());
        // Ok is the box's only button, so QMessageBox also takes it as the escape button and
        // Escape returns Ok.
        QCOMPARE(result, int(QMessageBox::Ok));
        const ModalDialogSnapshot& shot = watcher.snapshot();
        QCOMPARE(shot.title, QStringLiteral("Berekening effectmaten"));
        QCOMPARE(shot.message, QStringLiteral("Onvoldoende geheugen."));
        QCOMPARE(shot.buttonCaptions.size(), 1);
        QCOMPARE(shot.defaultButton, shot.buttonCaptions.first());
        QCOMPARE(shot.focusedButton, shot.buttonCaptions.first());
        QVERIFY(!shot.icon.isNull());
    }

    void recordsButtonsLeftToRightAndClicksByName() {
        QDialog dialog;
        // The right button is created first, so creation order would give Right, Left; only
        // sorting by position (x 10 before 120) gives the expected lists.
        auto* right = new QPushButton(QStringLiteral("&Rechts"), &dialog);
        auto* left = new QPushButton(QStringLiteral("&Links"), &dialog);
        right->setObjectName(QStringLiteral("Right"));
        left->setObjectName(QStringLiteral("Left"));
        right->setGeometry(120, 10, 80, 24);
        left->setGeometry(10, 10, 80, 24);
        QObject::connect(left, &QPushButton::clicked, &dialog, [&] { dialog.done(41); });
        // Separate codes show which button was clicked: 42 for Right, 41 for Left.
        QObject::connect(right, &QPushButton::clicked, &dialog, [&] { dialog.done(42); });

        ModalWatcher watcher;
        watcher.answerWithButton(QStringLiteral("Right"));
        const int result = dialog.exec();

        QCOMPARE(result, 42);
        QCOMPARE(watcher.snapshot().buttonNames, QStringList({"Left", "Right"}));
        QCOMPARE(watcher.snapshot().buttonCaptions, QStringList({"&Links", "&Rechts"}));
    }

    void closesDialogTheAnswerLeftOpen() {
        QDialog dialog;
        // Nothing is connected to this button, so clicking it cannot end exec(); the watcher has
        // to close the dialog, which gives Rejected.
        auto* inert = new QPushButton(QStringLiteral("Niets"), &dialog);
        inert->setObjectName(QStringLiteral("Inert"));

        ModalWatcher watcher;
        watcher.answerWithButton(QStringLiteral("Inert"));
        const int result = dialog.exec();

        QVERIFY(watcher.sawDialog());
        QVERIFY(watcher.stayedOpen());
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // A watcher that found nothing in time must not answer a dialog that opens later.
    void givesUpAfterTimeout() {
        ModalWatcher stale(50);
        stale.answerWithButton(QStringLiteral("Stale"));
        // The wait of 200 outlasts the limit of 50 and keeps events running meanwhile.
        QTest::qWait(200);
        QVERIFY(!stale.sawDialog());

        QDialog dialog;
        auto* staleButton = new QPushButton(QStringLiteral("Stale"), &dialog);
        staleButton->setObjectName(QStringLiteral("Stale"));
        // A late click by the stale watcher would return 7 instead of Rejected.
        QObject::connect(staleButton, &QPushButton::clicked, &dialog, [&] { dialog.done(7); });
        ModalWatcher fresh;
        fresh.answerByClosingWindow();
        const int result = dialog.exec();

        QVERIFY(!stale.sawDialog());
        QVERIFY(fresh.sawDialog());
        QCOMPARE(result, int(QDialog::Rejected));
    }
};

QTEST_MAIN(ModalWatcherTest)
#include "modal_watcher_test.moc"
