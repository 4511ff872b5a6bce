// Waits for the next modal dialog, records what it shows, then answers it like a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

// What a modal dialog showed when it came up, before it was answered.
struct ModalDialogSnapshot {
    QString title;
    QString message;             // the visible text of the message, without markup
    QStringList buttonCaptions;  // left to right, as set ("&Ja")
    QStringList buttonNames;     // objectNames, left to right
    // Buttons below by objectName, or by caption when unnamed (QMessageBox); empty when none.
    QString defaultButton;
    QString cancelButton;  // the button Esc presses
    QString focusedButton;
    QImage icon;          // null when the dialog shows no icon
    QRect frameGeometry;  // window with its frame, in screen coordinates
    QSize clientSize;
    bool wasActive = false;  // became the active window before it was answered
};

// Arm it with one of the answer...() calls, then run the code that opens the dialog; the
// answer is given from inside the dialog's own event loop. The watcher understands the Dutch
// message dialog (labels "Message" and "Image", properties defaultButton and cancelButton)
// and QMessageBox. A dialog the answer left open is closed, so a test never hangs; stayedOpen()
// then says so.
class ModalWatcher {
  public:
    using Answer = std::function<void(QWidget* dialog)>;

    explicit ModalWatcher(int timeoutMs = 5000) : timeoutMs_(timeoutMs) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }

    // Presses each key combination of keys in turn on the focused widget, stopping once the
    // dialog has closed.
    void answerWithKeys(const QKeySequence& keys) {
        arm([keys](QWidget* dialog) {
            for (int i = 0; i < keys.count() && dialog->isVisible(); ++i) {
                QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
            }
        });
    }

    // Clicks the button with this objectName, or failing that with this caption.
    void answerWithButton(const QString& nameOrCaption) {
        arm([nameOrCaption](QWidget* dialog) {
            if (QAbstractButton* button = findButton(dialog, nameOrCaption)) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
    }

    // Closes the window as its title-bar button or Alt+F4 would: through the window system.
    void answerByClosingWindow() {
        arm([](QWidget* dialog) {
            if (QWindow* window = dialog->windowHandle()) window->close();
        });
    }

    void answerWith(Answer answer) { arm(std::move(answer)); }

    bool sawDialog() const { return sawDialog_; }
    bool stayedOpen() const { return stayedOpen_; }
    const ModalDialogSnapshot& snapshot() const { return snapshot_; }

    static QList<QAbstractButton*> buttonsLeftToRight(QWidget* dialog) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(dialog)) buttons.append(button);
        }
        std::stable_sort(buttons.begin(), buttons.end(), [dialog](auto* a, auto* b) {
            return a->mapTo(dialog, QPoint(0, 0)).x() < b->mapTo(dialog, QPoint(0, 0)).x();
        });
        return buttons;
    }

    static QAbstractButton* findButton(QWidget* dialog, const QString& nameOrCaption) {
        const QList<QAbstractButton*> buttons = buttonsLeftToRight(dialog);
        for (QAbstractButton* button : buttons) {
            if (button->objectName() == nameOrCaption) return button;
        }
        for (QAbstractButton* button : buttons) {
            if (button->text() == nameOrCaption) return button;
        }
        return nullptr;
    }

    static ModalDialogSnapshot takeSnapshot(QWidget* dialog) {
        ModalDialogSnapshot shot;
        shot.title = dialog->windowTitle();
        shot.message = visibleMessage(dialog);
        for (QAbstractButton* button : buttonsLeftToRight(dialog)) {
            shot.buttonCaptions.append(button->text());
            shot.buttonNames.append(button->objectName());
        }
        shot.defaultButton = nameOf(roleButton(dialog, "defaultButton"));
        shot.cancelButton = nameOf(roleButton(dialog, "cancelButton"));
        shot.focusedButton = nameOf(qobject_cast<QAbstractButton*>(dialog->focusWidget()));
        shot.icon = visibleIcon(dialog);
        shot.frameGeometry = dialog->frameGeometry();
        shot.clientSize = dialog->size();
        return shot;
    }

  private:
    void arm(Answer answer) {
        answer_ = std::move(answer);
        sawDialog_ = false;
        stayedOpen_ = false;
        snapshot_ = {};
        before_ = QApplication::activeModalWidget();
        clock_.start();
        timer_.start();
    }

    void poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == before_ || !dialog->isVisible()) {
            if (clock_.hasExpired(timeoutMs_)) timer_.stop();
            return;
        }
        timer_.stop();
        sawDialog_ = true;
        QPointer<QWidget> guard(dialog);
        const bool active = QTest::qWaitForWindowActive(dialog, 2000);
        if (guard.isNull()) return;
        snapshot_ = takeSnapshot(dialog);
        snapshot_.wasActive = active;

        answer_(dialog);
        // Some presses land a moment later (Qt's animated click after a shortcut).
        const bool closed =
            QTest::qWaitFor([&] { return guard.isNull() || !guard->isVisible(); }, kSettleMs);
        if (!closed && !guard.isNull()) {
            stayedOpen_ = true;
            if (auto* asDialog = qobject_cast<QDialog*>(guard.data())) {
                asDialog->reject();
            } else {
                guard->close();
            }
        }
    }

    static QString visibleMessage(QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->text();
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Message"));
        if (label == nullptr) return {};
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
        return label->text();
    }

    static QImage visibleIcon(QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->iconPixmap().toImage();
        auto* image = dialog->findChild<QLabel*>(QStringLiteral("Image"));
        return image != nullptr ? image->pixmap().toImage() : QImage();
    }

    static QAbstractButton* roleButton(QWidget* dialog, const char* role) {
        // QMessageBox names only the buttons it was given explicitly; its own choice of
        // default shows in isDefault(), its own choice of escape button not at all.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            if (std::string_view(role) != "defaultButton") return box->escapeButton();
            if (box->defaultButton() != nullptr) return box->defaultButton();
            for (QPushButton* button : box->findChildren<QPushButton*>()) {
                if (button->isDefault()) return button;
            }
            return nullptr;
        }
        const QVariant value = dialog->property(role);
        return value.isValid() ? qobject_cast<QAbstractButton*>(value.value<QObject*>()) : nullptr;
    }

    static QString nameOf(const QAbstractButton* button) {
        if (button == nullptr) return {};
        return button->objectName().isEmpty() ? button->text() : button->objectName();
    }

    static constexpr int kSettleMs = 250;

    QTimer timer_;
    int timeoutMs_;
    QElapsedTimer clock_;
    Answer answer_;
    QPointer<QWidget> before_;
    bool sawDialog_ = false;
    bool stayedOpen_ = false;
    ModalDialogSnapshot snapshot_;
};
