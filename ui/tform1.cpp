// The main window: built from its description; count entry, totals and results.
#include "ui/tform1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "calc/count_conversion.h"
#include "dialogs/application_title.h"
#include "dialogs/dutch_message_dialog.h"
#include "ui/control_captions.h"
#include "ui/default_error_display.h"
#include "ui/main_window_accessibility.h"
#include "ui/result_label.h"
#include "ui/window_description.h"
#include "ui/window_font.h"

namespace wd = window_description;

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The screen's pixels per inch over 96; 1 wherever Qt already scales the whole window.
double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1.0;
    const double dpi = screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi / wd::kDesignDpi : 1.0;
}

// A design size in pixels at 96 pixels per inch, on this screen.
int scaledBy(double scale, int pixels) { return static_cast<int>(std::lround(pixels * scale)); }

// A count: the text converts and its value is not negative.
std::optional<std::int32_t> countValue(const QLineEdit* edit) {
    const std::optional<std::int32_t> value = convertCountText(edit->text().toStdString());
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Ctrl+H, with or without Shift: the control character of the letter H is Backspace's code 8.
bool isCtrlH(const QKeyEvent& key) {
    return key.key() == Qt::Key_H && (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                         Qt::MetaModifier)) == Qt::ControlModifier;
}

// A field shows its selection only while it has the focus. Qt keeps the selection when the
// window loses the focus and draws it in the inactive colours; here those are the field's own.
void hideSelectionWithoutFocus(QLineEdit* edit) {
    QPalette palette = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Highlight, palette.brush(group, QPalette::Base));
        palette.setBrush(group, QPalette::HighlightedText, palette.brush(group, QPalette::Text));
    }
    edit->setPalette(palette);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    installMainWindowAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(wd::kCaption));
    readDecimalSeparator();

    const double scale = screenScale();
    auto scaled = [scale](int pixels) { return scaledBy(scale, pixels); };
    setFont(windowFont(scale));

    // Controls sit at fixed places in a container of the size they need; a smaller window
    // scrolls it, a larger one leaves it in the top-left corner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setFocusPolicy(Qt::NoFocus);  // else it takes the first focus and a Tab stop
    layout->addWidget(scrollArea_);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("Controls"));
    content_->setFixedSize(scaled(wd::kContentWidth), scaled(wd::kContentHeight));
    scrollArea_->setWidget(content_);  // first, so that labels size themselves in the window font
    buildControls(scale);
    // A scaled font can make a caption a pixel taller than the scaled design; the scrolled area
    // grows with it.
    content_->setFixedSize(content_->childrenRect().united(content_->rect()).size());

    resize(scaled(wd::kClientWidth), scaled(wd::kClientHeight));
    move(wd::kFrameLeft, wd::kFrameTop);

    // The window opens with the first count field focused and its text selected, so the first
    // digit typed replaces it; Qt's own first focus on activation would select nothing.
    IndexAanEdit->setFocus();
    IndexAanEdit->selectAll();

    // The creation handler runs inside a guard of its own: the window is built all the same.
    try {
        FormCreate();
    } catch (...) {
        ShowDefaultErrorDisplay(std::current_exception());
    }
}

