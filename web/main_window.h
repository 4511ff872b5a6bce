// The main window in the page: built from its description; shows what count entry decides.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window_model/count_entry.h"

class TForm1 {
  public:
    // Takes the page's controls as the window's, focuses the first count field and runs the
    // creation handler inside a guard of its own (the window model's start-up).
    // `decimalSeparator` is the page's, or "" (".") when the start state needs none
    // (effectmaten_start).
    explicit TForm1(std::string_view decimalSeparator);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Tells the page every control of the window description and the content's size: run when
    // the page is built, which writes the controls into it (web/controls_html.js).
    static void describeControls();

    // The change handler of a count field.
    void IndexAanEditChange(count_entry::CountField sender);
    // A new decimal symbol from the page's languages, shown at once.
    void changeDecimalSeparator(std::string_view separator);
    // Fills the four fields from a link's fragment as if typed; a fragment that is not four
    // counts changes nothing.
    void openFragment(std::string_view fragment);

  private:
    class View;
    // The controls the page was built with, shown with the heading; the tab chain and the count
    // fields.
    void connectControls();
    // The fragment of the table the results stand for, after every change of a count.
    void showFragment();

    std::unique_ptr<View> view_;
    std::unique_ptr<count_entry::CountEntry> model_;
};
