// The main window in Qt: built from its description; shows what count entry decides.
#include "qt/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "qt/dialogs/application_window.h"
#include "qt/dialogs/message_dialog.h"
#include "qt/text/utf8.h"
#include "qt/ui/default_error_display.h"
#include "qt/ui/kept_context_menu.h"
#include "qt/ui/main_window_accessibility.h"
#include "qt/ui/result_label.h"
#include "qt/ui/window_font.h"
#include "window_model/control_captions.h"
#include "window_model/window_description.h"
#include "window_model/window_scale.h"

namespace wd = window_description;

namespace {

// The screen's pixels per inch over 96; 1 wherever Qt already scales the whole window.
double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1.0;
    return window_scale::scaleForDpi(screen->logicalDotsPerInchY());
}

// A design size in pixels at 96 pixels per inch, on this screen.
int scaledBy(double scale, int pixels) { return window_scale::scaledPixels(pixels, scale); }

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

// Announces the window before any of it is built; the main window has no parent.
QWidget* announced(TForm1** reference, TForm1* window) {
    if (reference != nullptr) *reference = window;
    return nullptr;
}

}  // namespace

// The window as count entry sees it.
class TForm1::View : public count_entry::CountEntryView {
  public:
    explicit View(TForm1& form) : form_(form) {}

    std::string countText(count_entry::CountField field) const override {
        return form_.countEdit(field)->text().toStdString();
    }

    // QLineEdit raises textChanged, and with it the change handler, only for a different text;
    // comparing first keeps that promise whatever the toolkit does.
    void setCountText(count_entry::CountField field, std::string_view text) override {
        QLineEdit* edit = form_.countEdit(field);
        const QString newText = fromUtf8(text);
        if (edit->text() != newText) edit->setText(newText);
    }

    void showTotals(std::string_view indexTotaal, std::string_view refTotaal) override {
        form_.IndexTotaalEdit->setText(fromUtf8(indexTotaal));
        form_.RefTotaalEdit->setText(fromUtf8(refTotaal));
    }

    void showResults(const ResultTexts& texts) override {
        for (std::size_t i = 0; i < texts.size(); ++i)
            form_.setResultText(i, QString::fromStdString(texts[i]));
    }

    void showInvalidInput(std::string_view message) override {
        ShowDutchMessage(fromUtf8(message), count_entry::kInvalidInputDialogType,
                         count_entry::kInvalidInputButtons, 0);
    }

    void showApplicationTitle(std::string_view title) override {
        setApplicationTitle(fromUtf8(title));
    }

