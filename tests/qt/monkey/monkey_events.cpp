// Drawing, sending and describing the monkey's events.
#include "monkey_events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <vector>

#include "nasty_texts.h"

namespace {

MonkeyEvent keyEvent(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
    MonkeyEvent event;
    event.key = key;
    event.text = text;
    event.modifiers = modifiers;
    return event;
}

MonkeyEvent digit(MonkeyRandom& random, Qt::KeyboardModifiers modifiers = {}) {
    const auto d = static_cast<int>(random.below(10));
    return keyEvent(Qt::Key(Qt::Key_0 + d), QString(QChar(u'0' + d)), modifiers);
}

// Characters that the filter must drop: letters, signs, space, separators, "$", and the keys
// that type a control character.
MonkeyEvent droppedCharacter(MonkeyRandom& random) {
    struct Typed {
        Qt::Key key;
        const char* text;
    };
    static constexpr std::array<Typed, 24> typed = {{
        {Qt::Key_A, "a"},       {Qt::Key_E, "e"},          {Qt::Key_F, "f"},
        {Qt::Key_X, "x"},       {Qt::Key_Z, "z"},          {Qt::Key_Plus, "+"},
        {Qt::Key_Minus, "-"},   {Qt::Key_Space, " "},      {Qt::Key_Comma, ","},
        {Qt::Key_Period, "."},  {Qt::Key_Dollar, "$"},     {Qt::Key_Slash, "/"},
        {Qt::Key_Colon, ":"},   {Qt::Key_Equal, "="},      {Qt::Key_Exclam, "!"},
        {Qt::Key_At, "@"},      {Qt::Key_Underscore, "_"}, {Qt::Key_Apostrophe, "'"},
        {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"},     {Qt::Key_Escape, "\x1b"},
        {Qt::Key_Percent, "%"}, {Qt::Key_QuoteDbl, "\""},  {Qt::Key_NumberSign, "#"},
    }};
    const Typed& t = random.pickFrom(typed);
    Qt::KeyboardModifiers modifiers;
    if (t.text[0] >= 'a' && t.text[0] <= 'z' && random.chance(30)) {
        modifiers = Qt::ShiftModifier;
        return keyEvent(t.key, QString(QChar::fromLatin1(t.text[0])).toUpper(), modifiers);
    }
    return keyEvent(t.key, QString::fromLatin1(t.text), modifiers);
}

// Text that no keyboard of ours types but an input method or another layout might: non-ASCII
// letters and digits, an emoji, several characters at once, control characters and NUL.
MonkeyEvent unusualCharacter(MonkeyRandom& random) {
    // Aligned by hand: versions of clang-format disagree on the width of these characters.
    // clang-format off
    static const std::array<QString, 12> texts = {
        QString::fromUtf8("é"),  QString::fromUtf8("٣"),  QString::fromUtf8("５"),
        QString::fromUtf8("²"),  QString::fromUtf8("😀"), QString::fromUtf8("€"),
        QStringLiteral("12"),    QString(QChar(u'\0')),   QStringLiteral("\x01"),
        QStringLiteral("\x7f"),  QStringLiteral("\t"),    QStringLiteral("\x16")};
    // clang-format on
    return keyEvent(Qt::Key_unknown, random.pickFrom(texts));
}

// Cursor and selection keys; with Shift they select.
MonkeyEvent movement(MonkeyRandom& random) {
    static constexpr std::array<Qt::Key, 8> keys = {Qt::Key_Left, Qt::Key_Right,   Qt::Key_Home,
                                                    Qt::Key_End,  Qt::Key_Left,    Qt::Key_Right,
                                                    Qt::Key_Up,   Qt::Key_PageDown};
    Qt::KeyboardModifiers modifiers;
    if (random.chance(35)) modifiers |= Qt::ShiftModifier;
    if (random.chance(10)) modifiers |= Qt::ControlModifier;
    return keyEvent(random.pickFrom(keys), QString(), modifiers);
}

// Ctrl+C, V, X, Z, A, Y: QTest sends their letter, a real keyboard a control code; both must
// be dropped.
MonkeyEvent clipboardShortcut(MonkeyRandom& random) {
    struct Shortcut {
        Qt::Key key;
        char letter;
    };
    static constexpr std::array<Shortcut, 6> shortcuts = {{{Qt::Key_C, 'c'},
                                                           {Qt::Key_V, 'v'},
                                                           {Qt::Key_X, 'x'},
                                                           {Qt::Key_Z, 'z'},
                                                           {Qt::Key_A, 'a'},
                                                           {Qt::Key_Y, 'y'}}};
    const Shortcut& s = random.pickFrom(shortcuts);
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    if (s.key == Qt::Key_Z && random.chance(30)) modifiers |= Qt::ShiftModifier;  // redo
    const QString text = random.chance(50) ? QString(QChar::fromLatin1(s.letter))
                                           : QString(QChar(char16_t(s.letter - 'a' + 1)));
    return keyEvent(s.key, text, modifiers);
}

// Keys that pass the filter without typing a character: Delete, Backspace (also as Ctrl+H),
// cut, copy, paste.
MonkeyEvent editingKey(MonkeyRandom& random) {
    switch (random.below(8)) {
        case 0:
        case 1:
            return keyEvent(Qt::Key_Backspace, QStringLiteral("\b"),
                            random.chance(10) ? Qt::ShiftModifier : Qt::NoModifier);
        case 2:
            return keyEvent(Qt::Key_Backspace, QStringLiteral("\b"), Qt::ControlModifier);
        case 3:
        case 4:
            return keyEvent(Qt::Key_Delete, random.chance(50) ? QStringLiteral("\x7f") : QString());
        case 5:
            return keyEvent(Qt::Key_Insert, QString(), Qt::ControlModifier);  // copy
        case 6:  // a real keyboard gives Backspace's code, QTest the letter
            return keyEvent(Qt::Key_H,
                            random.chance(50) ? QStringLiteral("\b") : QStringLiteral("h"),
                            Qt::ControlModifier);
        default:
            return keyEvent(Qt::Key_Delete, QString(), Qt::ShiftModifier);  // cut
    }
}

MonkeyEvent focusChange(MonkeyRandom& random) {
    if (random.chance(50)) {
        MonkeyEvent event;
        event.action =
            random.chance(85) ? MonkeyAction::ClickField : MonkeyAction::DoubleClickField;
        event.field = static_cast<int>(random.below(4));
        event.x = static_cast<int>(random.below(121));
        return event;
    }
    return random.chance(60) ? keyEvent(Qt::Key_Tab, QStringLiteral("\t"))
                             : keyEvent(Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
}

MonkeyEvent paste(MonkeyRandom& random) {
    MonkeyEvent event;
    event.action = MonkeyAction::PasteText;
    event.text =
        random.chance(75) ? random.pickFrom(nastyClipboardTexts()) : randomNastyText(random);
    return event;
}

// Deleting in a failing field, or going to one: what a user does after the message.
std::optional<MonkeyEvent> mending(MonkeyRandom& random, const MonkeyView& view) {
    if (view.failing[static_cast<std::size_t>(view.focused)]) {
        if (!random.chance(40)) return std::nullopt;
        switch (random.below(4)) {
            case 0:
            case 1:
                return keyEvent(Qt::Key_Backspace, QStringLiteral("\b"));
            case 2:
                return keyEvent(Qt::Key_Delete, QString());
            default:
                return keyEvent(random.chance(50) ? Qt::Key_Home : Qt::Key_End, QString());
        }
    }
    std::vector<int> failing;
    for (int i = 0; i < 4; ++i)
        if (view.failing[static_cast<std::size_t>(i)]) failing.push_back(i);
    if (failing.empty() || !random.chance(25)) return std::nullopt;
    MonkeyEvent event;
    event.action = MonkeyAction::ClickField;
    event.field = random.pickFrom(failing);
    event.x = static_cast<int>(random.below(121));
    return event;
}

}  // namespace

MonkeyEvent drawMonkeyEvent(MonkeyRandom& random, const MonkeyView& view) {
    if (std::optional<MonkeyEvent> event = mending(random, view)) return *event;
    // Weights out of 100. Deleting outweighs pasting, so that a field spoiled by a paste is
    // mended again and the storm spends a good share of its time on tables it can check.
    const std::uint32_t roll = random.below(100);
    if (roll < 30) return digit(random);
    if (roll < 32) return digit(random, Qt::KeypadModifier);
    if (roll < 33)  // Alt+5 would be inserted by the field itself
        return digit(random, random.chance(50) ? Qt::AltModifier : Qt::ControlModifier);
    if (roll < 55) return editingKey(random);
    if (roll < 64) return droppedCharacter(random);
    if (roll < 66) return unusualCharacter(random);
    if (roll < 80) return movement(random);
    if (roll < 84) return clipboardShortcut(random);
    if (roll < 86) return keyEvent(Qt::Key_Insert, QString(), Qt::ShiftModifier);  // paste
    if (roll < 90) return paste(random);
    return focusChange(random);
}

void sendMonkeyEvent(const MonkeyEvent& event, QLineEdit* focused, const CountFields& fields) {
    switch (event.action) {
        case MonkeyAction::Key:
            QTest::sendKeyEvent(QTest::Click, focused, event.key, event.text, event.modifiers);
            return;
        case MonkeyAction::PasteText:
            QGuiApplication::clipboard()->setText(event.text);
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_Insert, QString(),
                                Qt::ShiftModifier);
            return;
        case MonkeyAction::ClickField: {
            QLineEdit* field = fields[static_cast<std::size_t>(event.field)];
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(event.x, field->height() / 2));
            return;
        }
        case MonkeyAction::DoubleClickField: {
            QLineEdit* field = fields[static_cast<std::size_t>(event.field)];
            QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(event.x, field->height() / 2));
            return;
        }
    }
}

QString describeMonkeyEvent(const MonkeyEvent& event) {
    switch (event.action) {
        case MonkeyAction::Key: {
            const QString combination =
                QKeySequence(QKeyCombination(event.modifiers, event.key)).toString();
            return QStringLiteral("key %1 text %2")
                .arg(event.key == Qt::Key_unknown ? QStringLiteral("(none)") : combination,
                     quotedForLog(event.text));
        }
        case MonkeyAction::PasteText:
            return QStringLiteral("paste %1 with Shift+Insert").arg(quotedForLog(event.text));
        case MonkeyAction::ClickField:
            return QStringLiteral("click count field %1 at x=%2").arg(event.field).arg(event.x);
        case MonkeyAction::DoubleClickField:
            return QStringLiteral("double-click count field %1 at x=%2")
                .arg(event.field)
                .arg(event.x);
    }
    return {};
}
