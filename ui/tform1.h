// The main window: the table of counts, its totals and the ten results.
#pragma once

#include <QWidget>
#include <array>

#include "calc/decimal_separator.h"
#include "calc/kruistabel.h"
#include "calc/result_texts.h"

class QKeyEvent;
class QLineEdit;
class QScrollArea;
class ResultLabel;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Builds the window hidden from its description, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);

    // Key filter of the count fields: true when the key must be discarded before the field sees
    // it. Digits and Backspace (also typed as Ctrl+H) pass, as do keys that type nothing
    // (arrows, Home, End, Delete, Tab, Shift+Insert); every other character is dropped.
    bool IndexAanEditKeyPress(QLineEdit* Sender, const QKeyEvent& Key) const;

    // Change handler of the count fields: converts all four texts, stores the counts and shows
    // the totals when every one converts, reports "Foutieve invoer!" otherwise, then runs Calc.
    void IndexAanEditChange(QLineEdit* Sender);

    // Writes the ten result texts of the stored table into the result labels, or "?" into all
    // of them while a count field holds text that does not convert.
    void Calc();

    // Creation handler: the first computation, then the application title.
    void FormCreate();

    const KruisTabel& kruisTabel() const { return tabel_; }

    QLineEdit* IndexAanEdit = nullptr;
    QLineEdit* IndexAfEdit = nullptr;
    QLineEdit* RefAanEdit = nullptr;
    QLineEdit* RefAfEdit = nullptr;
    QLineEdit* IndexTotaalEdit = nullptr;
    QLineEdit* RefTotaalEdit = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls(double scale);
    void setResultText(std::size_t index, const QString& text);
    void readDecimalSeparator();

    KruisTabel tabel_;
    // False after a run in which a count text did not convert; the results then show "?".
    bool countsValid_ = true;
    DecimalSeparator separator_;
    ResultTexts texts_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* content_ = nullptr;
    std::array<QLineEdit*, 4> countEdits_{};
    std::array<ResultLabel*, kResultCount> resultLabels_{};
};
