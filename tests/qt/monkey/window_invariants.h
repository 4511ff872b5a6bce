// What must hold in the main window after every event: a model of count entry checked against
// the table, the totals and the ten result labels.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <set>

#include "calc/decimal_separator.h"
#include "calc/kruistabel.h"
#include "monkey_events.h"

class QLabel;
class TForm1;

// The count a field's text stands for: a text that converts to a value that is not negative.
std::optional<std::int32_t> countValueOf(const QString& text);

class WindowInvariants {
  public:
    WindowInvariants(const TForm1& form, DecimalSeparator separator);

    // Checks the window after one event in which the change handler ran `changeRuns` times and
    // `dialogs` input messages were shown; returns what is wrong, or an empty text.
    QString check(int changeRuns, int dialogs);

    // What is wrong unless all ten labels show "?", as they must while a field fails and while
    // the input message is up; an empty text when they do.
    QString resultsUnknown() const;

    long long tablesChecked() const { return tablesChecked_; }
    long long failingStatesChecked() const { return failingStatesChecked_; }
    long long distinctTables() const { return static_cast<long long>(seenTables_.size()); }

  private:
    // The four counts when every count field holds a count.
    std::optional<std::array<std::int32_t, 4>> counts() const;
    QString checkTable(const KruisTabel& expected);
    QString checkResults(const KruisTabel& table);
    QString labelTexts() const;

    const TForm1& form_;
    CountFields fields_{};
    std::array<QLabel*, 10> labels_{};
    DecimalSeparator separator_;
    // The table of the last state in which every field held a count; a failing state keeps it.
    KruisTabel lastGood_;
    // The results expected for `expectedFor_`, computed again only when the table changes.
    KruisTabel expectedFor_;
    QStringList expectedTexts_;
    long long tablesChecked_ = 0;
    long long failingStatesChecked_ = 0;
    std::set<std::array<std::int32_t, 4>> seenTables_;
};
