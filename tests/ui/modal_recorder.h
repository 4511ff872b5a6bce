// Test fixture: answers every modal dialog with Enter as soon as it shows, and records each one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "support/modal_watcher.h"

// Unlike ModalWatcher, which answers the one dialog it was armed for, this answers all of them,
// so a test sees how many dialogs one action brought up (the nested reset brings two).
struct ShownDialog {
    ModalDialogSnapshot shot;
    QString objectName;
    bool closedByEnter = false;  // false when Enter left it open and the recorder closed it
    QStringList extra;           // what the test's own snapshot took while the dialog was up
};

class ModalRecorder : public QObject {
    Q_OBJECT

  public:
    // `snapshot` runs while each dialog is up, before it is answered.
    explicit ModalRecorder(std::function<QStringList()> snapshot = {});
    ~ModalRecorder() override;

    const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
    void clear() { dialogs_.clear(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void recordAndAnswer(const QPointer<QDialog>& dialog);

    std::function<QStringList()> snapshot_;
    std::vector<ShownDialog> dialogs_;
};
