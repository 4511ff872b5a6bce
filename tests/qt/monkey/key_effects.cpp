// The certain effects of typed keys on the focused count field.
#include "key_effects.h"

#include <QLineEdit>

#include "nasty_texts.h"
#include "window_model/window_description.h"

namespace {

// Predicts what one typed key must do to the focused field and compares that with what it did. The
// caller takes FieldBeforeKey::of() before sending the event, then passes it to checkKeyEffect()
// with the field and the number of text changes since. expectedEffect() sorts the event first, and
// NotJudged ends the check with an empty result.
enum class KeyEffect { Dropped, InsertsDigit, NotJudged };

KeyEffect expectedEffect(const MonkeyEvent& event) {
    if (event.action != MonkeyAction::Key) return KeyEffect::NotJudged;
    // Navigation and Delete are let through whatever text they carry; keys that type nothing
    // (arrows, Home, End, Shift+Insert) are not characters.
    if (event.key == Qt::Key_Tab || event.key == Qt::Key_Backtab || event.key == Qt::Key_Delete ||
        event.text.isEmpty())
        return KeyEffect::NotJudged;
    // Shift and the keypad flag stay out of the mask, so a digit from the keypad still counts as
    // plain.
    const auto held = event.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key == Qt::Key_H && held == Qt::ControlModifier)
        return KeyEffect::NotJudged;  // erases
    const bool plain = !held;
    if (!plain || event.text.size() != 1) return KeyEffect::Dropped;
    const QChar c = event.text.front();
    // A range test rather than QChar::isDigit(), which also accepts digits of other scripts; those
    // are Dropped here.
    if (c >= u'0' && c <= u'9') return KeyEffect::InsertsDigit;
    return c == u'\b' ? KeyEffect::NotJudged : KeyEffect::Dropped;
}

}  // namespace

FieldBeforeKey FieldBeforeKey::of(const QLineEdit& field) {
    return {field.text(), field.cursorPosition(), field.selectionStart(), field.selectionLength()};
}

QString checkKeyEffect(const MonkeyEvent& event, const FieldBeforeKey& before,
                       const QLineEdit& field, int changeRuns) {
    switch (expectedEffect(event)) {
        case KeyEffect::NotJudged:
            return {};
        case KeyEffect::Dropped:
            // changeRuns shows what the text alone cannot: a change made and undone again within
            // one key.
            if (field.text() != before.text || field.cursorPosition() != before.cursor ||
                field.selectionStart() != before.selectionStart || changeRuns != 0) {
                return QStringLiteral(
                           "a key that must be dropped reached %1: text %2 became %3, "
                           "%4 runs of the change handler")
                    .arg(field.objectName(), quotedForLog(before.text), quotedForLog(field.text()),
                         QString::number(changeRuns));
            }
            return {};
        case KeyEffect::InsertsDigit: {
            QString expected = before.text;
            if (before.selectionLength > 0) {
                // Needs no length check, since one character replaces at least one: "123456" with
                // two selected from position 1 and 9 typed gives "19456".
                expected.replace(before.selectionStart, before.selectionLength, event.text);
            } else if (expected.size() < window_description::kCountMaxLength) {
                expected.insert(before.cursor, event.text);
            }
            // In a full field without a selection, expected is still before.text, so the digit
            // must change nothing.
            if (field.text() != expected) {
                return QStringLiteral(
                           "typing %1 into %2 (cursor %3, selection %4+%5) turned %6 "
                           "into %7, expected %8")
                    .arg(event.text, field.objectName(), QString::number(before.cursor),
                         QString::number(before.selectionStart),
                         QString::number(before.selectionLength), quotedForLog(before.text),
                         quotedForLog(field.text()), quotedForLog(expected));
            }
            return {};
        }
    }
    return {};
}
