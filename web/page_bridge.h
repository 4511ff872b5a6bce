// What the C++ side asks of the page: the JavaScript functions of page_library.js, one each.
// A text is UTF-8, passed as its first byte and its length in bytes (a string view's data and
// size; no NUL needed). Names are the controls' names from the window description.
#pragma once

#include <cstddef>

extern "C" {

// Adds one control of the window description to the page, in creation order: `record` is its
// JSON object (page_record.h), with its kind and style by name and its places in the designed
// and in the narrow layout. Called when the page is built (effectmaten_describe_controls), which
// writes the controls into the page.
void effectmaten_page_add_control(const char* record, std::size_t recordLength);
// The content's designed size and the page heading, once every control has been added; at start,
// it shows the controls the page was built with.
void effectmaten_page_finish_layout(const char* heading, std::size_t headingLength,
                                    int contentWidth, int contentHeight);
// The fields Tab visits, in order; called once per field.
void effectmaten_page_add_tab_stop(const char* name, std::size_t nameLength);
// A count field, its index in the window description (by which the page reports its changes)
// and its character limit.
void effectmaten_page_add_count_field(const char* name, std::size_t nameLength, int controlIndex,
                                      int maxLength);

// The field's text as it stands (a write still waiting behind an open message included): its
// length in UTF-8 bytes, and the text itself, NUL-terminated, into `buffer` of `size` bytes.
std::size_t effectmaten_page_field_text_length(const char* name, std::size_t nameLength);
void effectmaten_page_field_text(const char* name, std::size_t nameLength, char* buffer,
                                 std::size_t size);
void effectmaten_page_set_field_text(const char* name, std::size_t nameLength, const char* text,
                                     std::size_t textLength);
// A total field's or a result's text.
void effectmaten_page_set_text(const char* name, std::size_t nameLength, const char* text,
                               std::size_t textLength);
void effectmaten_page_set_title(const char* title, std::size_t titleLength);
void effectmaten_page_focus_field(const char* name, std::size_t nameLength);
// The four counts of the table, as the page's link fragment.
void effectmaten_page_set_fragment(const char* fragment, std::size_t fragmentLength);

// A modal message, built piece by piece and then shown: its title and icon (by name, "" for
// none), the text in runs (`marked` underlines a run's one character), and its buttons in order,
// each with its own runs (`closes` when pressing it closes the message: all but Help).
void effectmaten_page_begin_message(const char* kind, std::size_t kindLength, const char* title,
                                    std::size_t titleLength, const char* icon,
                                    std::size_t iconLength);
void effectmaten_page_add_message_text(const char* text, std::size_t textLength, int marked);
void effectmaten_page_add_button(const char* name, std::size_t nameLength, int closes,
                                 int isDefault, int isCancel, unsigned accelerator);
void effectmaten_page_add_button_text(const char* text, std::size_t textLength, int marked);
void effectmaten_page_show_message();
}
