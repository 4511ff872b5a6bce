// Answering modal dialogs from inside their own event loops.
#include "dialog_closer.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>

#include "support/modal_watcher.h"

// Judges and answers each dialog handed to answer(), and sweeps up on a 250 ms timer whatever
// modal window stays open. The timer works while the code that opened a dialog is blocked, because
// the dialog's nested event loop still delivers timeouts. Both paths append to problems_, which
// takeProblems() hands over and empties in one step, so a problem is reported once.
DialogCloser::DialogCloser() {
    straggler_.setInterval(250);
    connect(&straggler_, &QTimer::timeout, this, &DialogCloser::closeStragglers);
    straggler_.start();
}

DialogCloser::~DialogCloser() = default;

QStringList DialogCloser::takeProblems() { return std::exchange(problems_, {}); }

void DialogCloser::answer(QDialog& dialog) {
    // Taken before a key is sent, as the title is still needed for the report after the closing
    // attempt.
    const ModalDialogSnapshot shot = ModalWatcher::takeSnapshot(&dialog);
    if (dialog.objectName() == QLatin1String("DefaultErrorDisplay")) {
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
                         .arg(QString::fromLatin1(dialog.metaObject()->className()), shot.title,
                              shot.message, shot.buttonCaptions.join(u'|'));
    }
    if (whileShown_) {
        const QString wrong = whileShown_();
        if (!wrong.isEmpty()) problems_ << QStringLiteral("while the dialog was up: ") + wrong;
    }

    // Enter presses the focused OK; Esc presses the cancel button, which is OK as well.
    const bool withEnter = (closed_ % 2) == 0;
    // Counted before the key goes out, so the next dialog gets the other key even if this one
    // stays open: the first gets Enter, the second Esc.
    ++closed_;
    if (!EveryModalDialog::pressToClose(dialog, withEnter ? Qt::Key_Return : Qt::Key_Escape)) {
        problems_ << QStringLiteral("%1 did not close the dialog \"%2\"")
                         .arg(withEnter ? QStringLiteral("Enter") : QStringLiteral("Esc"),
                              shot.title);
    } else {
        ++(withEnter ? closedWithEnter_ : closedWithEsc_);
    }
}

void DialogCloser::closeStragglers() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // The queued answer of a dialog that just showed may still be waiting; give it one more tick.
    if (seenLastTick_ != modal) {
        // A window first seen on one tick is closed on the next, 250 ms later. The QPointer turns
        // null if the window is destroyed in between, so a new one at the same address does not
        // match.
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
