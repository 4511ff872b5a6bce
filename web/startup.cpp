// Start-up and the page's entry points: the window lives as long as the page.
#include "web/startup.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>

#include "web/default_error_display.h"
#include "web/main_window.h"
#include "window_model/count_entry.h"

namespace {

// Holds the page's one window and passes the page script's events to it. The start call builds the
// window and then opens the fragment; later changes of a count, the decimal symbol or the fragment
// reach it through withWindow, which looks here first. Describing the controls and judging a typed
// character do not need a window.
std::unique_ptr<TForm1>& Form1() {
    static std::unique_ptr<TForm1> form;
    return form;
}

// Events that arrive before the window stands, or after it could not be built, do nothing.
template <typename Handler>
void withWindow(Handler handler) {
    runGuarded([&handler] {
        if (Form1()) handler(*Form1());
    });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void effectmaten_start(const char* decimalSeparator, const char* fragment) {
    // If the constructor throws, nothing is assigned: on a first start the holder stays empty and
    // the next line opens no fragment. On a repeated start the new window is built before the old
    // one is destroyed.
    runGuarded([&] { Form1() = std::make_unique<TForm1>(decimalSeparator); });
    withWindow([fragment](TForm1& form) { form.openFragment(fragment); });
}

EMSCRIPTEN_KEEPALIVE void effectmaten_describe_controls() {
    runGuarded([] { TForm1::describeControls(); });
}

EMSCRIPTEN_KEEPALIVE int effectmaten_typed_character_passes(unsigned code) {
    return count_entry::typedCharacterPasses(static_cast<char32_t>(code)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void effectmaten_count_changed(int controlIndex) {
    // Checked before the cast, which would turn -1 into the largest index.
    if (controlIndex < 0) return;
    const std::optional<count_entry::CountField> field =
        count_entry::countFieldAt(static_cast<std::size_t>(controlIndex));
    if (!field) return;
    withWindow([field](TForm1& form) { form.IndexAanEditChange(*field); });
}

EMSCRIPTEN_KEEPALIVE void effectmaten_decimal_separator_changed(const char* separator) {
    withWindow([separator](TForm1& form) { form.changeDecimalSeparator(separator); });
}

EMSCRIPTEN_KEEPALIVE void effectmaten_fragment_changed(const char* fragment) {
    withWindow([fragment](TForm1& form) { form.openFragment(fragment); });
}

EMSCRIPTEN_KEEPALIVE void effectmaten_show_failure(const char* message) {
    runGuarded([message] { ShowDefaultErrorDisplay(message); });
}
}
