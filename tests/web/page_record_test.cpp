// The records and names the page is given: JSON text it can parse, names it draws by.
#include "web/page_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "tests/web/printable.h"

namespace {

namespace wd = window_description;
using page_record::JsonObject;

struct QuotedCase {
    std::string text;
    std::string json;
};

void PrintTo(const QuotedCase& c, std::ostream* os) { *os << printable(c.text); }

class JsonText : public testing::TestWithParam<QuotedCase> {};

// A text comes out as a JSON string that reads back as the same text.
TEST_P(JsonText, IsQuotedAndEscaped) {
    EXPECT_EQ(JsonObject().text("k", GetParam().text).str(), "{\"k\":" + GetParam().json + "}");
}

INSTANTIATE_TEST_SUITE_P(
    PageRecord, JsonText,
    testing::Values(QuotedCase{"", R"("")"},
                    QuotedCase{"Relatief risico (RR)", R"j("Relatief risico (RR)")j"},
                    QuotedCase{"a \"b\"", R"("a \"b\"")"}, QuotedCase{R"(C:\x)", R"("C:\\x")"},
                    QuotedCase{"\\\"", R"("\\\"")"},
                    // Control characters, which JSON does not take raw.
                    QuotedCase{"1\n2\t3\r", R"("1\u000a2\u00093\u000d")"},
                    QuotedCase{std::string("\0\x1f", 2), R"("\u0000\u001f")"},
                    // DEL and UTF-8 stand as they are.
                    QuotedCase{"\x7f", "\"\x7f\""}, QuotedCase{"Kopiëren", "\"Kopiëren\""},
                    QuotedCase{"\u2028", "\"\u2028\""}));

TEST(PageRecord, FieldsStandInTheirOrderAndAFlagOnlyWhenSet) {
    EXPECT_EQ(JsonObject().str(), "{}");
    EXPECT_EQ(JsonObject().flag("bold", false).str(), "{}");
    EXPECT_EQ(JsonObject()
                  .text("kind", "count")
                  .number("edge", 280)
                  .number("top", -4)
                  .flag("bold", true)
                  .flag("underline", false)
                  .number("zero", 0)
                  .str(),
              R"({"kind":"count","edge":280,"top":-4,"bold":true,"zero":0})");
}

// The page builds a control by its kind's name: each kind its own.
TEST(PageRecord, KindsAreNamed) {
    EXPECT_EQ(page_record::kindName(wd::Kind::Caption), "caption");
    EXPECT_EQ(page_record::kindName(wd::Kind::Count), "count");
    EXPECT_EQ(page_record::kindName(wd::Kind::Total), "total");
    EXPECT_EQ(page_record::kindName(wd::Kind::Result), "result");
}

std::string pageStyle() {
    std::ifstream file(EFFECTMATEN_PAGE_CSS);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every icon a message can show has its own name and a rule in the page's style that draws
// it; no icon has no name.
TEST(PageRecord, EveryIconIsNamedAndDrawnByThePage) {
    using message_dialog::MessageIcon;
    EXPECT_EQ(page_record::iconName(MessageIcon::None), "");
    const std::string style = pageStyle();
    ASSERT_FALSE(style.empty()) << EFFECTMATEN_PAGE_CSS;
    std::set<std::string_view> names;
    for (const MessageIcon icon : {MessageIcon::Warning, MessageIcon::Error,
                                   MessageIcon::Information, MessageIcon::Question}) {
        const std::string_view name = page_record::iconName(icon);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        EXPECT_NE(style.find(".icon-" + std::string(name) + " {"), std::string::npos);
    }
    // The icons of the message types as the window model gives them.
    EXPECT_EQ(page_record::iconName(message_dialog::iconOf(mtError)), "error");
    EXPECT_EQ(page_record::iconName(message_dialog::iconOf(mtWarning)), "warning");
    EXPECT_EQ(page_record::iconName(message_dialog::iconOf(mtCustom)), "");
}

struct RecordCase {
    std::string_view control;
    page_layout::NarrowPlace place;
    std::string record;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.control; }

class ControlRecord : public testing::TestWithParam<RecordCase> {};

// A control's record: kind by name, style as named flags, both places, and a screen reader's
// name and description for a field or result.
TEST_P(ControlRecord, HoldsWhatThePageBuildsTheControlFrom) {
    const wd::Control& control = wd::kControls[wd::controlIndexOf(GetParam().control)];
    EXPECT_EQ(page_record::controlRecord(control, GetParam().place), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    PageRecord, ControlRecord,
    testing::Values(
        RecordCase{"Label13",
                   {0, 1, 1, 1},
                   R"({"kind":"caption","name":"Label13","text":"Uitkomst","bold":true,)"
                   R"("underline":true,"edge":368,"top":8,"width":50,"height":13,"band":0,)"
                   R"("narrowRow":1,"narrowColumn":1,"narrowSpan":1})"},
        RecordCase{"Label1",
                   {0, 3, 1, 3},
                   R"({"kind":"caption","name":"Label1","text":"Indexgroep","edge":8,"top":48,)"
                   R"("width":53,"height":13,"band":0,"narrowRow":3,"narrowColumn":1,)"
                   R"("narrowSpan":3})"},
        RecordCase{"IndexAfEdit",
                   {2, 7, 2, 1},
                   R"({"kind":"count","name":"IndexAfEdit","text":"0","edge":408,"top":40,)"
                   R"("width":121,"height":21,"band":2,"narrowRow":7,"narrowColumn":2,)"
                   R"("narrowSpan":1,"accessibleName":"Indexgroep, Afwezig",)"
                   R"("accessibleDescription":"Rij Indexgroep, kolom Afwezig"})"},
        RecordCase{"RefTotaalEdit",
                   {0, 6, 3, 1},
                   R"({"kind":"total","name":"RefTotaalEdit","text":"0","edge":536,"top":64,)"
                   R"("width":121,"height":21,"band":0,"narrowRow":6,"narrowColumn":3,)"
                   R"("narrowSpan":1,"accessibleName":"Referentiegroep, Totaal",)"
                   R"("accessibleDescription":"Rij Referentiegroep, kolom Totaal"})"},
        RecordCase{
            "NNTBILabel",
            {1, 14, 2, 1},
            R"({"kind":"result","name":"NNTBILabel","text":"","rightJustify":true,)"
            R"("edge":582,"top":264,"width":0,"height":13,"band":1,"narrowRow":14,)"
            R"("narrowColumn":2,"narrowSpan":1,)"
            R"("accessibleName":"Number needed to treat (NNT), 95% betrouwbaarheidsinterval",)"
            R"("accessibleDescription":"Rij Number needed to treat (NNT), kolom 95% )"
            R"(betrouwbaarheidsinterval"})"}));

}  // namespace
