// The default error display's text: the exception's message and its full stop.
#include "window_model/error_display.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>

namespace {

using error_display::defaultErrorText;
using error_display::escapedExceptionMessage;

// shown holds the complete expected text rather than only the ending, so a message that must stay
// untouched is written out twice.
struct TextCase {
    const char* message;
    const char* shown;
};

// Has to live in the same namespace as TextCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class DefaultErrorText : public testing::TestWithParam<TextCase> {};

// A full stop is added when the last character's code is above that of ".".
TEST_P(DefaultErrorText, AddsAFullStopAfterCodesAboveIt) {
    EXPECT_EQ(defaultErrorText(GetParam().message), GetParam().shown);
}

// "/" (0x2F) and "-" (0x2D) sit on either side of "." (0x2E), so they pin the boundary. "!", ")"
// and the space lie below it and add nothing. The last UTF-8 bytes 0xA9 and 0xAC must count as
// unsigned: as negative chars they would fall below "." and lose their stop.
INSTANTIATE_TEST_SUITE_P(
    ErrorDisplay, DefaultErrorText,
    testing::Values(TextCase{"", ""}, TextCase{"Out of memory", "Out of memory."},
                    TextCase{"Code 7", "Code 7."}, TextCase{"Kan niet:", "Kan niet:."},
                    TextCase{"Waarom?", "Waarom?."}, TextCase{"a/", "a/."},
                    TextCase{"caf\xC3\xA9", "caf\xC3\xA9."},    // non-ASCII letter
                    TextCase{"\xE2\x82\xAC", "\xE2\x82\xAC."},  // euro sign, three bytes
                    TextCase{"Klaar.", "Klaar."}, TextCase{"Fout!", "Fout!"},
                    TextCase{"(zie boven)", "(zie boven)"},
                    TextCase{"ends in a space ", "ends in a space "}, TextCase{"a-", "a-"}));

TEST(EscapedExceptionMessage, NamesWhatWasThrown) {
    // bad_alloc gets a fixed text, since what() differs between standard libraries.
    EXPECT_EQ(escapedExceptionMessage(std::make_exception_ptr(std::bad_alloc())), "Out of memory");
    EXPECT_EQ(escapedExceptionMessage(std::make_exception_ptr(std::runtime_error("Geen schijf"))),
              "Geen schijf");
    // An int carries no message to read, so a general text replaces it.
    EXPECT_EQ(escapedExceptionMessage(std::make_exception_ptr(42)), "Unknown exception");
    EXPECT_EQ(defaultErrorText(escapedExceptionMessage(std::make_exception_ptr(std::bad_alloc()))),
              "Out of memory.");
}

TEST(LastResortBox, IsTitledApplicationError) {
    EXPECT_EQ(error_display::kLastResortTitle, "Application Error");
}

}  // namespace
