// The main window in the page: built from its description; shows what count entry decides.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window_model/count_entry.h"

class TForm1 {
  public:
    // Builds the page's controls from the window description, focuses the first count field and
    // runs the creation handler inside a guard of its own (the window model's start-up).
    // `decimalSeparator` is the page's, or "" (".") when the start state needs none
    // (effectmaten_start).
    explicit TForm1(std::string_view decimalSeparator);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The change handler of a count field.
    void IndexAanEditChange(count_entry::CountField sender);
    // A new decimal symbol from the page's languages, shown at once.
    void changeDecimalSeparator(std::string_view separator);
    // Fills the four fields from a link's fragment as if typed; a fragment that is not four
    // counts changes nothing.
    void openFragment(std::string_view fragment);

  private:
    class View;
    void buildControls();
    // The fragment of the table the results stand for, after every change of a count.
    void showFragment();

    std::unique_ptr<View> view_;
    std::unique_ptr<count_entry::CountEntry> model_;
};