    // Qt's own first focus on activation would select nothing.
    void focusFirstCountField() override {
        form_.IndexAanEdit->setFocus();
        form_.IndexAanEdit->selectAll();
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(TForm1** reference, const CreationHandler& onCreate)
    : QWidget(announced(reference, this)),
      view_(std::make_unique<View>(*this)),
      model_(std::make_unique<count_entry::CountEntry>(*view_)) {
    installMainWindowAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(fromUtf8(wd::kCaption));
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

    count_entry::CreationHandler creationHandler;
    if (onCreate) creationHandler = [this, &onCreate] { onCreate(*this); };
    model_->startUp([](std::exception_ptr error) { ShowDefaultErrorDisplay(error); },
                    creationHandler);
}

TForm1::~TForm1() = default;

void TForm1::buildControls(double scale) {
    auto scaled = [scale](int pixels) { return scaledBy(scale, pixels); };
    for (std::size_t i = 0; i < wd::kControls.size(); ++i) {
        const wd::Control& c = wd::kControls[i];
        QWidget* widget = nullptr;
        switch (c.kind) {
            case wd::Kind::Result: {
                // Result labels size themselves to their text and grow to the left.
                auto* label = new ResultLabel(content_);
                label->setText(fromUtf8(c.text));
                label->placeRightEdge(scaled(c.edge), scaled(c.top));
                widget = label;
                break;
            }
            case wd::Kind::Caption: {
                auto* label = new QLabel(fromUtf8(c.text), content_);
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
                break;
            }
            case wd::Kind::Count:
            case wd::Kind::Total: {
                // The text is set before any handler is connected, so building raises no change.
                auto* edit = new QLineEdit(fromUtf8(c.text), content_);
                edit->setGeometry(scaled(c.edge), scaled(c.top), scaled(c.width), scaled(c.height));
                if (c.kind == wd::Kind::Count) {
                    edit->setMaxLength(wd::kCountMaxLength);
                    // Typed text must pass the key filter: no input method gets a way of its own
                    // in, and what one commits all the same is typed through the filter.
                    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
                    edit->installEventFilter(this);
                    connect(edit, &QLineEdit::textChanged, this,
                            [this, edit] { IndexAanEditChange(edit); });
                }
                hideSelectionWithoutFocus(edit);
                useKeptStandardMenu(edit);
                // Totals can be clicked into, but Tab passes them by.
                edit->setFocusPolicy(c.tabOrder == wd::kNoTabStop ? Qt::ClickFocus
                                                                  : Qt::StrongFocus);
                widget = edit;
                break;
            }
        }
        widget->setObjectName(fromUtf8(c.name));
        // Screen readers name a field or result by its row caption and column heading.
        if (const auto captions = control_captions::captionsOf(c)) {
            widget->setAccessibleName(
                QString::fromStdString(control_captions::accessibleNameOf(*captions)));
            widget->setAccessibleDescription(
                QString::fromStdString(control_captions::accessibleDescriptionOf(*captions)));
        }
        controls_[i] = widget;
    }

    auto editAt = [this](std::size_t index) { return static_cast<QLineEdit*>(controls_[index]); };
    for (std::size_t i = 0; i < wd::kCountEditIndices.size(); ++i)
        countEdits_[i] = editAt(wd::kCountEditIndices[i]);
    IndexAanEdit = countEdits_[0];
    IndexAfEdit = countEdits_[1];
    RefAanEdit = countEdits_[2];
    RefAfEdit = countEdits_[3];
    IndexTotaalEdit = editAt(wd::kTotalEditIndices[0]);
    RefTotaalEdit = editAt(wd::kTotalEditIndices[1]);
    for (std::size_t i = 0; i < wd::kResultLabelIndices.size(); ++i)
        resultLabels_[i] = static_cast<ResultLabel*>(controls_[wd::kResultLabelIndices[i]]);

    // Tab visits the tab stops in their order; the chain wraps from the last to the first.
    const auto& chain = count_entry::kTabChain;
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(controls_[wd::controlIndexOf(chain[i - 1])],
                             controls_[wd::controlIndexOf(chain[i])]);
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
    if (event->type() == QEvent::InputMethod) {
        for (QLineEdit* edit : countEdits_) {
            if (watched != edit) continue;
            typeThroughKeyFilter(edit, static_cast<QInputMethodEvent*>(event)->commitString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::typeThroughKeyFilter(QLineEdit* edit, const QString& text) {
    // An input method or on-screen keyboard types too: its committed text arrives as key
    // presses, one character at a time, each judged by the key filter. Text it has not yet
    // committed (pre-edit) is never shown in the field.
    for (const QChar c : text) {
        const Qt::Key key = c.isDigit() && c.unicode() < 0x80
                                ? Qt::Key(Qt::Key_0 + (c.unicode() - u'0'))
                                : (c == u'\b' ? Qt::Key_Backspace : Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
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
    // The other way to type Backspace's code.
    if (isCtrlH(Key)) return !count_entry::typedCharacterPasses(count_entry::kBackspaceCode);
    const QString text = Key.text();
    if (text.isEmpty()) return false;  // arrows, Home, End, Shift+Insert, Shift+Delete
    // Ctrl+V and the like carry their letter or a control code; only a plain character that
    // the key rule lets through may reach the field.
    const bool plain =
        !(Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return !(plain && text.size() == 1 &&
             count_entry::typedCharacterPasses(text.front().unicode()));
}

QLineEdit* TForm1::countEdit(count_entry::CountField field) const {
    return countEdits_[static_cast<std::size_t>(field)];
}

void TForm1::IndexAanEditChange(QLineEdit* Sender) {
    if (const auto field = count_entry::countFieldOf<QWidget*>(controls_, Sender))
        model_->IndexAanEditChange(*field);
}

void TForm1::Calc() { model_->Calc(); }

void TForm1::setResultText(std::size_t index, const QString& text) {
    resultLabels_[index]->showText(text);
}

void TForm1::FormCreate() { model_->FormCreate(); }

void TForm1::readDecimalSeparator() {
    // The window's locale is the system's unless someone sets another one on it.
    model_->setDecimalSeparator(DecimalSeparator(locale().decimalPoint().toStdString()));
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

void TForm1::closeEvent(QCloseEvent* event) {
    // Qt itself blocks the window system's close request while a modal dialog is up, except
    // where a compositor's request closes the window directly (Wayland).
    if (QApplication::activeModalWidget() != nullptr) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
