// Dutch captions for the message dialog's buttons.
#include "dialogs/caption_translation.h"

namespace {

struct CaptionRule {
    const char* searchText;
    const char* dutchCaption;
};

// The order matters: a later rule sees what an earlier one wrote. No Dutch caption holds the
// search text of a later rule, so each caption is replaced at most by its first match.
constexpr CaptionRule kCaptionRules[] = {
    {"Yes", "&Ja"},         {"No", "&Nee"},        {"Cancel", "&Annuleer"},  {"None", "&Geen"},
    {"Abort", "Af&breken"}, {"Retry", "&Opnieuw"}, {"Ignore", "Over&slaan"}, {"All", "A&lle(n)"},
};

}  // namespace

QString translateButtonCaption(QString caption) {
    for (const CaptionRule& rule : kCaptionRules) {
        if (caption.contains(QLatin1String(rule.searchText), Qt::CaseSensitive)) {
            caption = QLatin1String(rule.dutchCaption);
        }
    }
    return caption;
}
