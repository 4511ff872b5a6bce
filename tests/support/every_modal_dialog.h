// Answers every modal dialog as soon as it shows, for as long as it lives.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <functional>
#include <utility>

// A dialog opened by a handler blocks inside the event that raised it, so it is answered from its
// own event loop: its Show event queues the answer, which runs once exec() has started the loop.
// ModalWatcher, by contrast, answers the one dialog it was armed for.
class EveryModalDialog : public QObject {
  public:
    using Answer = std::function<void(QDialog& dialog)>;

    explicit EveryModalDialog(Answer answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~EveryModalDialog() override { qApp->removeEventFilter(this); }

    // Presses the key on the dialog's focused button, as a user would; closes the dialog when
    // the key did not. True when the key closed it.
    static bool pressToClose(QDialog& dialog, Qt::Key key) {
        QPointer<QDialog> guard(&dialog);
        QWidget* focused = dialog.focusWidget();
        QTest::keyClick(focused != nullptr ? focused : guard.data(), key);
        if (guard.isNull() || !guard->isVisible()) return true;
        guard->done(QDialog::Rejected);
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog != nullptr && dialog->isWindow() && dialog->isModal()) {
                QMetaObject::invokeMethod(
                    this,
                    [this, guarded = QPointer<QDialog>(dialog)] {
                        if (!guarded.isNull() && guarded->isVisible()) answer_(*guarded);
                    },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Answer answer_;
};
