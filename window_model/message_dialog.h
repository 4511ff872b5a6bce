// The message dialog's rules: types and titles, button kinds and their captions, default and
// cancel buttons, accelerators, and the message text with its "&" marks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Dialog type codes; only 0 to 4 are valid.
enum DialogType : std::uint8_t {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

// Button set: bit n asks for a button of kind n. Bits 11 to 15 are ignored.
using ButtonSet = std::uint16_t;
enum ButtonBit : ButtonSet {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};

// Modal results.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

namespace message_dialog {

// The title shown for a type: Dutch for types 0 to 3; empty for the custom type and any
// unknown code, which keep the title the dialog was built with.
std::string_view dutchTitleOf(std::uint8_t dialogType);

// The title the dialog is built with, before the Dutch one replaces it; nothing for the custom
// type and unknown codes, which take the application title.
std::optional<std::string_view> builtTitleOf(std::uint8_t dialogType);

// The title the dialog shows: the Dutch one, else the one it was built with, else the
// application title the front end hands in.
std::string_view shownTitleOf(std::uint8_t dialogType, std::string_view applicationTitle);

// The standard icon beside the message; types other than 0 to 3 show none.
enum class MessageIcon : std::uint8_t { None, Warning, Error, Information, Question };
MessageIcon iconOf(std::uint8_t dialogType);

struct ButtonKind {
    std::string_view name;     // the button's object name
    std::string_view caption;  // as built, before the Dutch captions replace it
    int result;                // modal result; Help's is mrNone and closes nothing
};

// In bit order, which is also the order from left to right and along Tab.
inline constexpr std::array<ButtonKind, 11> kButtonKinds = {{
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Y&es to All", mrYesToAll},
    {"Help", "&Help", mrNone},
}};

// The kinds (bit numbers) a set asks for, in bit order.
std::vector<std::size_t> buttonKindsOf(ButtonSet buttons);

// The default button: OK, else Yes, else Retry; nothing when the set holds none of them.
std::optional<std::size_t> defaultButtonKindOf(ButtonSet buttons);
// The cancel button, which Esc presses: Cancel, else No, else OK; nothing when none is there.
std::optional<std::size_t> cancelButtonKindOf(ButtonSet buttons);

// Applies the eight translation rules in order to a button caption. Each rule looks for its
// search text in the caption as it stands after the earlier rules (case-sensitive, "&"
// included) and, when found, replaces the whole caption.
std::string translateButtonCaption(std::string caption);

// The button a kind shows: its built caption, translated.
std::string dutchCaptionOf(std::size_t kind);

// The accelerator of a caption: the character after the first single "&", upper-cased when it
// is an ASCII letter ("&Ja" gives 'J', "Af&breken" 'B'); 0 when there is none. "&&" is a
// literal "&".
char32_t acceleratorOf(std::string_view caption);

// Whether a key with these modifiers may press a button by its accelerator: bare or with Alt.
constexpr bool acceleratorModifiersAllowed(bool control, bool alt, bool meta) {
    static_cast<void>(alt);
    return !control && !meta;
}

// The button, from the left, that a key presses by its accelerator: the first whose caption's
// accelerator is key (an ASCII letter in either case); nothing when none has, or key is 0.
std::optional<std::size_t> buttonForAccelerator(const std::vector<std::string>& captions,
                                                char32_t key);

// Walks a message once, calling plain(c) for every shown character and marked(c) for the
// character after a single "&" (shown underlined). "&&" shows one "&"; a lone "&" at the end is
// shown as it is. Works on any code unit type the front end's strings use.
template <typename Char, typename Plain, typename Marked>
void walkMnemonics(std::basic_string_view<Char> message, Plain plain, Marked marked) {
    for (std::size_t i = 0; i < message.size(); ++i) {
        const Char c = message[i];
        if (c != Char('&') || i + 1 == message.size()) {
            plain(c);
            continue;
        }
        const Char next = message[++i];
        if (next == Char('&')) {
            plain(next);
        } else {
            marked(next);
        }
    }
}

// The message without marks, as read aloud: "&x" gives x and "&&" gives "&".
std::string messagePlainText(std::string_view message);

}  // namespace message_dialog
