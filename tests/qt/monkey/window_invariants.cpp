// The checks made after every event of the storm.
#include "window_invariants.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "calc/count_conversion.h"
#include "calc/result_texts.h"
#include "qt/ui/main_window.h"
#include "window_model/window_description.h"

namespace {

// Each arg() call fills the lowest marker left, so the order of the calls must match the order of
// the numbers in the pattern.
QString tableText(const KruisTabel& t) {
    return QStringLiteral("{%1, %2, %3, %4; totals %5, %6}")
        .arg(t.IndexAan)
        .arg(t.IndexAf)
        .arg(t.RefAan)
        .arg(t.RefAf)
        .arg(t.IndexTotaal)
        .arg(t.RefTotaal);
}

// Keeps the order of CalcResults, which checkResults() relies on: text i is compared with label i.
QStringList expectedResults(const KruisTabel& table, DecimalSeparator separator) {
    QStringList texts;
    for (const std::string& text : CalcResults(table, separator))
        texts << QString::fromStdString(text);
    return texts;
}

}  // namespace

// Zero is a count; a negative number gives the same empty result as a text that does not convert.
std::optional<std::int32_t> countValueOf(const QString& text) {
    const std::optional<std::int32_t> value = convertCountText(text.toStdString());
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Keeps a reference to the form and pointers to its widgets, so the form must outlive this object.
WindowInvariants::WindowInvariants(const TForm1& form, DecimalSeparator separator)
    : form_(form), separator_(separator) {
    // counts() returns its values in this order and check() passes them to makeKruisTabel() by
    // position, so swapping two fields here would swap two counts in the expected table.
    fields_ = {form.IndexAanEdit, form.IndexAfEdit, form.RefAanEdit, form.RefAfEdit};
    const auto& names = window_description::kResultLabelNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        labels_[i] = form.findChild<QLabel*>(
            QString::fromLatin1(names[i].data(), qsizetype(names[i].size())));
        // Stopping here lets the later checks use the label pointers without testing for null.
        if (labels_[i] == nullptr) qFatal("no result label %s", names[i].data());
    }
    // Fills the texts for the starting table, since checkResults() computes them only when the
    // table differs from expectedFor_; a first table equal to it would otherwise be compared with
    // an empty list.
    expectedTexts_ = expectedResults(expectedFor_, separator_);
    seenTables_.insert({0, 0, 0, 0});
}

// All or nothing: the first field without a count ends the search, and the values read before it
// are dropped.
std::optional<std::array<std::int32_t, 4>> WindowInvariants::counts() const {
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::optional<std::int32_t> value = countValueOf(fields_[i]->text());
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// Returns the first fault found. It must run after each event, because it also moves lastGood_
// forward: if a state with four counts were skipped, the next failing state would be compared with
// an outdated table.
QString WindowInvariants::check(int changeRuns, int dialogs) {
    for (QLineEdit* field : fields_) {
        if (field->text().size() > window_description::kCountMaxLength)
            return QStringLiteral("%1 holds %2 characters, more than its limit")
                .arg(field->objectName())
                .arg(field->text().size());
        if (field->text().isEmpty())
            return QStringLiteral("%1 was left empty").arg(field->objectName());
    }

    const auto values = counts();
    // Every run of the change handler over a failing field shows the message once; a run over
    // four counts shows none.
    const int expectedDialogs = values ? 0 : changeRuns;
    // With a failing field, two runs of the handler call for two messages; an event that did not
    // run it calls for none in either state.
    if (dialogs != expectedDialogs) {
        return QStringLiteral("%1 input messages after %2 runs of the change handler, expected %3")
            .arg(dialogs)
            .arg(changeRuns)
            .arg(expectedDialogs);
    }

    if (!values) {
        ++failingStatesChecked_;
        // A failing field leaves the table and totals alone: after 10, 90, 20, 80, an "x" in the
        // third field must still show totals of 100 and 100, while the labels turn to "?".
        if (QString wrong = checkTable(lastGood_); !wrong.isEmpty())
            return QStringLiteral("after a failing field: ") + wrong;
        return resultsUnknown();
    }

    // The expected table comes from the texts in the fields, not from the form's stored table, so
    // the comparison has an independent side.
    const KruisTabel expected =
        makeKruisTabel((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
    if (QString wrong = checkTable(expected); !wrong.isEmpty()) return wrong;
    // Reached only once the stored table and totals match, so a faulty state never becomes the
    // reference for later failing states.
    lastGood_ = expected;
    ++tablesChecked_;
    return checkResults(expected);
}

QString WindowInvariants::checkTable(const KruisTabel& expected) {
    if (form_.kruisTabel() != expected) {
        return QStringLiteral("the stored table is %1, expected %2")
            .arg(tableText(form_.kruisTabel()), tableText(expected));
    }
    // QString::number() writes no group separators in any locale, so a total of 1000 must show as
    // "1000".
    const QString indexTotal = QString::number(expected.IndexTotaal);
    const QString refTotal = QString::number(expected.RefTotaal);
    if (form_.IndexTotaalEdit->text() != indexTotal || form_.RefTotaalEdit->text() != refTotal) {
        return QStringLiteral("the totals show \"%1\" and \"%2\", expected \"%3\" and \"%4\"")
            .arg(form_.IndexTotaalEdit->text(), form_.RefTotaalEdit->text(), indexTotal, refTotal);
    }
    return {};
}

QString WindowInvariants::checkResults(const KruisTabel& table) {
    // Repeated checks of an unchanged table reuse the texts. Going from table A to B and back to A
    // computes three times, but the set still counts two tables.
    if (table != expectedFor_) {
        expectedFor_ = table;
        expectedTexts_ = expectedResults(table, separator_);
        seenTables_.insert({table.IndexAan, table.IndexAf, table.RefAan, table.RefAf});
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i]->text() != expectedTexts_[qsizetype(i)]) {
            // One arg() call with all three texts replaces the markers in a single pass, so a
            // percent sign followed by a digit in a label is not taken for a marker.
            return QStringLiteral("for the table %1 the labels show %2, expected %3")
                .arg(tableText(table), labelTexts(), expectedTexts_.join(u'|'));
        }
    }
    return {};
}

// Changes no counter or stored table, so it can also be called on its own while a message is up.
QString WindowInvariants::resultsUnknown() const {
    for (const QLabel* label : labels_) {
        if (label->text() != QLatin1String("?"))
            return QStringLiteral("a count field fails, yet the labels show ") + labelTexts();
    }
    return {};
}

// Uses the same order and separator as the joined expected texts, so the two lists in a report can
// be compared place by place.
QString WindowInvariants::labelTexts() const {
    QStringList texts;
    for (const QLabel* label : labels_) texts << label->text();
    return texts.join(u'|');
}
