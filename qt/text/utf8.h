// Our texts are UTF-8 throughout; Qt's are UTF-16. The one way from the first to the second.
#pragma once

#include <QString>
#include <string_view>

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
