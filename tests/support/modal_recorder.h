// Answers every modal dialog with Enter as soon as it shows, and records each one.
#pragma once

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "support/every_modal_dialog.h"
#include "support/modal_watcher.h"

// A test sees how many dialogs one action brought up (the nested reset brings two) and what
// each showed.
struct ShownDialog {
    ModalDialogSnapshot shot;
    QString objectName;
    bool closedByEnter = false;  // false when Enter left it open and the recorder closed it
    QStringList extra;           // what the test's own snapshot took while the dialog was up
};

class ModalRecorder {
  public:
    // `snapshot` runs while each dialog is up, before it is answered.
    explicit ModalRecorder(std::function<QStringList()> snapshot = {})
        : snapshot_(std::move(snapshot)), answerer_([this](QDialog& dialog) { record(dialog); }) {}

    const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
    void clear() { dialogs_.clear(); }

  private:
    void record(QDialog& dialog) {
        ShownDialog shown;
        shown.shot = ModalWatcher::takeSnapshot(&dialog);
        shown.objectName = dialog.objectName();
        if (snapshot_) shown.extra = snapshot_();
        shown.closedByEnter = EveryModalDialog::pressToClose(dialog, Qt::Key_Return);
        dialogs_.push_back(std::move(shown));
    }

    std::function<QStringList()> snapshot_;
    std::vector<ShownDialog> dialogs_;
    EveryModalDialog answerer_;
};
