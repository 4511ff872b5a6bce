// The message dialog as built before any Dutch changes: icon, message, buttons, English title.
#include "qt/dialogs/message_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QWindow>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qt/dialogs/application_window.h"
#include "qt/dialogs/message_markup.h"
#include "qt/text/utf8.h"
#include "window_model/message_dialog.h"

namespace ml = message_layout;
namespace md = message_dialog;

namespace {

// The dialog's title before any Dutch one: the custom type and unknown codes take the
// application title.
QString builtTitle(std::uint8_t dialogType) {
    const std::optional<std::string_view> title = md::builtTitleOf(dialogType);
    return title ? fromUtf8(*title) : applicationTitle();
}

bool standardIconOf(std::uint8_t dialogType, QStyle::StandardPixmap* icon) {
    switch (md::iconOf(dialogType)) {
        case md::MessageIcon::Warning:
            *icon = QStyle::SP_MessageBoxWarning;
            return true;
        case md::MessageIcon::Error:
            *icon = QStyle::SP_MessageBoxCritical;
            return true;
        case md::MessageIcon::Information:
            *icon = QStyle::SP_MessageBoxInformation;
            return true;
        case md::MessageIcon::Question:
            *icon = QStyle::SP_MessageBoxQuestion;
            return true;
        case md::MessageIcon::None:
            break;
    }
    return false;
}

ml::Rect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {0, 0, 1024, 768};
    const QRect r = screen->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect toQRect(const ml::Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
ml::Rect fromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// An icon without a picture at any size. A window without an icon of its own would show the
// application's; with this one the window system is given none.
class NoPictureIconEngine : public QIconEngine {
  public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine* clone() const override { return new NoPictureIconEngine; }
    bool isNull() override { return false; }
};

}  // namespace

MessageForm::MessageForm(const QString& message, std::uint8_t dialogType, ButtonSet buttons)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(builtTitle(dialogType));
    // A dialog-style window: no icon in its title bar.
    setWindowIcon(QIcon(new NoPictureIconEngine));
    setFont(QApplication::font("QMessageBoxLabel"));

    QStyle::StandardPixmap standardIcon;
    if (standardIconOf(dialogType, &standardIcon)) {
        icon_ = style()->standardIcon(standardIcon, nullptr, this);
        image_ = new QLabel(this);
        image_->setObjectName(QStringLiteral("Image"));
        image_->setPixmap(icon_.pixmap(ml::kIconSize, ml::kIconSize));
    }

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setTextFormat(Qt::RichText);
    message_->setTextInteractionFlags(Qt::NoTextInteraction);
    message_->setText(messageToRichText(message));
    // The label holds markup; screen readers get the words themselves.
    const QString spokenMessage = messageToPlainText(message);
    message_->setAccessibleName(spokenMessage);
    setAccessibleDescription(spokenMessage);

    addButtons(buttons);
    layOut();
    // Qt would otherwise start on the default button; the first button comes first.
    if (!buttons_.isEmpty()) buttons_.first()->setFocus();
}

void MessageForm::addButtons(ButtonSet buttons) {
    QPushButton* byKind[md::kButtonKinds.size()] = {};
    for (const std::size_t kind : md::buttonKindsOf(buttons)) {
        const md::ButtonKind& k = md::kButtonKinds[kind];
        auto* button = new QPushButton(fromUtf8(k.caption), this);
        button->setObjectName(fromUtf8(k.name));
        button->setAutoDefault(true);
        button->installEventFilter(this);
        if (k.result != mrNone) {
            connect(button, &QPushButton::clicked, this,
                    [this, result = k.result] { done(result); });
        }
        buttons_.append(button);
        shownCaptions_.append(fromUtf8(md::dutchCaptionOf(kind)));
        byKind[kind] = button;
    }
    auto buttonOf = [&byKind](std::optional<std::size_t> kind) {
        return kind ? byKind[*kind] : nullptr;
    };
    defaultButton_ = buttonOf(md::defaultButtonKindOf(buttons));
    cancelButton_ = buttonOf(md::cancelButtonKindOf(buttons));
    if (defaultButton_ != nullptr) defaultButton_->setDefault(true);
}

