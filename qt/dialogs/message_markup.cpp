// The message text of a dialog as the label shows it: "&x" underlines x, "&&" is one "&".
#include "qt/dialogs/message_markup.h"

#include <string_view>

#include "window_model/message_dialog.h"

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

std::u16string_view codeUnitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

QString messageToRichText(const QString& message) {
    // Carriage returns of "\r\n" line ends would show as extra blank space under pre-wrap.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    message_dialog::walkMnemonics(
        codeUnitsOf(text), [&](char16_t c) { html += escapedCharacter(QChar(c)); },
        [&](char16_t c) {
            html += QStringLiteral("<u>") + escapedCharacter(QChar(c)) + QStringLiteral("</u>");
        });
    html += QStringLiteral("</span>");
    return html;
}

QString messageToPlainText(const QString& message) {
    QString plain;
    plain.reserve(message.size());
    const auto add = [&plain](char16_t c) { plain += QChar(c); };
    message_dialog::walkMnemonics(codeUnitsOf(message), add, add);
    return plain;
}
