// Each call hands its texts to the page NUL-terminated, as page_bridge.h takes them.
#include "web/page_calls.h"

#include "web/page_bridge.h"

namespace page {

namespace {

// A NUL-terminated copy of a text, alive until the end of the call it is made for.
std::string cText(std::string_view text) { return std::string(text); }

}  // namespace

void addControl(std::string_view record) { effectmaten_page_add_control(cText(record).c_str()); }

void finishLayout(std::string_view heading, int contentWidth, int contentHeight) {
    effectmaten_page_finish_layout(cText(heading).c_str(), contentWidth, contentHeight);
}

void addTabStop(std::string_view name) { effectmaten_page_add_tab_stop(cText(name).c_str()); }

void addCountField(std::string_view name, std::size_t controlIndex, int maxLength) {
    effectmaten_page_add_count_field(cText(name).c_str(), static_cast<int>(controlIndex),
                                     maxLength);
}

std::string fieldText(std::string_view name) {
    const std::string field = cText(name);
    std::string text(effectmaten_page_field_text_length(field.c_str()), '\0');
    effectmaten_page_field_text(field.c_str(), text.data(), text.size() + 1);
    return text;
}

void setFieldText(std::string_view name, std::string_view text) {
    effectmaten_page_set_field_text(cText(name).c_str(), cText(text).c_str());
}

void setText(std::string_view name, std::string_view text) {
    effectmaten_page_set_text(cText(name).c_str(), cText(text).c_str());
}

void setTitle(std::string_view title) { effectmaten_page_set_title(cText(title).c_str()); }

void focusField(std::string_view name) { effectmaten_page_focus_field(cText(name).c_str()); }

void setFragment(std::string_view fragment) {
    effectmaten_page_set_fragment(cText(fragment).c_str());
}

void beginMessage(std::string_view kind, std::string_view title, std::string_view icon) {
    effectmaten_page_begin_message(cText(kind).c_str(), cText(title).c_str(), cText(icon).c_str());
}

void addMessageText(std::string_view text, bool marked) {
    effectmaten_page_add_message_text(cText(text).c_str(), marked ? 1 : 0);
}

void addButton(std::string_view name, bool closes, bool isDefault, bool isCancel,
               char32_t accelerator) {
    effectmaten_page_add_button(cText(name).c_str(), closes ? 1 : 0, isDefault ? 1 : 0,
                                isCancel ? 1 : 0, static_cast<unsigned>(accelerator));
}

void addButtonText(std::string_view text, bool marked) {
    effectmaten_page_add_button_text(cText(text).c_str(), marked ? 1 : 0);
}

void showMessage() { effectmaten_page_show_message(); }

}  // namespace page
