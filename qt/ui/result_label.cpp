// A result label: right-justified text that keeps its right edge, selectable and copyable.
#include "qt/ui/result_label.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include "qt/ui/kept_context_menu.h"

namespace {

// The captions of the count fields' own context menu, in whatever language Qt was given, with
// the key that does the same.
QString menuCaption(const char* lineEditCaption, QKeySequence::StandardKey key) {
    return QCoreApplication::translate("QLineEdit", lineEditCaption) + QLatin1Char('\t') +
           QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Mouse selection alone gives click focus, not a place in the Tab chain; the selection is
    // copied with Ctrl+C or the context menu, and goes to X11's primary selection as usual.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ResultLabel::placeRightEdge(int right, int top) {
    rightEdge_ = right;
    adjustSize();
    move(rightEdge_ - width(), top);
}

void ResultLabel::showText(const QString& text) {
    if (this->text() == text) return;
    // Qt fills the label's text document with a new text only when it next needs it; a selection
    // in the old text must not outlive it meanwhile.
    if (hasSelectedText()) setSelection(0, 0);
    // The selectable text tells assistive tools itself that it changed.
    setText(text);
    // adjustSize() would lay the text out (in a text document, as the label is selectable) only
    // to learn its size; the result texts' width follows from their characters' advances.
    if (!textWidth_ || textWidth_->font() != font()) textWidth_ = &TextWidth::forFont(font());
    if (const int w = text.isEmpty() ? -1 : textWidth_->of(text); w >= 0) {
        setGeometry(rightEdge_ - w, y(), w, textWidth_->lineHeight());
        return;
    }
    adjustSize();
    move(rightEdge_ - width(), y());
}

void ResultLabel::paintEvent(QPaintEvent* event) {
    // A selectable label keeps its text in a text document, which Qt fills and lays out anew at
    // the first paint after every change. With nothing selected the text looks the same drawn
    // directly, so the document is filled only once the label is pressed or its text selected.
    // Assistive tools learn of a new text from the document's change, so while one is listening
    // the document is kept up to date.
    if (hasSelectedText() || QAccessible::isActive()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    // The glyphs of a result text are known without shaping it, in the places Qt would give them.
    if (textWidth_ && textWidth_->font() == font() &&
        alignment() == (Qt::AlignRight | Qt::AlignVCenter)) {
        if (const QGlyphRun run = textWidth_->glyphRun(text(), area); !run.isEmpty()) {
            painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
            painter.drawGlyphRun(QPointF(0, 0), run);
            return;
        }
    }
    style()->drawItemText(&painter, area,
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), text(), foregroundRole());
}

void ResultLabel::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
}

void ResultLabel::contextMenuEvent(QContextMenuEvent* event) {
    popUpKeptMenu(this, event->globalPos(), [this](QMenu& menu) {
        connect(menu.addAction(menuCaption("&Copy", QKeySequence::Copy)), &QAction::triggered, this,
                &ResultLabel::copyToClipboard);
        connect(menu.addAction(menuCaption("Select All", QKeySequence::SelectAll)),
                &QAction::triggered, this,
                [this] { setSelection(0, static_cast<int>(text().size())); });
    });
    event->accept();
}
