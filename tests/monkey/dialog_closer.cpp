// Answering modal dialogs from inside their own event loops.
#include "dialog_closer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>

#include "support/modal_watcher.h"

// Closes modal dialogs while a test runs and notes what was wrong with them. An event filter on
// the application sees a dialog being shown and queues an answer, which checks its texts, runs the
// optional whileShown_ check and presses Enter or Esc. A timer ticking every 250 ms closes modal
// windows that this path leaves open. Both paths add to problems_, which the caller collects with
// takeProblems. The application object must exist before this one is built.
DialogCloser::DialogCloser() {
    qApp->installEventFilter(this);
    straggler_.setInterval(250);
    connect(&straggler_, &QTimer::timeout, this, &DialogCloser::closeStragglers);
    straggler_.start();
}

DialogCloser::~DialogCloser() { qApp->removeEventFilter(this); }

// Leaves the list empty, so a problem is handed out once.
QStringList DialogCloser::takeProblems() { return std::exchange(problems_, {}); }

bool DialogCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow() && dialog->isModal()) {
            // Queued, so that it runs in the dialog's own loop once exec() has started it.
            QMetaObject::invokeMethod(
                this, [this, guarded = QPointer<QDialog>(dialog)] { answer(guarded); },
                Qt::QueuedConnection);
        }
    }
    // The base class returns false, so the dialog still receives its event.
    return QObject::eventFilter(watched, event);
}

void DialogCloser::answer(const QPointer<QDialog>& dialog) {
    // The dialog may have closed or been destroyed between the queuing and this call.
    if (dialog.isNull() || !dialog->isVisible()) return;
    // Taken before the key press, because the title is still needed afterwards, when the dialog
    // may no longer exist.
    const ModalDialogSnapshot shot = ModalWatcher::takeSnapshot(dialog);
    if (dialog->objectName() == QLatin1String("DefaultErrorDisplay")) {
        problems_ << QStringLiteral(
                         "an exception escaped a handler: the default error display "
                         "came up, titled \"%1\", saying \"%2\"")
                         .arg(shot.title, shot.message);
    } else if (shot.title != QLatin1String("Fout") ||
               shot.message != QLatin1String("Foutieve invoer!") ||
               shot.buttonCaptions != QStringList{QStringLiteral("OK")}) {
        problems_ << QStringLiteral(
                         "a dialog other than the input message: %1, title \"%2\", "
                         "text \"%3\", buttons %4")
                         .arg(QString::fromLatin1(dialog->metaObject()->className()), shot.title,
                              shot.message, shot.buttonCaptions.join(u'|'));
    }
    if (whileShown_) {
        const QString wrong = whileShown_();
        if (!wrong.isEmpty()) problems_ << QStringLiteral("while the dialog was up: ") + wrong;
    }

    // Enter presses the focused OK; Esc presses the cancel button, which is OK as well.
    const bool withEnter = (closed_ % 2) == 0;
    QWidget* focused = dialog->focusWidget();
    QTest::keyClick(focused != nullptr ? focused : dialog.data(),
                    withEnter ? Qt::Key_Return : Qt::Key_Escape);
    // Counts failed attempts too, so the keys alternate strictly: Enter at 0, Esc at 1, Enter at
    // 2.
    ++closed_;
    if (!dialog.isNull() && dialog->isVisible()) {
        problems_ << QStringLiteral("%1 did not close the dialog \"%2\"")
                         .arg(withEnter ? QStringLiteral("Enter") : QStringLiteral("Esc"),
                              shot.title);
        // Ends the dialog's loop by force, so the test can go on; neither key's counter is raised.
        dialog->done(QDialog::Rejected);
    } else {
        ++(withEnter ? closedWithEnter_ : closedWithEsc_);
    }
}

// A window first met at one tick is reported and closed at the next if it is still up.
void DialogCloser::closeStragglers() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // The queued answer of a dialog that just showed may still be waiting; give it one more tick.
    if (seenLastTick_ != modal) {
        seenLastTick_ = modal;
        return;
    }
    problems_ << QStringLiteral("a modal %1 \"%2\" stayed open without an answer")
                     .arg(modal->metaObject()->className(), modal->windowTitle());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
    } else {
        modal->close();
    }
}
