// Count entry through a recording view that re-enters the change handler as a toolkit does.
#include "window_model/count_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using count_entry::CountEntry;
using count_entry::CountField;
using count_entry::nameOf;

// Holds four field texts and records, in order, every change the model makes to the window.
// Setting a different text re-runs the change handler before returning, as the contract says.
class RecordingView : public count_entry::CountEntryView {
  public:
    // Has to be called before a text changes, since both setCountText and userSets go through the
    // model pointer. It cannot be a constructor argument because the model needs the view first.
    void attach(CountEntry& model) { model_ = &model; }

    std::string countText(CountField field) const override { return texts[index(field)]; }

    void setCountText(CountField field, std::string_view text) override {
        // Setting the text already there is neither logged nor passed on. This also ends the
        // recursion when the handler sets a field from within its own run.
        if (texts[index(field)] == text) return;
        // Stored before the handler is called, because the handler reads the fields back through
        // countText and must find the new text.
        texts[index(field)] = std::string(text);
        log.push_back("set " + std::string(nameOf(field)) + " " + std::string(text));
        model_->IndexAanEditChange(field);
    }

    void showTotals(std::string_view indexTotaal, std::string_view refTotaal) override {
        log.push_back("totals " + std::string(indexTotaal) + " " + std::string(refTotaal));
    }

    void showResults(const ResultTexts& shown) override {
        results = shown;
        // Logs "results unknown" only when every result is the failure marker. Otherwise just the
        // first result goes into the log, to keep the expected lists short, and the full set stays
        // in `results`.
        bool unknown = true;
        for (const std::string& text : shown) unknown = unknown && text == kFailureMarker;
        log.push_back(unknown ? "results unknown" : "results " + shown[0]);
    }

    void showInvalidInput(std::string_view message) override {
        log.push_back("message " + std::string(message));
    }

    void showApplicationTitle(std::string_view title) override {
        log.push_back("title " + std::string(title));
    }

    void focusFirstCountField() override { log.push_back("focus IndexAanEdit selected"); }

    // What a front end does when the user edits a field: the text changes, then the handler runs.
    void userSets(CountField field, const std::string& text) {
        // Written directly rather than through setCountText, so that a "set" entry in the log
        // always comes from the model and never from the user.
        texts[index(field)] = text;
        model_->IndexAanEditChange(field);
    }

    // Indexed by the numeric value of CountField, in the order IndexAan, IndexAf, RefAan, RefAf.
    std::array<std::string, 4> texts{"0", "0", "0", "0"};
    std::vector<std::string> log;
    ResultTexts results;

  private:
    static std::size_t index(CountField field) { return static_cast<std::size_t>(field); }
    CountEntry* model_ = nullptr;
};

struct Window {
    // Closes the circle between the two. The view is declared before the model because the model
    // is constructed with a reference to it; both exist by the time this body runs.
    Window() { view.attach(model); }
    RecordingView view;
    CountEntry model{view};
};

TEST(FormCreate, ComputesTheEmptyTableThenNamesTheProgram) {
    Window w;
    w.view.texts = {"1", "1", "1", "3"};
    w.model.FormCreate();
    // The totals are 1 + 1 and 1 + 3, and the first result is 1 of 2, or 50.00 %. The order counts
    // as well: totals, results, then the title.
    EXPECT_EQ(w.view.log, (std::vector<std::string>{"totals 2 4", "results 50.00 %",
                                                    "title Berekening effectmaten"}));
    EXPECT_EQ(w.view.results, CalcResults(makeKruisTabel(1, 1, 1, 3)));
}

// With no handler passed, startUp runs the same steps as FormCreate after setting the focus, and
// the error callback must stay unused.
TEST(StartUp, FocusesTheFirstFieldThenRunsTheCreationHandler) {
    Window w;
    w.view.texts = {"1", "1", "1", "3"};
    int failures = 0;
    w.model.startUp([&failures](std::exception_ptr) { ++failures; });
    EXPECT_EQ(w.view.log,
              (std::vector<std::string>{"focus IndexAanEdit selected", "totals 2 4",
                                        "results 50.00 %", "title Berekening effectmaten"}));
    EXPECT_EQ(failures, 0);
}

