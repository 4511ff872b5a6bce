// A text as a test's name shows it: bytes other than printable ASCII as \xNN, so that every
// case's name is readable and its own.
#pragma once

#include <string>
#include <string_view>

inline std::string printable(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xf];
        }
    }
    return shown + '"';
}
