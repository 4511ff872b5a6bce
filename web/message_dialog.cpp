// The Dutch message dialog in the page: title, icon, text and buttons from the window model.
#include "web/message_dialog.h"

#include <string>

#include "web/application_window.h"
#include "web/page_calls.h"
#include "web/page_record.h"

namespace {

// Hands the text to the page in runs, each marked character on its own.
template <typename AddRun>
void addRuns(std::string_view text, AddRun addRun) {
    // Unmarked characters gather here until a marked one or the end of the text: with the H of
    // "Help" marked, the page gets "H" marked, then "elp" plain.
    std::string plain;
    message_dialog::walkMnemonics(
        text, [&plain](char c) { plain += c; },
        [&plain, &addRun](char c) {
            // What was gathered goes out before the marked character, which keeps the runs in
            // reading order; an empty run is not sent.
            if (!plain.empty()) addRun(plain, false);
            plain.clear();
            addRun(std::string(1, c), true);
        });
    if (!plain.empty()) addRun(plain, false);
}

}  // namespace

void ShowMessageTitled(std::string_view kind, std::string_view message, std::string_view title,
                       std::uint8_t dialogType, ButtonSet buttons) {
    // The page builds one message from these calls, so the order counts: begin, message text, each
    // button followed by its own caption runs, then show.
    page::beginMessage(kind, title, page_record::iconName(message_dialog::iconOf(dialogType)));
    addRuns(message, page::addMessageText);
    const auto defaultKind = message_dialog::defaultButtonKindOf(buttons);
    const auto cancelKind = message_dialog::cancelButtonKindOf(buttons);
    for (const std::size_t kind : message_dialog::buttonKindsOf(buttons)) {
        const message_dialog::ButtonKind& button = message_dialog::kButtonKinds[kind];
        const std::string caption = message_dialog::dutchCaptionOf(kind);
        // A button whose result is mrNone leaves the message open. The accelerator is taken from
        // the whole caption, before it is split into runs.
        page::addButton(button.name, button.result != mrNone, defaultKind == kind,
                        cancelKind == kind, message_dialog::acceleratorOf(caption));
        addRuns(caption, page::addButtonText);
    }
    page::showMessage();
}

void ShowDutchMessage(std::string_view message, std::uint8_t dialogType, ButtonSet buttons,
                      int /*helpContext*/) {
    // The model picks the title from the dialog type and the application title as it stands at
    // this call.
    ShowMessageTitled("DutchMessage", message,
                      message_dialog::shownTitleOf(dialogType, applicationTitle()), dialogType,
                      buttons);
}
