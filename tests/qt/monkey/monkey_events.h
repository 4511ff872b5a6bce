// The monkey's events: what one random user action is, how it is drawn, sent and written down.
#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <cstdint>

#include "monkey_random.h"

class QLineEdit;

enum class MonkeyAction : std::uint8_t {
    Key,         // a key press and release with the given text, passed or dropped by the filter
    PasteText,   // puts `text` on the clipboard, then presses the paste key (Shift+Insert)
    ClickField,  // a left click into count field `field` at x
    DoubleClickField,
};

struct MonkeyEvent {
    MonkeyAction action = MonkeyAction::Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;  // what the key types, or the text put on the clipboard
    int field = 0;
    int x = 0;
};

using CountFields = std::array<QLineEdit*, 4>;

// What the monkey sees of the window: which count fields hold text that is not a count, and
// which field has the focus.
struct MonkeyView {
    std::array<bool, 4> failing{};
    int focused = 0;
};

// Draws one event, weighted towards what a user does most: digits, deletions, moves of the
// cursor; then dropped characters, clipboard shortcuts, pastes of nasty texts and focus changes.
// Like a user who has seen the message, it often goes back to a failing field and deletes in it.
MonkeyEvent drawMonkeyEvent(MonkeyRandom& random, const MonkeyView& view);

// Sends the event as the platform would: keys to `focused`, clicks to the field they name.
void sendMonkeyEvent(const MonkeyEvent& event, QLineEdit* focused, const CountFields& fields);

// One line that says what the event was, for replaying a failure by hand.
QString describeMonkeyEvent(const MonkeyEvent& event);
