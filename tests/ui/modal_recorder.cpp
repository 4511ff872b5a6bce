// Recording and answering of modal dialogs inside the nested loop that shows them.
#include "modal_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>

// An event filter on the application sees dialogs being shown and queues recordAndAnswer, which
// records the dialog, presses Return and closes it if still open. The QApplication must exist
// before the recorder does.
ModalRecorder::ModalRecorder(std::function<QStringList()> snapshot)
    : snapshot_(std::move(snapshot)) {
    qApp->installEventFilter(this);
}

ModalRecorder::~ModalRecorder() { qApp->removeEventFilter(this); }

bool ModalRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow() && dialog->isModal()) {
            // Answer once the dialog's own loop runs, as a user's key would.
            QPointer<QDialog> guarded(dialog);
            // With this as context, the queued call is dropped if the recorder is destroyed first.
            QTimer::singleShot(0, this, [this, guarded] { recordAndAnswer(guarded); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalRecorder::recordAndAnswer(const QPointer<QDialog>& dialog) {
    if (dialog.isNull() || !dialog->isVisible()) return;
    ShownDialog shown;
    shown.shot = ModalWatcher::takeSnapshot(dialog);
    shown.objectName = dialog->objectName();
    if (snapshot_) shown.extra = snapshot_();

    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr && focused->window() == dialog ? focused : dialog.data(),
                    Qt::Key_Return);
    // Return may have deleted the dialog, so the null test comes first.
    shown.closedByEnter = dialog.isNull() || !dialog->isVisible();
    if (!shown.closedByEnter) dialog->done(QDialog::Rejected);
    // Appended only after the key press returns, so a dialog that Return opens and runs modally is
    // listed before this one.
    dialogs_.push_back(std::move(shown));
}
