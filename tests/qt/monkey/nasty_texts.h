// Clipboard texts that a count field must take without harm: signs, spaces, "$" and hex forms,
// overlong and huge numbers, non-ASCII letters and digits, control characters and NUL.
#pragma once

#include <QString>
#include <QStringList>

#include "monkey_random.h"

// The fixed list of texts known to be awkward for a count field.
const QStringList& nastyClipboardTexts();

// A text of 0 to 12 characters drawn from digits, signs, spaces, "$", hex letters, separators,
// exponent letters, non-ASCII characters (one of them outside the 16-bit range) and control
// characters.
QString randomNastyText(MonkeyRandom& random);

// The text with every character outside printable ASCII written as \uXXXX, and quoted.
QString quotedForLog(const QString& text);
