// The width of a one-line result text in a font, without laying the text out.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <array>

// Qt lays out and shapes a text to size a label; for the result texts (digits, separators, sign,
// "%", "?" and spaces) the sum of the characters' advances gives the same width when the font
// pairs none of them by kerning, which the constructor checks on every pair in one layout.
class TextWidth {
  public:
    explicit TextWidth(const QFont& font);

    // One shared instance per font, as the check lays out a text of some hundred characters.
    static const TextWidth& forFont(const QFont& font);

    // The width that QFontMetrics::boundingRect gives for `text`, or -1 when the text holds a
    // character outside the checked set or the font kerns a pair of them.
    int of(const QString& text) const;
    // The glyphs of `text` where Qt's own drawing of it right-aligned and vertically centred in
    // `rect` puts them, without shaping it; empty where of() gives -1.
    QGlyphRun glyphRun(const QString& text, const QRect& rect) const;
    const QFont& font() const { return font_; }
    // The height of one line of text, as QFontMetrics::boundingRect gives it.
    int lineHeight() const { return lineHeight_; }

  private:
    QFont font_;
    bool exact_ = false;
    int lineHeight_ = 0;
    std::array<qreal, 128> advances_{};   // of the checked characters; 0 for the others
    std::array<qreal, 128> overhangs_{};  // ink past the advance, when the character ends a text
    std::array<quint32, 128> glyphs_{};
    QRawFont rawFont_;
    qreal ascent_ = 0;
    qreal textHeight_ = 0;
};
