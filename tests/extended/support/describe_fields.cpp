// Extended values in test messages.
#include "tests/extended/support/describe_fields.h"

#include <cstdio>

// Prints four hex digits, a colon and sixteen more, 21 characters that fit the 48-byte buffer.
std::string describe(ExtendedFields f) {
    char text[48];
    std::snprintf(text, sizeof text, "%04x:%016llx", f.signExponent,
                  static_cast<unsigned long long>(f.significand));
    return text;
}
