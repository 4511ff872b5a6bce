// The message dialog's rules: titles, buttons, captions, accelerators and the message's marks.
#include "window_model/message_dialog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace message_dialog;

// name labels the case and, through caseName, becomes part of the test's name; caption goes in and
// dutch must come out.
struct CaptionCase {
    const char* name;
    const char* caption;
    const char* dutch;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class ButtonCaption : public testing::TestWithParam<CaptionCase> {};

// A rule that matches replaces the caption as a whole, not just the text it found: "Say Yes now"
// becomes "&Ja". A caption no rule matches comes back unchanged.
TEST_P(ButtonCaption, IsTranslatedByTheFirstRuleThatFinds) {
    EXPECT_EQ(translateButtonCaption(GetParam().caption), GetParam().dutch);
}

// Translating twice changes nothing more: no Dutch caption holds a search text.
TEST_P(ButtonCaption, DutchCaptionsAreFinal) {
    // The near misses are "&Nee", which lacks the o of "No", and "A&lle(n)", whose ampersand
    // breaks up "All".
    EXPECT_EQ(translateButtonCaption(GetParam().dutch), GetParam().dutch);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// spaces and punctuation are dropped: "Nee is not No" becomes "NeeisnotNo". Two names that differ
// only in dropped characters would collide.
std::string caseName(const testing::TestParamInfo<CaptionCase>& info) {
    std::string name;
    // The cast below matters because isalnum is undefined for negative char values other than EOF.
    for (const char* p = info.param.name; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// Rule order decides, not position in the caption: "Cancel? No" gives "&Nee" because No is tried
// before Cancel. An ampersand inside a word hides it from the search, so "Y&es to All" passes the
// Yes rule and is caught by All, while a plain "Yes to All" stops at Yes.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, ButtonCaption,
    testing::Values(
        // The eleven captions the dialog's buttons are built with.
        CaptionCase{"Yes", "&Yes", "&Ja"}, CaptionCase{"No", "&No", "&Nee"},
        CaptionCase{"OK has no search text", "OK", "OK"},
        CaptionCase{"Cancel", "Cancel", "&Annuleer"}, CaptionCase{"Abort", "&Abort", "Af&breken"},
        CaptionCase{"Retry", "&Retry", "&Opnieuw"}, CaptionCase{"Ignore", "&Ignore", "Over&slaan"},
        CaptionCase{"All", "&All", "A&lle(n)"},
        CaptionCase{"No to All: the & splits No", "N&o to All", "A&lle(n)"},
        CaptionCase{"Yes to All: the & splits Yes", "Y&es to All", "A&lle(n)"},
        CaptionCase{"Help has no search text", "&Help", "&Help"},
        // The rules themselves. "None" holds "No", so the earlier No rule always takes it.
        CaptionCase{"None", "None!", "&Nee"}, CaptionCase{"search is case-sensitive", "yes", "yes"},
        CaptionCase{"& hides None as well", "N&one", "N&one"},
        CaptionCase{"upper case differs too", "CANCEL", "CANCEL"},
        CaptionCase{"found anywhere in the caption", "Say Yes now", "&Ja"},
        CaptionCase{"first rule wins over a later search text", "Yes to All", "&Ja"},
        CaptionCase{"No found before Cancel", "Cancel? No", "&Nee"},
        CaptionCase{"Cancel found before All", "Cancel All", "&Annuleer"},
        CaptionCase{"Nee is not No", "&Nee", "&Nee"},
        CaptionCase{"Dutch captions stay", "A&lle(n)", "A&lle(n)"}, CaptionCase{"empty", "", ""}),
    caseName);

struct TitleCase {
    // An int prints as a number in failure messages, where an 8-bit type would print as a
    // character; values must stay within 0 to 255 to survive the cast in the test.
    int type;
    const char* dutch;  // "" keeps the built title
    const char* built;  // nullptr: the application title
    MessageIcon icon;
    const char* shown;  // with "Mijn programma" as the application title
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << "type " << c.type; }

class DialogTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(DialogTitle, FollowsTheType) {
    const TitleCase& c = GetParam();
    const auto type = static_cast<std::uint8_t>(c.type);
    EXPECT_EQ(dutchTitleOf(type), c.dutch);
    // The two lookups report a missing title differently: dutchTitleOf gives an empty text,
    // builtTitleOf an empty optional. A null built therefore has to be checked with has_value
    // instead of being compared as a string.
    if (c.built == nullptr)
        EXPECT_FALSE(builtTitleOf(type).has_value());
    else
        EXPECT_EQ(builtTitleOf(type), c.built);
    EXPECT_EQ(iconOf(type), c.icon);
    EXPECT_EQ(shownTitleOf(type, "Mijn programma"), c.shown);
}

// Types 5 and 255 lie outside the named ones and must behave like mtCustom: no title of their own,
// no icon, and the application title on display.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, DialogTitle,
    testing::Values(
        TitleCase{mtWarning, "Waarschuwing", "Warning", MessageIcon::Warning, "Waarschuwing"},
        TitleCase{mtError, "Fout", "Error", MessageIcon::Error, "Fout"},
        TitleCase{mtInformation, "Informatie", "Information", MessageIcon::Information,
                  "Informatie"},
        TitleCase{mtConfirmation, "Bevestiging", "Confirm", MessageIcon::Question, "Bevestiging"},
        TitleCase{mtCustom, "", nullptr, MessageIcon::None, "Mijn programma"},
        TitleCase{5, "", nullptr, MessageIcon::None, "Mijn programma"},
        TitleCase{255, "", nullptr, MessageIcon::None, "Mijn programma"}));

// A button set: the buttons' names left to right with their Dutch captions, the default button
// and the cancel button ("" for none).
struct ButtonsCase {
    ButtonSet set;
    std::vector<std::string> names;
    std::vector<std::string> captions;
    std::string defaultButton;
    std::string cancelButton;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << "set " << c.set; }

class Buttons : public testing::TestWithParam<ButtonsCase> {};

// buttonKindsOf yields indices into kButtonKinds. Names and captions are filled in the same loop,
// so entry i of both describes the same button.
TEST_P(Buttons, ComeInBitOrderWithTheirRoles) {
    const ButtonsCase& c = GetParam();
    std::vector<std::string> names;
    std::vector<std::string> captions;
    for (std::size_t kind : buttonKindsOf(c.set)) {
        names.emplace_back(kButtonKinds[kind].name);
        captions.push_back(dutchCaptionOf(kind));
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(captions, c.captions);
    // Turns an absent kind into "", the way ButtonsCase writes "none", and looks into the table
    // only when there is an index.
    const auto nameOf = [](std::optional<std::size_t> kind) {
        return kind ? std::string(kButtonKinds[*kind].name) : std::string();
    };
    EXPECT_EQ(nameOf(defaultButtonKindOf(c.set)), c.defaultButton);
    EXPECT_EQ(nameOf(cancelButtonKindOf(c.set)), c.cancelButton);
}

// Roles do not follow position: with Yes, OK and Cancel the default is OK although Yes stands
// leftmost. Without OK the default falls to Yes or Retry, and a set with none of these has no
// default. Without Cancel, No takes the cancel role, and so does OK when it stands alone. 0x07FF
// sets bits 0 to 10, one for each of the eleven kinds.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, Buttons,
    testing::Values(ButtonsCase{mbOK, {"OK"}, {"OK"}, "OK", "OK"},
                    ButtonsCase{mbYes | mbNo | mbCancel,
                                {"Yes", "No", "Cancel"},
                                {"&Ja", "&Nee", "&Annuleer"},
                                "Yes",
                                "Cancel"},
                    ButtonsCase{mbYes | mbNo, {"Yes", "No"}, {"&Ja", "&Nee"}, "Yes", "No"},
                    ButtonsCase{mbAbort | mbRetry | mbIgnore,
                                {"Abort", "Retry", "Ignore"},
                                {"Af&breken", "&Opnieuw", "Over&slaan"},
                                "Retry",
                                ""},
                    ButtonsCase{mbOK | mbCancel | mbYes,
                                {"Yes", "OK", "Cancel"},
                                {"&Ja", "OK", "&Annuleer"},
                                "OK",
                                "Cancel"},
                    ButtonsCase{mbHelp | mbAll, {"All", "Help"}, {"A&lle(n)", "&Help"}, "", ""},
                    ButtonsCase{0x07FF,
                                {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
                                 "NoToAll", "YesToAll", "Help"},
                                {"&Ja", "&Nee", "OK", "&Annuleer", "Af&breken", "&Opnieuw",
                                 "Over&slaan", "A&lle(n)", "A&lle(n)", "A&lle(n)", "&Help"},
                                "OK",
                                "Cancel"},
                    // Bits 11 to 15 ask for nothing.
                    ButtonsCase{0xF800, {}, {}, "", ""},
                    ButtonsCase{0xF800 | mbNo, {"No"}, {"&Nee"}, "", "No"}));

// Compares the whole table in order, so a kind that is added, dropped or moved fails here as well
// as one with a changed result. The last entry, Help, carries mrNone.
TEST(ButtonKinds, CloseWithTheirModalResults) {
    std::vector<int> results;
    for (const ButtonKind& kind : kButtonKinds) results.push_back(kind.result);
    EXPECT_EQ(results, (std::vector<int>{mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore,
                                         mrAll, mrNoToAll, mrYesToAll, mrNone}));
}

struct AcceleratorCase {
    const char* caption;
    // 0 stands for no accelerator. The type holds a full code point, so a letter of several UTF-8
    // bytes is still one key.
    char32_t key;
};

void PrintTo(const AcceleratorCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }

class Accelerator : public testing::TestWithParam<AcceleratorCase> {};

TEST_P(Accelerator, IsTheLetterAfterASingleAmpersand) {
    EXPECT_EQ(acceleratorOf(GetParam().caption), GetParam().key) << GetParam().caption;
}

// A doubled ampersand is skipped as a pair: "R&&D" has no key, and "R&&D &nu" goes on to find N.
// The first single ampersand wins, so "&a&b" gives A, and one at the very end marks nothing. ASCII
// letters come back in upper case, but the two bytes of the accented e decode to 0xE9, its
// lower-case code.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, Accelerator,
    testing::Values(AcceleratorCase{"&Ja", U'J'}, AcceleratorCase{"&Nee", U'N'},
                    AcceleratorCase{"Af&breken", U'B'}, AcceleratorCase{"Over&slaan", U'S'},
                    AcceleratorCase{"A&lle(n)", U'L'}, AcceleratorCase{"OK", 0},
                    AcceleratorCase{"", 0}, AcceleratorCase{"Eind&", 0}, AcceleratorCase{"R&&D", 0},
                    AcceleratorCase{"R&&D &nu", U'N'}, AcceleratorCase{"&1", U'1'},
                    AcceleratorCase{"&\xC3\xA9", 0xE9}, AcceleratorCase{"&a&b", U'A'}));

// Which button a key presses among the Dutch captions of a set; -1 for none.
struct PressCase {
    ButtonSet set;
    char32_t key;
    // 0 is a valid hit, the first button, which is why a miss needs -1.
    int pressed;  // index from the left
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "set " << c.set << " key " << static_cast<unsigned>(c.key);
}

class PressedByKey : public testing::TestWithParam<PressCase> {};

TEST_P(PressedByKey, IsTheLeftmostWithThatAccelerator) {
    std::vector<std::string> captions;
    // The captions keep the order of buttonKindsOf, so the result is a position in this row and
    // not an index into kButtonKinds: with only No to All and Yes to All, L gives 0.
    for (std::size_t kind : buttonKindsOf(GetParam().set)) captions.push_back(dutchCaptionOf(kind));
    const std::optional<std::size_t> pressed = buttonForAccelerator(captions, GetParam().key);
    EXPECT_EQ(pressed ? static_cast<int>(*pressed) : -1, GetParam().pressed);
}

// Keys follow the Dutch captions: A presses "&Annuleer" at index 2, and B presses "Af&breken"
// although the word starts with A.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, PressedByKey,
    testing::Values(PressCase{mbYes | mbNo | mbCancel, U'J', 0},
                    PressCase{mbYes | mbNo | mbCancel, U'N', 1},
                    PressCase{mbYes | mbNo | mbCancel, U'n', 1},  // either case
                    PressCase{mbYes | mbNo | mbCancel, U'A', 2},
                    PressCase{mbYes | mbNo | mbCancel, U'X', -1},
                    PressCase{mbYes | mbNo | mbCancel, 0, -1},
                    // OK has no accelerator.
                    PressCase{mbOK, U'O', -1},
                    // All, No to All and Yes to All share L: the leftmost takes it.
                    PressCase{mbAll | mbNoToAll | mbYesToAll, U'L', 0},
                    PressCase{mbNoToAll | mbYesToAll, U'L', 0},
                    PressCase{mbAbort | mbRetry | mbIgnore, U'B', 0},
                    PressCase{mbAbort | mbRetry | mbIgnore, U'S', 2}));

