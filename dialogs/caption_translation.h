// Dutch captions for the message dialog's buttons.
#pragma once

#include <QString>

// Applies the eight translation rules in order to a button caption. Each rule looks for its
// search text in the caption as it stands after the earlier rules (case-sensitive, "&"
// included) and, when found, replaces the whole caption.
QString translateButtonCaption(QString caption);
