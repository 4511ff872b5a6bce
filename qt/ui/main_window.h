// The main window in Qt: the table of counts, its totals and the ten results. What the handlers
// decide is the window model's count entry; the window shows it.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "calc/kruistabel.h"
#include "calc/result_texts.h"
#include "window_model/count_entry.h"

class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QScrollArea;
class ResultLabel;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // What the window's creation event runs: FormCreate, unless another handler is given.
    using CreationHandler = std::function<void(TForm1&)>;

    // Builds the window hidden from its description, then runs its creation handler inside a
    // guard: an exception escaping it goes to the default error display and the window is built
    // all the same. `reference`, when given, is set to the window before any of it is built, so
    // that it already holds the window while the creation handler runs.
    explicit TForm1(TForm1** reference = nullptr, const CreationHandler& onCreate = {});
    ~TForm1() override;

    // Key filter of the count fields: true when the key must be discarded before the field sees
    // it. Keys that type nothing (arrows, Home, End, Delete, Tab, Shift+Insert) pass, and so does
    // Ctrl+H, Backspace's code 8 typed another way; a typed character passes by the count entry's
    // key rule, and only without Ctrl, Alt or Meta.
    bool IndexAanEditKeyPress(QLineEdit* Sender, const QKeyEvent& Key) const;

    // Change handler of the count fields: converts all four texts, stores the counts and shows
    // the totals when every one converts, reports "Foutieve invoer!" otherwise, then runs Calc.
    void IndexAanEditChange(QLineEdit* Sender);

    // Writes the ten result texts of the stored table into the result labels, or "?" into all
    // of them while a count field holds text that does not convert.
    void Calc();

    // Creation handler: the first computation, then the application title.
    void FormCreate();

    const KruisTabel& kruisTabel() const { return model_->kruisTabel(); }

    QLineEdit* IndexAanEdit = nullptr;
    QLineEdit* IndexAfEdit = nullptr;
    QLineEdit* RefAanEdit = nullptr;
    QLineEdit* RefAfEdit = nullptr;
    QLineEdit* IndexTotaalEdit = nullptr;
    QLineEdit* RefTotaalEdit = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Refused while a modal dialog is up: the window takes no input then, closing included.
    void closeEvent(QCloseEvent* event) override;

  private:
    class View;

    void buildControls(double scale);
    void typeThroughKeyFilter(QLineEdit* edit, const QString& text);
    void setResultText(std::size_t index, const QString& text);
    void readDecimalSeparator();
    QLineEdit* countEdit(count_entry::CountField field) const;

    std::unique_ptr<View> view_;
    std::unique_ptr<count_entry::CountEntry> model_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* content_ = nullptr;
    // In the order of the window's description.
    std::array<QWidget*, window_description::kControls.size()> controls_{};
    std::array<QLineEdit*, 4> countEdits_{};
    std::array<ResultLabel*, kResultCount> resultLabels_{};
};
