// The main window in the page: controls from the window description, count entry through the
// model, every text written through the page's functions.
#include "web/main_window.h"

#include <string>

#include "web/application_window.h"
#include "web/default_error_display.h"
#include "web/fragment_link.h"
#include "web/message_dialog.h"
#include "web/page_calls.h"
#include "web/page_layout.h"
#include "web/page_record.h"
#include "window_model/window_description.h"

namespace wd = window_description;

// The window as count entry sees it.
class TForm1::View : public count_entry::CountEntryView {
  public:
    explicit View(TForm1& form) : form_(form) {}

    std::string countText(count_entry::CountField field) const override {
        return page::fieldText(count_entry::nameOf(field));
    }

    // Setting an input's value raises no event in the page, so the change handler runs here,
    // nested, and only for a different text.
    void setCountText(count_entry::CountField field, std::string_view text) override {
        if (countText(field) == text) return;
        page::setFieldText(count_entry::nameOf(field), text);
        form_.model_->IndexAanEditChange(field);
    }

    void showTotals(std::string_view indexTotaal, std::string_view refTotaal) override {
        page::setText(wd::kTotalEditNames[0], indexTotaal);
        page::setText(wd::kTotalEditNames[1], refTotaal);
    }

    void showResults(const ResultTexts& texts) override {
        for (std::size_t i = 0; i < texts.size(); ++i)
            page::setText(wd::kResultLabelNames[i], texts[i]);
    }

    // The page has no nested event loop: the message is shown, and everything the handler
    // writes after this call waits behind it until the user has closed it (page_library.js).
    void showInvalidInput(std::string_view message) override {
        ShowDutchMessage(message, count_entry::kInvalidInputDialogType,
                         count_entry::kInvalidInputButtons, 0);
    }

    void showApplicationTitle(std::string_view title) override { setApplicationTitle(title); }

    void focusFirstCountField() override {
        page::focusField(count_entry::nameOf(count_entry::kCountFields.front()));
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(std::string_view decimalSeparator)
    : view_(std::make_unique<View>(*this)),
      model_(std::make_unique<count_entry::CountEntry>(*view_)) {
    model_->setDecimalSeparator(DecimalSeparator(decimalSeparator));
    connectControls();
    // The first count field focused, then the creation handler in a guard of its own: the
    // window stands all the same.
    model_->startUp([](std::exception_ptr error) { ShowDefaultErrorDisplay(error); });
}

TForm1::~TForm1() = default;

void TForm1::describeControls() {
    const page_layout::NarrowPlaces places = page_layout::narrowPlaces();
    for (std::size_t i = 0; i < wd::kControls.size(); ++i)
        page::addControl(page_record::controlRecord(wd::kControls[i], places[i]));
    page::finishLayout(wd::kCaption, wd::kContentWidth, wd::kContentHeight);
}

void TForm1::connectControls() {
    page::finishLayout(wd::kCaption, wd::kContentWidth, wd::kContentHeight);
    for (const std::string_view stop : count_entry::kTabChain) page::addTabStop(stop);
    // The page reports a change by the control's index in the description.
    for (const std::size_t index : wd::kCountEditIndices)
        page::addCountField(wd::kControls[index].name, index, wd::kCountMaxLength);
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
    page::setFragment(fragment_link::fragmentOf(model_->kruisTabel()));
}
