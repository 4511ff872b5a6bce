// Each call hands its texts to the page as they stand, by data and size (page_bridge.h).
#include "web/page_calls.h"

#include "web/page_bridge.h"

namespace page {

void addControl(std::string_view record) {
    // The length travels with the pointer because a string view need not end in a NUL.
    effectmaten_page_add_control(record.data(), record.size());
}

void finishLayout(std::string_view heading, int contentWidth, int contentHeight) {
    effectmaten_page_finish_layout(heading.data(), heading.size(), contentWidth, contentHeight);
}

void addTabStop(std::string_view name) { effectmaten_page_add_tab_stop(name.data(), name.size()); }

void addCountField(std::string_view name, std::size_t controlIndex, int maxLength) {
    // The index narrows to int for the C interface; it is a position in the short control table,
    // so it fits.
    effectmaten_page_add_count_field(name.data(), name.size(), static_cast<int>(controlIndex),
                                     maxLength);
}

std::string fieldText(std::string_view name) {
    // The page is asked twice, first for the length in UTF-8 bytes and then for the text, so the
    // string has its full size before the page writes into it.
    std::string text(effectmaten_page_field_text_length(name.data(), name.size()), '\0');
    // The extra byte is for the page's NUL, which lands on the string's own terminator: "90" has
    // size 2 and is passed as a buffer of 3.
    effectmaten_page_field_text(name.data(), name.size(), text.data(), text.size() + 1);
    return text;
}

void setFieldText(std::string_view name, std::string_view text) {
    effectmaten_page_set_field_text(name.data(), name.size(), text.data(), text.size());
}

void setText(std::string_view name, std::string_view text) {
    effectmaten_page_set_text(name.data(), name.size(), text.data(), text.size());
}

void setTitle(std::string_view title) { effectmaten_page_set_title(title.data(), title.size()); }

void focusField(std::string_view name) { effectmaten_page_focus_field(name.data(), name.size()); }

void setFragment(std::string_view fragment) {
    // The text goes out as given, with the "#" that fragmentOf puts in front.
    effectmaten_page_set_fragment(fragment.data(), fragment.size());
}

void beginMessage(std::string_view kind, std::string_view title, std::string_view icon) {
    effectmaten_page_begin_message(kind.data(), kind.size(), title.data(), title.size(),
                                   icon.data(), icon.size());
}

void addMessageText(std::string_view text, bool marked) {
    effectmaten_page_add_message_text(text.data(), text.size(), marked ? 1 : 0);
}

void addButton(std::string_view name, bool closes, bool isDefault, bool isCancel,
               char32_t accelerator) {
    // The three flags are neighbouring ints on the other side, so the compiler would not notice
    // two of them swapped; keep the order closes, default, cancel.
    effectmaten_page_add_button(name.data(), name.size(), closes ? 1 : 0, isDefault ? 1 : 0,
                                isCancel ? 1 : 0, static_cast<unsigned>(accelerator));
}

void addButtonText(std::string_view text, bool marked) {
    // No button is named here: the run belongs to the button added last, so a caption must be
    // complete before the next addButton.
    effectmaten_page_add_button_text(text.data(), text.size(), marked ? 1 : 0);
}

void showMessage() { effectmaten_page_show_message(); }

}  // namespace page
