// What assistive tools see of a result label: its captions as name, its text as value.
#include "qt/ui/accessible_result_label.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

// Answers the queries of assistive tools from the label's state at that moment; nothing is cached
// here, so a changed text or selection shows in the next answer. Tools obtain the text methods
// through interface_cast(). Offsets count UTF-16 units of the label's text, with the end
// exclusive, and at most one selection exists, under index 0. Character rectangles and hit tests
// share screen coordinates.
AccessibleResultLabel::AccessibleResultLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel* AccessibleResultLabel::label() const { return static_cast<QLabel*>(widget()); }

// The cast must happen here: the text interface is the second base, and a void pointer can no
// longer be adjusted to it.
void* AccessibleResultLabel::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleResultLabel::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: {
            const QString name = label()->accessibleName();
            // Without a name of its own, the label is announced by its text.
            return name.isEmpty() ? label()->text() : name;
        }
        case QAccessible::Value:
            return label()->text();
        default:
            return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleResultLabel::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    return state;
}

void AccessibleResultLabel::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Leaves both offsets at 0 when there is nothing to report; selectionStart() would give -1
    // then.
    if (selectionIndex != 0 || !label()->hasSelectedText()) return;
    *startOffset = label()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(label()->selectedText().size());
}

int AccessibleResultLabel::selectionCount() const { return label()->hasSelectedText() ? 1 : 0; }

// The label holds one selection, so adding one replaces the current one.
void AccessibleResultLabel::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleResultLabel::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) label()->setSelection(0, 0);
}

void AccessibleResultLabel::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int count = characterCount();
    const int start = std::clamp(std::min(startOffset, endOffset), 0, count);
    const int end = std::clamp(std::max(startOffset, endOffset), 0, count);
    // QLabel takes a start and a length. With 5 characters, offsets 7 and 2 are ordered and
    // clamped to 2 and 5, so 3 characters are selected from 2.
    label()->setSelection(start, end - start);
}

// A label shows no text cursor.
int AccessibleResultLabel::cursorPosition() const { return 0; }
void AccessibleResultLabel::setCursorPosition(int /*position*/) {}

QString AccessibleResultLabel::text(int startOffset, int endOffset) const {
    const QString all = label()->text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
    // The end is never below the start: mid() would read a negative length as "up to the end of
    // the text". Offsets 3 and 1 give an empty string.
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, all.size());
    return all.mid(start, end - start);
}

int AccessibleResultLabel::characterCount() const {
    return static_cast<int>(label()->text().size());
}

// The label is as wide as its text, so its text starts at the left of its contents.
QRect AccessibleResultLabel::characterRect(int offset) const {
    const QString all = label()->text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics = label()->fontMetrics();
    const QRect contents = label()->contentsRect();
    // The width of the text before the character gives its left edge; at offset 0 that is 0.
    const int left = contents.left() + metrics.horizontalAdvance(all.left(offset));
    const QRect local(left, contents.top(), metrics.horizontalAdvance(all.at(offset)),
                      contents.height());
    return QRect(label()->mapToGlobal(local.topLeft()), local.size());
}

// Tries the characters from the left, so the first match wins; a point beside the text gives -1.
int AccessibleResultLabel::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point)) return offset;
    return -1;
}

void AccessibleResultLabel::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

// Plain text in one font: no attributes, over the whole text.
QString AccessibleResultLabel::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
