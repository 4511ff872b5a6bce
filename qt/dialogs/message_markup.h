// The message text of a dialog as the label shows it: "&x" underlines x, "&&" is one "&".
#pragma once

#include <QString>

// Rich text for the message label: everything HTML-escaped, white space and line breaks kept,
// "&x" as an underlined x and "&&" as a single "&". A lone "&" at the end is shown as it is.
QString messageToRichText(const QString& message);

// The same text without markup, as read aloud: "&x" gives x and "&&" gives "&".
QString messageToPlainText(const QString& message);
