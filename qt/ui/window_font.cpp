// Choice of the main window's font, checked against what fontconfig really gives.
#include "qt/ui/window_font.h"

#include <QFontInfo>
#include <QStringList>

#include "window_model/window_scale.h"

bool fontFamilyAvailable(const QFont& font) {
    // A missing family is substituted silently, so compare what was resolved.
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

QFont windowFont(double scale) {
    const int pixels = window_scale::fontPixelHeight(scale);
    const QStringList preferred = {QStringLiteral("DejaVu Sans Condensed"),
                                   QStringLiteral("DejaVu Sans")};
    for (const QString& family : preferred) {
        QFont font(family);
        font.setPixelSize(pixels);
        if (fontFamilyAvailable(font)) return font;
    }
    QFont font;  // the platform's default sans serif, at the same pixel height
    font.setPixelSize(pixels);
    return font;
}
