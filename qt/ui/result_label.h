// A result label: right-justified text that keeps its right edge, selectable and copyable.
#pragma once

#include <QLabel>

#include "qt/ui/text_width.h"

// Shows one result in the window font. Its width follows its text and its right edge stays
// where it was placed. The text can be selected with the mouse and copied with Ctrl+C or the
// context menu, whose "Copy" takes the whole result when nothing is selected; a click gives it
// the focus for that, but Tab passes it by. Screen readers get its captions as its name and its
// text as its value (see accessible_result_label.h).
class ResultLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ResultLabel(QWidget* parent);

    // Puts the label's right edge at `right` and its top at `top`, for this and every later text.
    void placeRightEdge(int right, int top);

    // Sets the text and moves the left edge so that the right edge stays.
    void showText(const QString& text);

    // The selected text, or the whole result when nothing is selected, to the clipboard.
    void copyToClipboard() const;

  protected:
    // Draws the text without its text document while nothing is selected.
    void paintEvent(QPaintEvent* event) override;
    // Qt's labels offer a menu for links only; a result offers copying.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    int rightEdge_ = 0;
    const TextWidth* textWidth_ = nullptr;  // of the label's font
};
