// The nasty clipboard texts: a fixed list and a generator of random mixtures.
#include "nasty_texts.h"

#include <array>

namespace {

// Joins three pieces because a conversion from const char* stops at the first NUL: a plain literal
// "1\0002" would arrive as "1". withNul("1", "2") gives three characters, with the NUL in the
// middle, and withNul("", "5") starts with it.
QString withNul(const char* before, const char* after) {
    return QString::fromLatin1(before) + QChar(u'\0') + QString::fromLatin1(after);
}

}  // namespace

const QStringList& nastyClipboardTexts() {
    static const QStringList texts = {
        // Empty, blank and lone signs.
        QString(), " ", "      ", "+", "-", "$", "+-", "--5", "$$1",
        // Valid forms, including the edge of six characters.
        "0", "7", "007", " 42", "   7", "+7", "-0", "$0", "$1F", "$1f", "$fffff", "$FFFFF",
        "999999", "100000", "000000",
        // Negative counts: valid integers that are not counts.
        "-5", "-1", "-99999", " -3", "$FFFFFFFF", "$80000000", "$-1",
        // Overlong and huge numbers, truncated by the field's limit.
        "1234567890123", "99999999999999999999", "2147483647", "2147483648", "-2147483648",
        "4294967296", "$100000", "$123456789", "0000000000001",
        // Forms that are not integers.
        "7 ", "1.5", "1,5", "1e3", "1E3", "0x1F", "0X1F", "+$5", "-$5", "$ 5", " $ 5", "$G", "5-",
        "1 000", "1.000", "abc", "zero", "twaalf", "NaN", "inf",
        // Non-ASCII: accented letters, Arabic-Indic and full-width digits, superscripts, emoji.
        QString::fromUtf8("é"), QString::fromUtf8("5é"), QString::fromUtf8("٣"),
        QString::fromUtf8("١٢٣"), QString::fromUtf8("５"), QString::fromUtf8("²"),
        QString::fromUtf8("😀"), QString::fromUtf8("1😀"), QString::fromUtf8("12345😀"),
        QString::fromUtf8("😀😀😀😀"), QString::fromUtf8("\u00a05"), QString::fromUtf8("5\u200b"),
        // Control characters and NUL.
        "\t5", "5\t", "\n", "5\n", "5\r\n", "\r", "\x01", "\x1b", "\x7f", "\b5",
        QString(QChar(u'\0')), withNul("5", ""), withNul("", "5"), withNul("1", "2")};
    return texts;
}

QString randomNastyText(MonkeyRandom& random) {
    // Entries are QString rather than QChar because the emoji takes two UTF-16 units. "0", the
    // space and "$" stand in it twice, which doubles their share in an even pick. Keep the size 30
    // equal to the number of entries: a larger size would compile and add empty strings that
    // lengthen no text.
    static const std::array<QString, 30> alphabet = {"0",
                                                     "1",
                                                     "5",
                                                     "9",
                                                     "0",
                                                     "7",
                                                     " ",
                                                     " ",
                                                     "+",
                                                     "-",
                                                     "$",
                                                     "$",
                                                     "A",
                                                     "f",
                                                     "F",
                                                     "x",
                                                     "e",
                                                     ".",
                                                     ",",
                                                     "\t",
                                                     "\n",
                                                     "\x01",
                                                     QString(QChar(u'\0')),
                                                     QString::fromUtf8("é"),
                                                     QString::fromUtf8("٣"),
                                                     QString::fromUtf8("５"),
                                                     QString::fromUtf8("😀"),
                                                     "\x7f",
                                                     "3",
                                                     "8"};
    // The length counts picks, not UTF-16 units: twelve picks of the emoji give a QString of size
    // 24. A length of 0 skips the loop and returns an empty text.
    const std::uint32_t length = random.below(13);
    QString text;
    for (std::uint32_t i = 0; i < length; ++i) text += random.pickFrom(alphabet);
    return text;
}

QString quotedForLog(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\') {
            quoted += c;
        } else {
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        }
    }
    return quoted + u'"';
}
