// Closes every modal dialog as soon as it shows, for as long as it lives, and records each one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "support/every_modal_dialog.h"

class QDialog;

// Each dialog is checked and then answered with Enter or Esc in turn, from its own event loop.
// A slow timer catches any modal window that the Show event did not announce, so the storm can
// never hang on one.
class DialogCloser : public QObject {
    Q_OBJECT

  public:
    DialogCloser();
    ~DialogCloser() override;

    // `whileShown` runs while each dialog is up and returns what is wrong with the window at that
    // moment, or an empty text.
    void setWhileShown(std::function<QString()> whileShown) { whileShown_ = std::move(whileShown); }

    int dialogsClosed() const { return closed_; }
    int closedWithEnter() const { return closedWithEnter_; }
    int closedWithEsc() const { return closedWithEsc_; }

    // What went wrong since the last call: a dialog other than the input message, a window in a
    // wrong state behind it, a dialog that a key did not close or that the Show event missed.
    QStringList takeProblems();

  private:
    void answer(QDialog& dialog);
    void closeStragglers();

    std::function<QString()> whileShown_;
    QTimer straggler_;
    QPointer<QWidget> seenLastTick_;  // the modal window the timer saw last time
    QStringList problems_;
    int closed_ = 0;
    int closedWithEnter_ = 0;
    int closedWithEsc_ = 0;
    EveryModalDialog answerer_{[this](QDialog& dialog) { answer(dialog); }};
};
