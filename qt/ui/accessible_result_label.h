// What assistive tools see of a result label: its captions as name, its text as value.
#pragma once

#include <QAccessibleWidget>

class QLabel;

// A label whose accessible name is set hides its text from screen readers: Qt's own label
// interface then has neither a value nor a text. This one keeps the name and description set
// on the label, and gives its text as value and through the text interface, with the mouse
// selection, as a screen reader reads static text.
class AccessibleResultLabel : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleResultLabel(QLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QLabel* label() const;
};
