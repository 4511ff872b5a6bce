// The message text of a dialog as the label shows it: "&x" underlines x, "&&" is one "&".
#include "dialogs/message_markup.h"

namespace {

QString escapedCharacter(QChar c) {
    switch (c.unicode()) {
        case '&':
            return QStringLiteral("&amp;");
        case '<':
            return QStringLiteral("&lt;");
        case '>':
            return QStringLiteral("&gt;");
        case '"':
            return QStringLiteral("&quot;");
        default:
            return QString(c);
    }
}

// Walks the message once, calling plain(c) for every shown character and marked(c) for the
// character after a single "&".
template <typename Plain, typename Marked>
void walkMnemonics(const QString& message, Plain plain, Marked marked) {
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message.at(i);
        if (c != u'&' || i + 1 == message.size()) {
            plain(c);
            continue;
        }
        const QChar next = message.at(++i);
        if (next == u'&') {
            plain(next);
        } else {
            marked(next);
        }
    }
}

}  // namespace

QString messageToRichText(const QString& message) {
    // Carriage returns of "\r\n" line ends would show as extra blank space under pre-wrap.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    walkMnemonics(
        text, [&](QChar c) { html += escapedCharacter(c); },
        [&](QChar c) {
            html += QStringLiteral("<u>") + escapedCharacter(c) + QStringLiteral("</u>");
        });
    html += QStringLiteral("</span>");
    return html;
}

QString messageToPlainText(const QString& message) {
    QString plain;
    plain.reserve(message.size());
    walkMnemonics(
        message, [&](QChar c) { plain += c; }, [&](QChar c) { plain += c; });
    return plain;
}
