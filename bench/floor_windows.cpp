// Yardsticks for the desktop program's typing latency and start-up (typing.sh, startup.sh):
//
//   effectmaten_floor_window line-edit   one QLineEdit that only echoes what is typed
//   effectmaten_floor_window same-widgets the main window's 31 controls in plain Qt: the same
//                                         places, font and scroll area, plain labels sized to
//                                         their text, ten texts recomputed on every change
//
// The second is what the program's window costs in Qt alone; what the program takes beyond it
// is its own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <cstring>
#include <vector>

#include "qt/text/utf8.h"
#include "qt/ui/window_font.h"
#include "window_model/window_description.h"

namespace wd = window_description;

namespace {

class SameWidgetsWindow : public QWidget {
  public:
    SameWidgetsWindow() {
        setWindowTitle(fromUtf8(wd::kCaption));
        setFont(windowFont());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scrollArea = new QScrollArea(this);
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(scrollArea);
        auto* content = new QWidget;
        content->setFixedSize(wd::kContentWidth, wd::kContentHeight);
        scrollArea->setWidget(content);

        for (const wd::Control& c : wd::kControls) {
            if (wd::isEditField(c.kind)) {
                auto* edit = new QLineEdit(fromUtf8(c.text), content);
                edit->setGeometry(c.edge, c.top, c.width, c.height);
                if (c.kind == wd::Kind::Count) {
                    edit->setMaxLength(wd::kCountMaxLength);
                    counts_.push_back(edit);
                    connect(edit, &QLineEdit::textChanged, this, [this] { recompute(); });
                } else {
                    edit->setFocusPolicy(Qt::ClickFocus);  // Tab passes the totals by
                    totals_.push_back(edit);
                }
                continue;
            }
            auto* label = new QLabel(fromUtf8(c.text), content);
            label->setTextFormat(Qt::PlainText);
            if (c.style & (wd::kBold | wd::kUnderline)) {
                QFont font = label->font();
                font.setBold(c.style & wd::kBold);
                font.setUnderline(c.style & wd::kUnderline);
                label->setFont(font);
            }
            label->adjustSize();
            label->move(c.edge, c.top);
            if (c.kind == wd::Kind::Result) results_.push_back({label, c.edge});
        }
        resize(wd::kClientWidth, wd::kClientHeight);
        move(wd::kFrameLeft, wd::kFrameTop);
        counts_.front()->setFocus();
        counts_.front()->selectAll();
        recompute();
    }

  private:
    struct Result {
        QLabel* label;
        int right;
    };

    // Ten texts of a similar kind and length from the four counts, each label sized to its text
    // and keeping its right edge.
    void recompute() {
        std::array<double, 4> n{};
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = counts_[i]->text().toDouble();
        const double index = n[0] + n[1], reference = n[2] + n[3];
        totals_[0]->setText(QString::number(index, 'f', 0));
        totals_[1]->setText(QString::number(reference, 'f', 0));
        const double ri = index > 0 ? n[0] / index : 0, rr = reference > 0 ? n[2] / reference : 0;
        const double arr = rr - ri, ratio = rr > 0 ? ri / rr : 0;
        const std::array<double, 10> values = {
            ri * 100, rr * 100,    arr * 100,        ratio,          (1 - ratio) * 100, 1 / arr,
            arr * 90, ratio * 0.9, (1 - ratio) * 90, 1 / (arr * 0.9)};
        for (std::size_t i = 0; i < results_.size() && i < values.size(); ++i) {
            QLabel* label = results_[i].label;
            label->setText(QString::number(values[i], 'f', 2) + QStringLiteral(" %"));
            label->adjustSize();
            label->move(results_[i].right - label->width(), label->y());
        }
    }

    std::vector<QLineEdit*> counts_;
    std::vector<QLineEdit*> totals_;
    std::vector<Result> results_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool lineEdit = argc > 1 && std::strcmp(argv[1], "line-edit") == 0;
    const bool sameWidgets = argc > 1 && std::strcmp(argv[1], "same-widgets") == 0;
    if (!lineEdit && !sameWidgets) {
        std::fputs("usage: effectmaten_floor_window line-edit|same-widgets\n", stderr);
        return 2;
    }
    // Set up as the desktop program does: no arguments for Qt.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (lineEdit) {
        QLineEdit edit;
        edit.setWindowTitle(QStringLiteral("Line edit"));
        edit.resize(200, 30);
        edit.show();
        return QApplication::exec();
    }
    SameWidgetsWindow window;
    window.show();
    return QApplication::exec();
}
