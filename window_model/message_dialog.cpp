// The message dialog's rules: titles, buttons, captions and accelerators.
#include "window_model/message_dialog.h"

#include <bit>

namespace message_dialog {

namespace {

struct CaptionRule {
    std::string_view searchText;
    std::string_view dutchCaption;
};

// The order matters: a later rule sees what an earlier one wrote. No Dutch caption holds the
// search text of a later rule, so each caption is replaced at most by its first match.
constexpr CaptionRule kCaptionRules[] = {
    {"Yes", "&Ja"},         {"No", "&Nee"},        {"Cancel", "&Annuleer"},  {"None", "&Geen"},
    {"Abort", "Af&breken"}, {"Retry", "&Opnieuw"}, {"Ignore", "Over&slaan"}, {"All", "A&lle(n)"},
};

// Turns a one-bit mask into its index in kButtonKinds: mbOK is 4, whose two trailing zeros give 2.
// The mask must have a bit set, since zero would count all the bits and land outside the table.
constexpr std::size_t kindOf(ButtonBit bit) {
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(bit)));
}

// The order of bits is the priority, not their numeric order: with OK listed first, a set of Yes
// and OK gives 2, although Yes is the lower bit.
std::optional<std::size_t> firstPresent(ButtonSet buttons, std::initializer_list<ButtonBit> bits) {
    for (ButtonBit bit : bits)
        if (buttons & bit) return kindOf(bit);
    return std::nullopt;
}

// The code point that starts at text[at] in UTF-8, and its length; a malformed byte stands for
// itself.
char32_t codePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The leading one bits of the first byte give the sequence length; 0 marks a byte that cannot
    // start a sequence.
    const std::size_t n = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // ASCII returns here too. A sequence cut off by the end of the text also stops here, so the
    // loop below cannot read past it.
    if (n <= 1 || at + n > text.size()) return lead;
    // Keeps the payload bits of the lead byte. For "é" (C3 A9) the mask is 0x1F, leaving 3; the
    // loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return lead;
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

}  // namespace

std::string_view dutchTitleOf(std::uint8_t dialogType) {
    switch (dialogType) {
        case mtWarning:
            return "Waarschuwing";
        case mtError:
            return "Fout";
        case mtInformation:
            return "Informatie";
        case mtConfirmation:
            return "Bevestiging";
        default:
            return {};
    }
}

// The result may view the caller's applicationTitle, so that storage must outlive it.
std::string_view shownTitleOf(std::uint8_t dialogType, std::string_view applicationTitle) {
    const std::string_view dutch = dutchTitleOf(dialogType);
    if (!dutch.empty()) return dutch;
    return builtTitleOf(dialogType).value_or(applicationTitle);
}

std::optional<std::string_view> builtTitleOf(std::uint8_t dialogType) {
    switch (dialogType) {
        case mtWarning:
            return "Warning";
        case mtError:
            return "Error";
        case mtInformation:
            return "Information";
        case mtConfirmation:
            return "Confirm";
        default:
            return std::nullopt;
    }
}

MessageIcon iconOf(std::uint8_t dialogType) {
    switch (dialogType) {
        case mtWarning:
            return MessageIcon::Warning;
        case mtError:
            return MessageIcon::Error;
        case mtInformation:
            return MessageIcon::Information;
        case mtConfirmation:
            return MessageIcon::Question;
        default:
            return MessageIcon::None;
    }
}

std::vector<std::size_t> buttonKindsOf(ButtonSet buttons) {
    std::vector<std::size_t> kinds;
    // Stopping at the size of the table is what ignores bits 11 to 15.
    for (std::size_t bit = 0; bit < kButtonKinds.size(); ++bit)
        if (buttons & (1u << bit)) kinds.push_back(bit);
    return kinds;
}

// The result is a kind, not a position in the row: in a set of Yes, No and Cancel the kinds are 0,
// 1 and 3, so Cancel is kind 3 but third from the left.
std::optional<std::size_t> defaultButtonKindOf(ButtonSet buttons) {
    return firstPresent(buttons, {mbOK, mbYes, mbRetry});
}

std::optional<std::size_t> cancelButtonKindOf(ButtonSet buttons) {
    return firstPresent(buttons, {mbCancel, mbNo, mbOK});
}

std::string translateButtonCaption(std::string caption) {
    for (const CaptionRule& rule : kCaptionRules) {
        // "N&o to All" does not match "No", because the "&" splits it, but does match "All" and
        // becomes "A&lle(n)". "OK" and "&Help" match no rule and stay as built.
        if (caption.find(rule.searchText) != std::string::npos)
            caption = std::string(rule.dutchCaption);
    }
    return caption;
}

std::string dutchCaptionOf(std::size_t kind) {
    // at() throws std::out_of_range for a kind outside the table.
    return translateButtonCaption(std::string(kButtonKinds.at(kind).caption));
}

char32_t acceleratorOf(std::string_view caption) {
    // Written as i + 1 < size so that an empty caption does not wrap around and a lone "&" at the
    // end marks nothing.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Steps over the second "&" of a pair, which would otherwise be taken for a mark on
            // the next character.
            ++i;
            continue;
        }
        const char32_t c = codePointAt(caption, i + 1);
        return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
    }
    return 0;
}

std::optional<std::size_t> buttonForAccelerator(const std::vector<std::string>& captions,
                                                char32_t key) {
    // acceleratorOf gives 0 for a caption without a mark, so key 0 would otherwise press a button
    // such as "OK".
    if (key == 0) return std::nullopt;
    if (key >= U'a' && key <= U'z') key = key - U'a' + U'A';
    // The index returned is into captions. Where captions share an accelerator, the leftmost wins.
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (acceleratorOf(captions[i]) == key) return i;
    return std::nullopt;
}

std::string messagePlainText(std::string_view message) {
    std::string plain;
    plain.reserve(message.size());
    // One function serves both callbacks, so marked characters lose only their "&". A marked UTF-8
    // character arrives as its first byte through marked and the rest through plain, and is
    // rejoined in order.
    const auto add = [&plain](char c) { plain += c; };
    walkMnemonics(message, add, add);
    return plain;
}

}  // namespace message_dialog
