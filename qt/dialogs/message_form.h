// The message dialog as built before any Dutch changes: icon, message, buttons, English title.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QPushButton>
#include <cstdint>

#include "qt/dialogs/message_dialog.h"
#include "window_model/message_layout.h"

class QKeyEvent;
class QShowEvent;
class QLabel;

// A fixed-size dialog without an icon in its title bar, laid out by the window model's rules,
// centred on the primary screen: for types 0 to 3 the type's standard icon ("Image"), the message
// ("Message") and one row of equal-sized buttons in bit order, each named after its kind and
// closing the dialog with its modal result (Help, with result 0, closes nothing). Closing the
// window gives mrCancel. Place it with placeAt(), not move(): the first show puts the frame where
// placeAt() and the centring said.
class MessageForm : public QDialog {
    Q_OBJECT
    // Read through the meta-object by code that inspects any modal dialog.
    Q_PROPERTY(QPushButton* defaultButton READ defaultButton)
    Q_PROPERTY(QPushButton* cancelButton READ cancelButton)

  public:
    MessageForm(const QString& message, std::uint8_t dialogType, ButtonSet buttons);

    // OK, else Yes, else Retry; null when the set holds none of them.
    QPushButton* defaultButton() const { return defaultButton_; }
    // Cancel, else No, else OK; null when the set holds none of them. Esc presses it.
    QPushButton* cancelButton() const { return cancelButton_; }

    // Puts the window's left edge at x when x >= 0, then its top edge at y when y >= 0; a
    // negative coordinate keeps that axis centred on the screen.
    void placeAt(int x, int y);

    // Scales every child's position and size, the client size and the font by
    // multiplier/divisor, keeping the window's top-left corner where it is.
    void scaleBy(int multiplier, int divisor);

    // Every way of closing the window ends here, so they all give mrCancel.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addButtons(ButtonSet buttons);
    void layOut();
    // Clicks the first button, from the left, whose accelerator is key; false when none has.
    bool pressAccelerator(int key);
    QMargins expectedFrameMargins() const;

    QIcon icon_;
    QLabel* image_ = nullptr;
    QLabel* message_ = nullptr;
    QList<QPushButton*> buttons_;
    QList<QString> shownCaptions_;  // the buttons' Dutch captions, in the same order
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    // Where the frame's top-left corner goes; pos() is not reliable while the window is being
    // created and its frame becomes known.
    message_layout::Placement placement_;
    bool frameAllowedFor_ = false;
};
