// The link fragment of the four counts, read and written.
#include "web/fragment_link.h"

#include "window_model/count_entry.h"
#include "window_model/window_description.h"

namespace fragment_link {

namespace {

constexpr char kSeparator = '-';

// A count as it could have been typed: digits only, within the field's limit.
bool typable(std::string_view text) {
    // An empty text is refused here, so a fragment such as "10--20-80" yields nothing.
    if (text.empty() || text.size() > window_description::kCountMaxLength) return false;
    // The backspace code is turned down before the key rule is asked, so a link cannot carry it as
    // a character.
    for (const char c : text)
        if (c == count_entry::kBackspaceCode ||
            !count_entry::typedCharacterPasses(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

std::optional<CountTexts> countTextsOf(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    CountTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The last text takes all that is left, so "10-90-20-80-5" leaves "80-5" for typable to
        // judge.
        const std::size_t end = i + 1 < texts.size() ? fragment.find(kSeparator) : fragment.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view text = fragment.substr(0, end);
        if (!typable(text)) return std::nullopt;
        texts[i] = std::string(text);
        // The separator goes with its text: "10-90-20-80" becomes "90-20-80". The last text has
        // none behind it, and removing end + 1 would overrun the view.
        fragment.remove_prefix(end == fragment.size() ? end : end + 1);
    }
    return texts;
}

std::string fragmentOf(const KruisTabel& tabel) {
    return "#" + std::to_string(tabel.IndexAan) + kSeparator + std::to_string(tabel.IndexAf) +
           kSeparator + std::to_string(tabel.RefAan) + kSeparator + std::to_string(tabel.RefAf);
}

}  // namespace fragment_link
