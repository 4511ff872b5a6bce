// What a key must do to the count field that has the focus: a digit goes in at the cursor (over
// the selection), any other character is dropped before the field sees it.
#pragma once

#include <QString>

#include "monkey_events.h"

class QLineEdit;

// The focused field as a key finds it.
struct FieldBeforeKey {
    QString text;
    int cursor = 0;
    int selectionStart = -1;  // -1 without a selection
    int selectionLength = 0;

    static FieldBeforeKey of(const QLineEdit& field);
};

// Checks the field after `event` against what the event must have done to it, for the keys
// whose effect is certain: a character other than a digit or Backspace, or one typed with Ctrl,
// Alt or Meta, leaves the field and its cursor alone and runs no change handler; a plain digit
// is inserted, unless the field already holds six characters and nothing is selected. Returns
// what is wrong, or an empty text; other events are not judged here.
QString checkKeyEffect(const MonkeyEvent& event, const FieldBeforeKey& before,
                       const QLineEdit& field, int changeRuns);