TEST(StartUp, ReportsAFailingCreationHandlerAndCarriesOn) {
    Window w;
    std::vector<std::string> reported;
    auto report = [&reported](std::exception_ptr error) {
        try {
            // An exception_ptr can be examined only by throwing it again, so the reporter does
            // that to get at the message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    };
    w.model.startUp(report, [&w] {
        w.view.log.push_back("creation handler");
        throw std::runtime_error("stuk");
    });
    // The handler passed in takes the place of the default one, which is why no totals, results or
    // title appear after the focus entry.
    EXPECT_EQ(w.view.log,
              (std::vector<std::string>{"focus IndexAanEdit selected", "creation handler"}));
    EXPECT_EQ(reported, std::vector<std::string>{"stuk"});

    // The window goes on working.
    w.view.texts = {"1", "1", "1", "1"};
    // An ordinary edit after the failed start: with 1, 1, 1, 3 the first result is 1 of 2 again.
    w.view.userSets(CountField::RefAf, "3");
    EXPECT_EQ(w.view.log.back(), "results 50.00 %");
}

// One user edit from four starting texts (set without running the handler). Expected: the log
// of what the model did to the window, in order, the four texts and the stored table.
struct ChangeCase {
    // Also becomes part of the test's name with everything but letters and digits removed, so two
    // cases must still differ after that.
    const char* name;
    std::array<std::string, 4> start;
    CountField field;
    std::string input;
    std::vector<std::string> log;
    std::array<std::string, 4> texts;
    KruisTabel table;
};

// Found by the test framework through the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeHandler : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeHandler, ChangesTheWindowInOrder) {
    const ChangeCase& c = GetParam();
    Window w;
    w.view.texts = {"1", "1", "1", "1"};
    w.model.FormCreate();  // the stored table before the case: all ones
    // Replaced behind the model's back, with no handler run, so the stored table is still all ones
    // when the edit arrives. A rejected edit must leave exactly that table.
    w.view.texts = c.start;
    w.view.log.clear();

    w.view.userSets(c.field, c.input);

    EXPECT_EQ(w.view.log, c.log);
    EXPECT_EQ(w.view.texts, c.texts);
    EXPECT_EQ(w.model.kruisTabel(), c.table);
    // Each expected log ends with a results entry, so the last one tells whether the counts were
    // accepted. Results are compared only then, since after a rejection they hold failure markers.
    const bool valid = w.view.log.back() != "results unknown";
    EXPECT_EQ(w.model.countsValid(), valid);
    if (valid) {
        EXPECT_EQ(w.view.results, CalcResults(c.table));
    }
}

// The table stored by FormCreate before each case, and so the one expected whenever an edit is
// rejected.
const KruisTabel kOnes = makeKruisTabel(1, 1, 1, 1);

// The totals add the first two and the last two counts, and the first result is the first count
// over the first total: 10, 90, 20, 80 gives 100, 100 and 10.00 %, while 15, 1, 3, 1 gives 16, 4
// and 93.75 %. Hexadecimal $1F counts as 31, which with 0 makes a second total of 31.
INSTANTIATE_TEST_SUITE_P(
    CountEntry, ChangeHandler,
    testing::Values(
        ChangeCase{"digit",
                   {"0", "0", "0", "0"},
                   CountField::IndexAan,
                   "05",
                   {"totals 5 0", "results 100.00 %"},
                   {"05", "0", "0", "0"},
                   makeKruisTabel(5, 0, 0, 0)},
        ChangeCase{"all four counts",
                   {"10", "90", "20", "0"},
                   CountField::RefAf,
                   "80",
                   {"totals 100 100", "results 10.00 %"},
                   {"10", "90", "20", "80"},
                   makeKruisTabel(10, 90, 20, 80)},
        ChangeCase{"hexadecimal",
                   {"1", "1", "0", "0"},
                   CountField::RefAan,
                   "$1F",
                   {"totals 2 31", "results 50.00 %"},
                   {"1", "1", "$1F", "0"},
                   makeKruisTabel(1, 1, 31, 0)},
        ChangeCase{"minus zero is a count",
                   {"1", "1", "1", "1"},
                   CountField::IndexAf,
                   "-0",
                   {"totals 1 2", "results 100.00 %"},
                   {"1", "-0", "1", "1"},
                   makeKruisTabel(1, 0, 1, 1)},
        // Emptied: "0" is set, the nested run stores the table, then the outer run does again.
        ChangeCase{"emptied field",
                   {"5", "6", "7", "8"},
                   CountField::IndexAf,
                   "",
                   {"set IndexAfEdit 0", "totals 5 15", "results 100.00 %", "totals 5 15",
                    "results 100.00 %"},
                   {"5", "0", "7", "8"},
                   makeKruisTabel(5, 0, 7, 8)},
        // Not a count: "?" before the message and after it; the stored table stays.
        ChangeCase{"letters",
                   {"1", "1", "1", "1"},
                   CountField::RefAan,
                   "abc",
                   {"results unknown", "message Foutieve invoer!", "results unknown"},
                   {"1", "1", "abc", "1"},
                   kOnes},
        ChangeCase{"negative count",
                   {"1", "1", "3", "1"},
                   CountField::RefAf,
                   "-5",
                   {"results unknown", "message Foutieve invoer!", "results unknown"},
                   {"1", "1", "3", "-5"},
                   kOnes},
        ChangeCase{"decimal fraction",
                   {"1", "1", "1", "1"},
                   CountField::IndexAan,
                   "1.5",
                   {"results unknown", "message Foutieve invoer!", "results unknown"},
                   {"1.5", "1", "1", "1"},
                   kOnes},
        // A later field that fails stops the conversion: nothing of the earlier ones is stored.
        ChangeCase{"valid edit beside a failing field",
                   {"1", "1", "x", "1"},
                   CountField::IndexAan,
                   "15",
                   {"results unknown", "message Foutieve invoer!", "results unknown"},
                   {"15", "1", "x", "1"},
                   kOnes},
        // Emptied while another field fails: the nested run and the outer run each report.
        ChangeCase{
            "emptied field while another fails",
            {"1", "1", "1", "x"},
            CountField::IndexAf,
            "",
            {"set IndexAfEdit 0", "results unknown", "message Foutieve invoer!", "results unknown",
             "results unknown", "message Foutieve invoer!", "results unknown"},
            {"1", "0", "1", "x"},
            kOnes},
        ChangeCase{"mended field stores all four at once",
                   {"15", "1", "x", "1"},
                   CountField::RefAan,
                   "3",
                   {"totals 16 4", "results 93.75 %"},
                   {"15", "1", "3", "1"},
                   makeKruisTabel(15, 1, 3, 1)}),
    [](const testing::TestParamInfo<ChangeCase>& info) {
        std::string name;
        // Test names may not contain spaces, so "all four counts" becomes "allfourcounts".
        for (const char* p = info.param.name; *p != '\0'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(Calc, WritesResultsWithTheDecimalSymbolHandedIn) {
    Window w;
    w.view.texts = {"1", "3", "1", "1"};
    w.model.FormCreate();
    w.model.setDecimalSeparator(DecimalSeparator(","));
    w.view.log.clear();
    // Calc works out the results again without touching totals or title, so the log has one entry:
    // 1 of 4, written with the comma as 25,00 %.
    w.model.Calc();
    EXPECT_EQ(w.view.log, std::vector<std::string>{"results 25,00 %"});
}

TEST(Calc, KeepsShowingUnknownWhileATextFails) {
    Window w;
    w.view.texts = {"1", "1", "1", "1"};
    w.model.FormCreate();
    // A lone sign is not a number, so the field stays invalid. Calc must then show the unknown
    // marker but not repeat the message, which belongs to the edit.
    w.view.userSets(CountField::RefAf, "+");
    w.view.log.clear();
    w.model.Calc();
    EXPECT_EQ(w.view.log, std::vector<std::string>{"results unknown"});
}

struct KeyCase {
    char32_t code;
    bool passes;
};

// Printed as a number, because several of the codes are control characters that would not show.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "code " << static_cast<unsigned>(c.code);
}

class KeyRule : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRule, PassesDigitsAndBackspaceOnly) {
    EXPECT_EQ(count_entry::typedCharacterPasses(GetParam().code), GetParam().passes)
        << "code " << static_cast<unsigned>(GetParam().code);
}

// The slash and the colon are the neighbours of 0 and 9, which pins both ends of the range. The
// last two codes catch a narrowing of the type: 0x10030 cut to 16 bits would be the digit 0, and
// 0x108 cut to 8 bits would be backspace.
INSTANTIATE_TEST_SUITE_P(
    CountEntry, KeyRule,
    testing::Values(KeyCase{U'0', true}, KeyCase{U'5', true}, KeyCase{U'9', true}, KeyCase{8, true},
                    KeyCase{U'/', false}, KeyCase{U':', false}, KeyCase{U'a', false},
                    KeyCase{U'-', false}, KeyCase{U'+', false}, KeyCase{U' ', false},
                    KeyCase{U',', false}, KeyCase{U'.', false}, KeyCase{U'$', false},
                    KeyCase{9, false}, KeyCase{13, false}, KeyCase{27, false}, KeyCase{127, false},
                    KeyCase{3, false}, KeyCase{22, false},
                    KeyCase{0x0665, false},  // Arabic-Indic five
                    KeyCase{0xFF15, false},  // full-width five
                    KeyCase{0x10030, false}, KeyCase{0x108, false}));

TEST(TabChain, VisitsTheFourCountFieldsInTableOrder) {
    EXPECT_EQ(count_entry::kTabChain,
              (std::array<std::string_view, 4>{"IndexAanEdit", "IndexAfEdit", "RefAanEdit",
                                               "RefAfEdit"}));
}

// A front end's controls in the order of the window's description, here as their names; only
// the four count fields lead to a count field.
TEST(CountFields, AreFoundFromTheControlThatSentTheChange) {
    std::vector<std::string_view> controls;
    for (const window_description::Control& c : window_description::kControls)
        controls.push_back(c.name);
    // Taken only after the list is complete, since adding to the vector could move its storage and
    // leave the span pointing at the old one.
    const std::span<const std::string_view> all(controls);
    for (CountField f : count_entry::kCountFields)
        EXPECT_EQ(count_entry::countFieldOf(all, nameOf(f)), f) << nameOf(f);
    // Names of other controls must give no field, and so must a name that is not in the list at
    // all, as checked after the loop.
    for (std::string_view other : {"IndexTotaalEdit", "RefTotaalEdit", "NNTBILabel", "Label1"})
        EXPECT_EQ(count_entry::countFieldOf(all, other), std::nullopt) << other;
    EXPECT_EQ(count_entry::countFieldOf(all, std::string_view("Nergens")), std::nullopt);
}

TEST(CountFields, AreNamedInConversionOrder) {
    std::vector<std::string_view> names;
    // Collected by walking kCountFields, so the comparison fixes the order as well as the names.
    // It is the same order as in kTabChain.
    for (CountField f : count_entry::kCountFields) names.push_back(nameOf(f));
    EXPECT_EQ(names, (std::vector<std::string_view>{"IndexAanEdit", "IndexAfEdit", "RefAanEdit",
                                                    "RefAfEdit"}));
}

}  // namespace
