// The main window in the page: controls from the window description, count entry through the
// model, every text written through the page's functions.
#include "web/main_window.h"

#include <string>

#include "web/application_window.h"
#include "web/default_error_display.h"
#include "web/fragment_link.h"
#include "web/message_dialog.h"
#include "web/page_bridge.h"
#include "web/page_layout.h"
#include "window_model/control_captions.h"
#include "window_model/window_description.h"

namespace wd = window_description;

namespace {

std::string nulTerminated(std::string_view text) { return std::string(text); }

}  // namespace

// The window as count entry sees it.
class TForm1::View : public count_entry::CountEntryView {
  public:
    explicit View(TForm1& form) : form_(form) {}

    std::string countText(count_entry::CountField field) const override {
        const std::string name = nulTerminated(count_entry::nameOf(field));
        std::string text(effectmaten_page_field_text_length(name.c_str()), '\0');
        effectmaten_page_field_text(name.c_str(), text.data(), text.size() + 1);
        return text;
    }

    // Setting an input's value raises no event in the page, so the change handler runs here,
    // nested, and only for a different text.
    void setCountText(count_entry::CountField field, std::string_view text) override {
        if (countText(field) == text) return;
        effectmaten_page_set_field_text(nulTerminated(count_entry::nameOf(field)).c_str(),
                                        nulTerminated(text).c_str());
        form_.model_->IndexAanEditChange(field);
    }

    void showTotals(std::string_view indexTotaal, std::string_view refTotaal) override {
        effectmaten_page_set_text(nulTerminated(wd::kTotalEditNames[0]).c_str(),
                                  nulTerminated(indexTotaal).c_str());
        effectmaten_page_set_text(nulTerminated(wd::kTotalEditNames[1]).c_str(),
                                  nulTerminated(refTotaal).c_str());
    }

    void showResults(const ResultTexts& texts) override {
        for (std::size_t i = 0; i < texts.size(); ++i)
            effectmaten_page_set_text(nulTerminated(wd::kResultLabelNames[i]).c_str(),
                                      texts[i].c_str());
    }

    // The page has no nested event loop: the message is shown, and everything the handler
    // writes after this call waits behind it until the user has closed it (page_library.js).
    void showInvalidInput(std::string_view message) override {
        ShowDutchMessage(message, count_entry::kInvalidInputDialogType,
                         count_entry::kInvalidInputButtons, 0);
    }

    void showApplicationTitle(std::string_view title) override { setApplicationTitle(title); }

    void focusFirstCountField() override {
        effectmaten_page_focus_field(
            nulTerminated(count_entry::nameOf(count_entry::kCountFields.front())).c_str());
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(std::string_view decimalSeparator)
    : view_(std::make_unique<View>(*this)),
      model_(std::make_unique<count_entry::CountEntry>(*view_)) {
    model_->setDecimalSeparator(DecimalSeparator(decimalSeparator));
    buildControls();
    // The first count field focused, then the creation handler in a guard of its own: the
    // window stands all the same.
    model_->startUp([](std::exception_ptr error) { ShowDefaultErrorDisplay(error); });
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    const page_layout::NarrowPlaces places = page_layout::narrowPlaces();
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        const page_layout::NarrowPlace& place = places[i];
        // Screen readers name a field or result by its row caption and column heading.
        std::string name;
        std::string description;
        if (const auto captions = control_captions::captionsOf(c)) {
            name = control_captions::accessibleNameOf(*captions);
            description = control_captions::accessibleDescriptionOf(*captions);
        }
        effectmaten_page_add_control(
            static_cast<int>(c.kind), nulTerminated(c.name).c_str(), nulTerminated(c.text).c_str(),
            c.style, static_cast<int>(c.role), c.tabOrder, c.edge, c.top, c.width, c.height,
            place.band, place.row, place.column, place.span, name.c_str(), description.c_str());
    }
    effectmaten_page_finish_layout(nulTerminated(wd::kCaption).c_str(), wd::kContentWidth,
                                   wd::kContentHeight);
    for (const std::string_view stop : count_entry::kTabChain)
        effectmaten_page_add_tab_stop(nulTerminated(stop).c_str());
    // The page reports a change by the control's index in the description.
    for (const std::size_t index : wd::kCountEditIndices)
        effectmaten_page_add_count_field(nulTerminated(wd::kControls[index].name).c_str(),
                                         static_cast<int>(index), wd::kCountMaxLength);
}

void TForm1::IndexAanEditChange(count_entry::CountField sender) {
    model_->IndexAanEditChange(sender);
    showFragment();
}

void TForm1::changeDecimalSeparator(std::string_view separator) {
    model_->setDecimalSeparator(DecimalSeparator(separator));
    model_->Calc();
}

void TForm1::openFragment(std::string_view fragment) {
    const std::optional<fragment_link::CountTexts> counts = fragment_link::countTextsOf(fragment);
    if (!counts) return;
    for (std::size_t i = 0; i < count_entry::kCountFields.size(); ++i)
        view_->setCountText(count_entry::kCountFields[i], (*counts)[i]);
    showFragment();
}

void TForm1::showFragment() {
    if (!model_->countsValid()) return;
    effectmaten_page_set_fragment(fragment_link::fragmentOf(model_->kruisTabel()).c_str());
}
