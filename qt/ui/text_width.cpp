// Widths of result texts from per-character advances, checked against Qt's layout.
#include "qt/ui/text_width.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

QString resultCharacters() {
    QString chars = QStringLiteral("0123456789.,-+%? ");
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 128 && !chars.contains(point))
        chars += point;
    return chars;
}

// True when, laid out in `font`, every character of `chars` is followed by the next one at exactly
// its own advance, for every ordered pair of them: no kerning, ligature or other shaping. One
// layout of a text that holds each pair side by side answers for all pairs at once.
bool pairsKeepTheirAdvances(const QFont& font, const QString& chars,
                            const std::array<qreal, 128>& advances) {
    QString pairs;
    pairs.reserve(2 * chars.size() * chars.size());
    for (QChar a : chars) {
        for (QChar b : chars) {
            pairs += a;
            pairs += b;
        }
    }
    QTextLayout layout(pairs, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    std::vector<QPointF> positions;
    for (const QGlyphRun& run : runs) {
        const QList<QPointF> p = run.positions();
        positions.insert(positions.end(), p.begin(), p.end());
    }
    if (positions.size() != static_cast<std::size_t>(pairs.size())) return false;
    std::sort(positions.begin(), positions.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    for (qsizetype i = 0; i + 1 < pairs.size(); ++i) {
        const qreal step = positions[i + 1].x() - positions[i].x();
        if (step != advances[pairs[i].unicode()]) return false;
    }
    return true;
}

}  // namespace

TextWidth::TextWidth(const QFont& font) : font_(font) {
    const QFontMetricsF metricsF(font);
    const QFontMetrics metrics(font);
    const QString chars = resultCharacters();
    lineHeight_ = metrics.boundingRect(QRect(), Qt::AlignLeft, chars).height();
    for (QChar c : chars) {
        const char16_t u = c.unicode();
        advances_[u] = metricsF.horizontalAdvance(c);
        // A glyph that reaches past its advance widens a text it ends by that much.
        overhangs_[u] = std::max<qreal>(
            0, metricsF.boundingRect(QRectF(), Qt::AlignLeft, QString(c)).width() - advances_[u]);
    }
    exact_ = pairsKeepTheirAdvances(font, chars, advances_);
    ascent_ = metricsF.ascent();
    textHeight_ = metricsF.height();
    rawFont_ = QRawFont::fromFont(font);
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(chars);
    if (glyphs.size() != chars.size()) return;
    for (qsizetype i = 0; i < chars.size(); ++i) glyphs_[chars[i].unicode()] = glyphs[i];
}

const TextWidth& TextWidth::forFont(const QFont& font) {
    static std::vector<std::unique_ptr<TextWidth>> known;
    for (const auto& widths : known)
        if (widths->font() == font) return *widths;
    known.push_back(std::make_unique<TextWidth>(font));
    return *known.back();
}

int TextWidth::of(const QString& text) const {
    // Qt measures the ink of a last glyph differently after a space; such texts take the long way.
    if (!exact_ || text.isEmpty() || text.back() == u' ') return -1;
    qreal width = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= advances_.size() || advances_[u] == 0) return -1;
        width += advances_[u];
    }
    return static_cast<int>(std::ceil(width + overhangs_[text.back().unicode()]));
}

QGlyphRun TextWidth::glyphRun(const QString& text, const QRect& rect) const {
    QGlyphRun run;
    if (of(text) < 0 || !rawFont_.isValid()) return run;
    qreal width = overhangs_[text.back().unicode()];
    for (QChar c : text) width += advances_[c.unicode()];
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    qreal x = rect.x() + rect.width() - width;
    const qreal baseline = rect.y() + (rect.height() - textHeight_) / 2 + ascent_;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (glyphs_[u] == 0) return {};
        glyphs << glyphs_[u];
        positions << QPointF(x, baseline);
        x += advances_[u];
    }
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}
