// The page's entry points into the program, called by the page script (page.js). Each runs
// inside the guard of the default error display.
#pragma once

extern "C" {

// Builds the window in the page with the page's decimal symbol (its start-up runs the creation
// handler), then opens the link's fragment if it holds four counts. Without a fragment the page
// may pass "" (taken as "."), the symbol not read yet: the start state writes no decimals, and
// the page gives the symbol (effectmaten_decimal_separator_changed) before the first change.
void effectmaten_start(const char* decimalSeparator, const char* fragment);

// Describes the window's controls to the page (page_bridge.h's effectmaten_page_add_control, then
// effectmaten_page_finish_layout): called when the page is built, which writes them into it.
void effectmaten_describe_controls();

// The key rule for one typed character (a Unicode code point): 1 when it may reach a count field.
int effectmaten_typed_character_passes(unsigned code);

// A count field's text was changed by the user; `controlIndex` is the field's place in
// window_description::kControls.
void effectmaten_count_changed(int controlIndex);

// The page's languages give another decimal symbol.
void effectmaten_decimal_separator_changed(const char* separator);

// The link's fragment changed.
void effectmaten_fragment_changed(const char* fragment);

// A failure outside the program's own code (a page function that threw): the default error
// display for its message.
void effectmaten_show_failure(const char* message);
}