void MessageForm::layOut() {
    ml::MessageMeasures measures;
    measures.hasIcon = image_ != nullptr;
    measures.screen = primaryScreenGeometry();

    // The message on one line where it fits, else wrapped at the width the rules give.
    message_->setWordWrap(false);
    const QSize natural = message_->sizeHint();
    measures.oneLineText = {natural.width(), natural.height()};
    if (const std::optional<int> wrapWidth =
            ml::wrapWidthFor(natural.width(), measures.screen.width)) {
        message_->setWordWrap(true);
        measures.wrappedTextHeight = message_->heightForWidth(*wrapWidth);
    }

    // The buttons are measured with the captions they will show, which are Dutch.
    std::vector<ml::Size> captions;
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        const QSize caption =
            buttons_[i]->fontMetrics().size(Qt::TextShowMnemonic, shownCaptions_[i]);
        captions.push_back({caption.width(), caption.height()});
    }
    measures.largestButton = ml::largestButtonFor(captions);
    measures.buttonCount = static_cast<int>(buttons_.size());

    const ml::MessageLayout layout = ml::layOutMessage(measures);
    if (image_ != nullptr) image_->setGeometry(toQRect(layout.icon));
    message_->setGeometry(toQRect(layout.message));
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(toQRect(layout.buttons[static_cast<std::size_t>(i)]));
    setFixedSize(layout.client.width, layout.client.height);

    // Centred here rather than by Qt at show time, which was a few pixels off; moving also
    // tells Qt to leave the position alone. The frame is allowed for when shown.
    placement_.frame = layout.centredPosition;
    move(placement_.frame.x, placement_.frame.y);
}

void MessageForm::placeAt(int x, int y) {
    placement_ = ml::placedAt(placement_, x, y);
    move(placement_.frame.x, placement_.frame.y);
}

void MessageForm::scaleBy(int multiplier, int divisor) {
    if (!ml::rescales(multiplier, divisor)) return;

    const QSize clientSize = size();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(
            toQRect(ml::scaledRect(fromQRect(child->geometry()), multiplier, divisor)));
    }

    QFont scaledFont = font();
    if (scaledFont.pointSizeF() > 0) {
        scaledFont.setPointSizeF(ml::scaledPointSize(scaledFont.pointSizeF(), multiplier, divisor));
    } else if (scaledFont.pixelSize() > 0) {
        scaledFont.setPixelSize(ml::mulDiv(scaledFont.pixelSize(), multiplier, divisor));
    }
    setFont(scaledFont);

    if (image_ != nullptr) image_->setPixmap(icon_.pixmap(image_->size()));

    // Resizing a window leaves its top-left corner where it is.
    const ml::Size scaled =
        ml::scaledSize({clientSize.width(), clientSize.height()}, multiplier, divisor);
    setFixedSize(scaled.width, scaled.height);
}

void MessageForm::reject() { done(mrCancel); }

// The position is that of the frame, but only the client size was known when the dialog was
// centred. Before the window is mapped, the frame is known on some platforms only; otherwise a
// visible window of the program, framed by the same window manager, shows what it will be.
QMargins MessageForm::expectedFrameMargins() const {
    auto marginsOf = [](const QWidget* widget) {
        const QWindow* window = widget->windowHandle();
        return window != nullptr ? window->frameMargins() : QMargins();
    };
    const QMargins own = marginsOf(this);
    if (!own.isNull()) return own;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible()) continue;
        const QMargins other = marginsOf(widget);
        if (!other.isNull()) return other;
    }
    return {};
}

void MessageForm::showEvent(QShowEvent* event) {
    // Runs before the window is mapped, so the shift of a centred axis is never seen.
    if (!frameAllowedFor_) {
        frameAllowedFor_ = true;
        const QMargins frame = expectedFrameMargins();
        const ml::Point shown = ml::framedPosition(
            placement_, {frame.left(), frame.top(), frame.right(), frame.bottom()});
        move(shown.x, shown.y);
    }
    QDialog::showEvent(event);
}

void MessageForm::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button and nothing else; QDialog would close the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        if (cancelButton_ != nullptr) cancelButton_->click();
        return;
    }
    // A bare accelerator letter presses its button too; Alt+letter mostly arrives as a shortcut.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (md::acceleratorModifiersAllowed(modifiers & Qt::ControlModifier,
                                        modifiers & Qt::AltModifier,
                                        modifiers & Qt::MetaModifier) &&
        pressAccelerator(event->key())) {
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MessageForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt treats an accelerator shared by several buttons as ambiguous and only moves the focus;
    // here Alt+letter always presses the leftmost button with that letter.
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        if (key.count() == 1 && pressAccelerator(static_cast<int>(key[0].key()))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool MessageForm::pressAccelerator(int key) {
    if (key <= 0) return false;
    std::vector<std::string> captions;
    captions.reserve(static_cast<std::size_t>(buttons_.size()));
    for (const QPushButton* button : buttons_) captions.push_back(button->text().toStdString());
    const std::optional<std::size_t> pressed =
        md::buttonForAccelerator(captions, static_cast<char32_t>(key));
    if (!pressed) return false;
    buttons_[static_cast<qsizetype>(*pressed)]->click();
    return true;
}