void TForm1::buildControls(double scale) {
    auto scaled = [scale](int pixels) { return scaledBy(scale, pixels); };
    std::map<std::string_view, QWidget*> byName;
    for (const wd::Control& c : wd::kControls) {
        QWidget* widget = nullptr;
        if (c.style & wd::kRightJustify) {
            // Result labels size themselves to their text and grow to the left.
            auto* label = new ResultLabel(content_);
            label->setText(toQString(c.text));
            label->placeRightEdge(scaled(c.edge), scaled(c.top));
            widget = label;
        } else if (c.kind == wd::Kind::Label) {
            auto* label = new QLabel(toQString(c.text), content_);
            if (c.style & (wd::kBold | wd::kUnderline)) {
                QFont font = label->font();
                font.setBold(c.style & wd::kBold);
                font.setUnderline(c.style & wd::kUnderline);
                label->setFont(font);
            }
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Captions size themselves to their text.
            label->adjustSize();
            label->move(scaled(c.edge), scaled(c.top));
            widget = label;
        } else {
            // The text is set before any handler is connected, so building raises no change.
            auto* edit = new QLineEdit(toQString(c.text), content_);
            edit->setGeometry(scaled(c.edge), scaled(c.top), scaled(c.width), scaled(c.height));
            if (c.role == wd::EditRole::Count) {
                edit->setMaxLength(wd::kCountMaxLength);
                // Typed text must pass the key filter, so no input method may bypass it.
                edit->setAttribute(Qt::WA_InputMethodEnabled, false);
                edit->installEventFilter(this);
                connect(edit, &QLineEdit::textChanged, this,
                        [this, edit] { IndexAanEditChange(edit); });
            }
            hideSelectionWithoutFocus(edit);
            // Totals can be clicked into, but Tab passes them by.
            edit->setFocusPolicy(c.tabOrder == wd::kNoTabStop ? Qt::ClickFocus : Qt::StrongFocus);
            widget = edit;
        }
        widget->setObjectName(toQString(c.name));
        // Screen readers name a field or result by its row caption and column heading.
        if (const auto captions = control_captions::captionsOf(c)) {
            widget->setAccessibleName(
                QString::fromStdString(control_captions::accessibleNameOf(*captions)));
            widget->setAccessibleDescription(
                QString::fromStdString(control_captions::accessibleDescriptionOf(*captions)));
        }
        byName[c.name] = widget;
    }

    auto editNamed = [&byName](std::string_view name) {
        return static_cast<QLineEdit*>(byName.at(name));
    };
    for (std::size_t i = 0; i < wd::kCountEditNames.size(); ++i)
        countEdits_[i] = editNamed(wd::kCountEditNames[i]);
    IndexAanEdit = countEdits_[0];
    IndexAfEdit = countEdits_[1];
    RefAanEdit = countEdits_[2];
    RefAfEdit = countEdits_[3];
    IndexTotaalEdit = editNamed(wd::kTotalEditNames[0]);
    RefTotaalEdit = editNamed(wd::kTotalEditNames[1]);
    for (std::size_t i = 0; i < wd::kResultLabelNames.size(); ++i)
        resultLabels_[i] = static_cast<ResultLabel*>(byName.at(wd::kResultLabelNames[i]));

    // Tab visits the tab stops in their order; the chain wraps from the last to the first.
    std::vector<const wd::Control*> tabStops;
    for (const wd::Control& c : wd::kControls)
        if (c.tabOrder != wd::kNoTabStop) tabStops.push_back(&c);
    std::sort(tabStops.begin(), tabStops.end(),
              [](const wd::Control* a, const wd::Control* b) { return a->tabOrder < b->tabOrder; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(byName.at(tabStops[i - 1]->name), byName.at(tabStops[i]->name));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* edit : countEdits_) {
            if (watched != edit) continue;
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (IndexAanEditKeyPress(edit, key)) return true;
            if (isCtrlH(key)) {
                // The field itself ignores Ctrl+H; it erases as the Backspace it stands for.
                QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                                    QStringLiteral("\b"));
                QCoreApplication::sendEvent(edit, &backspace);
                return true;
            }
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::IndexAanEditKeyPress(QLineEdit* /*Sender*/, const QKeyEvent& Key) const {
    switch (Key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;  // navigation and Delete type nothing, whatever text they carry
        default:
            break;
    }
    if (isCtrlH(Key)) return false;  // the other way to type Backspace's code 8
    const QString text = Key.text();
    if (text.isEmpty()) return false;  // arrows, Home, End, Shift+Insert, Shift+Delete
    // Ctrl+V and the like carry their letter or a control code; only a plain digit or
    // Backspace may reach the field.
    const bool plain =
        !(Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1) {
        const QChar c = text.front();
        if (c == u'\b' || (c >= u'0' && c <= u'9')) return false;
    }
    return true;
}

void TForm1::IndexAanEditChange(QLineEdit* Sender) {
    // An emptied field shows "0" at once; setting it runs this handler again, nested, and that
    // run completes before this one goes on.
    if (Sender->text().isEmpty()) Sender->setText(QStringLiteral("0"));

    // All or nothing: the table and the totals change only when all four texts are counts.
    std::array<std::int32_t, 4> counts{};
    countsValid_ = true;
    for (std::size_t i = 0; i < countEdits_.size() && countsValid_; ++i) {
        const std::optional<std::int32_t> value = countValue(countEdits_[i]);
        if (value)
            counts[i] = *value;
        else
            countsValid_ = false;
    }

    if (countsValid_) {
        tabel_ = makeKruisTabel(counts[0], counts[1], counts[2], counts[3]);
        IndexTotaalEdit->setText(QString::number(tabel_.IndexTotaal));
        RefTotaalEdit->setText(QString::number(tabel_.RefTotaal));
    } else {
        // Results of the previous table must not stand beside text that is not a count, not
        // even while the message is up.
        Calc();
        ShowDutchMessage(QStringLiteral("Foutieve invoer!"), mtError, mbOK, 0);
    }
    Calc();
}

void TForm1::Calc() {
    if (countsValid_) {
        CalcResultsInto(texts_, tabel_, separator_);
    } else {
        for (std::string& text : texts_) text = kFailureMarker;
    }
    for (std::size_t i = 0; i < resultLabels_.size(); ++i)
        setResultText(i, QString::fromStdString(texts_[i]));
}

void TForm1::setResultText(std::size_t index, const QString& text) {
    resultLabels_[index]->showText(text);
}

void TForm1::FormCreate() {
    IndexAanEditChange(IndexAanEdit);
    setApplicationTitle(QStringLiteral("Berekening effectmaten"));
}

void TForm1::readDecimalSeparator() {
    // The window's locale is the system's unless someone sets another one on it.
    separator_ = DecimalSeparator(locale().decimalPoint().toStdString());
}

void TForm1::changeEvent(QEvent* event) {
    // Linux announces no change of the regional settings; a change of the window's locale is
    // the one occasion to read the decimal symbol again.
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
        Calc();
    }
    QWidget::changeEvent(event);
}