// Only the second flag may be set. The first rules a key out even when combined with the second,
// and the third does so by itself.
TEST(AcceleratorModifiers, BareOrAltOnly) {
    EXPECT_TRUE(acceleratorModifiersAllowed(false, false, false));
    EXPECT_TRUE(acceleratorModifiersAllowed(false, true, false));
    EXPECT_FALSE(acceleratorModifiersAllowed(true, false, false));
    EXPECT_FALSE(acceleratorModifiersAllowed(true, true, false));
    EXPECT_FALSE(acceleratorModifiersAllowed(false, false, true));
}

struct PlainCase {
    const char* message;
    const char* plain;
    const char* marked;  // the characters walkMnemonics marks, in order
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class MessageMarks : public testing::TestWithParam<PlainCase> {};

// Checks two routes to the same text: messagePlainText returns it directly, while walkMnemonics
// hands over characters one at a time, through the first callback when unmarked and the second
// when marked.
TEST_P(MessageMarks, AmpersandMarksTheNextCharacter) {
    EXPECT_EQ(messagePlainText(GetParam().message), GetParam().plain);
    std::u16string marked;
    std::u16string shown;
    const std::string message = GetParam().message;
    // Each byte is widened by itself, so a character of several UTF-8 bytes would turn into
    // several wrong units.
    const std::u16string wide(message.begin(), message.end());  // ASCII cases only
    walkMnemonics(
        std::u16string_view(wide), [&](char16_t c) { shown += c; },
        [&](char16_t c) {
            // Marked characters are part of the visible text too; without this line shown would
            // lack them and differ from plain.
            shown += c;
            marked += c;
        });
    // Copied into a named string because begin() and end() must come from the same object.
    const std::string expectedMarked = GetParam().marked;
    EXPECT_EQ(marked, std::u16string(expectedMarked.begin(), expectedMarked.end()));
    const std::string plain = GetParam().plain;
    EXPECT_EQ(shown, std::u16string(plain.begin(), plain.end()));
}

// In "&&&x" the first two ampersands give one literal "&" and the third marks x. In "a & b" the
// ampersand vanishes and marks the space after it, leaving two spaces. A final ampersand stays
// visible, as in "Eind&". Unlike acceleratorOf, which stops at the first mark, "&a&b" marks both
// letters. "&amp;" is not read as an HTML entity: only its ampersand goes.
INSTANTIATE_TEST_SUITE_P(
    MessageDialog, MessageMarks,
    testing::Values(PlainCase{"Foutieve invoer!", "Foutieve invoer!", ""},
                    PlainCase{"&Opslaan", "Opslaan", "O"}, PlainCase{"R&&D", "R&D", ""},
                    PlainCase{"a & b", "a  b", " "}, PlainCase{"Eind&", "Eind&", ""},
                    PlainCase{"&&&x", "&x", "x"}, PlainCase{"&a&b", "ab", "ab"},
                    PlainCase{"<b>&amp;</b>", "<b>amp;</b>", "a"},
                    PlainCase{"regel 1\r\nregel 2", "regel 1\r\nregel 2", ""},
                    PlainCase{"", "", ""}));

}  // namespace
