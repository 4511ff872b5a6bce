// Stopping a fuzz run with a readable account of what went wrong.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Prints the finding and aborts, which libFuzzer records as a crash and
// saves the input for.
[[noreturn]] inline void fuzzFailure(const std::string& what) {
    std::fprintf(stderr, "\n*** fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The bytes of a text with everything outside printable ASCII escaped.
inline std::string escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out + "\"";
}
