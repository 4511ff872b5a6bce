// Widths of result texts from per-character advances, checked against Qt's layout.
#include "ui/text_width.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The locale's decimal point joins the set only if it is a single ASCII character not yet there.
// The constructor uses each code as an unchecked index into advances_, so the limit of 128 bounds
// it.
QString resultCharacters() {
    QString chars = QStringLiteral("0123456789.,-+%? ");
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 128 && !chars.contains(point))
        chars += point;
    return chars;
}

}  // namespace

// Tries every ordered pair of result characters, 17 x 17 without an extra decimal point. One pair
// that Qt lays out at another width than the rounded-up sum, as kerning can cause, makes the
// object inexact, and of() then returns -1 for every text.
TextWidth::TextWidth(const QFont& font) : font_(font) {
    const QFontMetricsF metricsF(font);
    const QFontMetrics metrics(font);
    const QString chars = resultCharacters();
    lineHeight_ = metrics.boundingRect(QRect(), Qt::AlignLeft, chars).height();
    for (QChar c : chars) advances_[c.unicode()] = metricsF.horizontalAdvance(c);
    exact_ = true;
    for (QChar a : chars) {
        for (QChar b : chars) {
            const QString pair = QString(a) + b;
            const int laidOut = metrics.boundingRect(QRect(), Qt::AlignLeft, pair).width();
            if (laidOut !=
                static_cast<int>(std::ceil(advances_[a.unicode()] + advances_[b.unicode()]))) {
                exact_ = false;
                return;
            }
        }
    }
}

const TextWidth& TextWidth::forFont(const QFont& font) {
    // Entries are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    static std::vector<std::unique_ptr<TextWidth>> known;
    for (const auto& widths : known)
        if (widths->font() == font) return *widths;
    known.push_back(std::make_unique<TextWidth>(font));
    return *known.back();
}

int TextWidth::of(const QString& text) const {
    if (!exact_) return -1;
    qreal width = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A zero advance marks a character that was not measured; -1 tells the caller that no
        // width is known.
        if (u >= advances_.size() || advances_[u] == 0) return -1;
        width += advances_[u];
    }
    // Rounds once, after summing: three advances of 6.4 give 19.2 and so 20, where rounding each
    // would give 21.
    return static_cast<int>(std::ceil(width));
}
