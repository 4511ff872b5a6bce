// The message dialog as built before any Dutch changes: icon, message, buttons, English title.
#include "dialogs/message_form.h"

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
#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>

#include "dialogs/application_title.h"
#include "dialogs/message_markup.h"

namespace {

struct ButtonKind {
    const char* name;
    const char* caption;
    int result;
};

// In bit order, which is also the order from left to right and along Tab.
constexpr std::array<ButtonKind, 11> kButtonKinds = {{
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Y&es to All", mrYesToAll},
    {"Help", "&Help", mrNone},
}};

// Pixel sizes of the layout before rescaling.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconTextGap = 12;
constexpr int kTextButtonGap = 14;
constexpr int kButtonGap = 6;
constexpr int kMinButtonWidth = 75;
constexpr int kMinButtonHeight = 23;

// Rescaled text does not grow exactly in proportion to its font (hinting), so the message is
// given an eighth more room than it needs at its built size.
int withRoomToGrow(int width) { return width + width / 8 + 2; }

// Types outside 0 to 4 are treated as custom rather than indexing past the tables.
QString platformTitle(std::uint8_t dialogType) {
    switch (dialogType) {
        case mtWarning:
            return QStringLiteral("Warning");
        case mtError:
            return QStringLiteral("Error");
        case mtInformation:
            return QStringLiteral("Information");
        case mtConfirmation:
            return QStringLiteral("Confirm");
        default:
            return applicationTitle();
    }
}

bool standardIconOf(std::uint8_t dialogType, QStyle::StandardPixmap* icon) {
    switch (dialogType) {
        case mtWarning:
            *icon = QStyle::SP_MessageBoxWarning;
            return true;
        case mtError:
            *icon = QStyle::SP_MessageBoxCritical;
            return true;
        case mtInformation:
            *icon = QStyle::SP_MessageBoxInformation;
            return true;
        case mtConfirmation:
            *icon = QStyle::SP_MessageBoxQuestion;
            return true;
        default:
            return false;
    }
}

QRect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// value * multiplier / divisor, rounded half away from zero.
int mulDiv(int value, int multiplier, int divisor) {
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

// Position and size are scaled apart, so equal-sized buttons stay equal.
QRect scaledRect(const QRect& rect, int multiplier, int divisor) {
    return QRect(mulDiv(rect.x(), multiplier, divisor), mulDiv(rect.y(), multiplier, divisor),
                 mulDiv(rect.width(), multiplier, divisor),
                 mulDiv(rect.height(), multiplier, divisor));
}

// The key of a caption's accelerator ("&Ja" gives J), or 0 when it has none.
int acceleratorKeyOf(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : static_cast<int>(mnemonic[0].key());
}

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

QPushButton* firstPresent(std::initializer_list<QPushButton*> candidates) {
    for (QPushButton* button : candidates) {
        if (button != nullptr) return button;
    }
    return nullptr;
}

}  // namespace

MessageForm::MessageForm(const QString& message, std::uint8_t dialogType, ButtonSet buttons)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(platformTitle(dialogType));
    // A dialog-style window: no icon in its title bar.
    setWindowIcon(QIcon(new NoPictureIconEngine));
    setFont(QApplication::font("QMessageBoxLabel"));

    QStyle::StandardPixmap standardIcon;
    if (standardIconOf(dialogType, &standardIcon)) {
        icon_ = style()->standardIcon(standardIcon, nullptr, this);
        image_ = new QLabel(this);
        image_->setObjectName(QStringLiteral("Image"));
        image_->setPixmap(icon_.pixmap(kIconSize, kIconSize));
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
    QPushButton* byKind[kButtonKinds.size()] = {};
    for (std::size_t bit = 0; bit < kButtonKinds.size(); ++bit) {
        if ((buttons & (1u << bit)) == 0) continue;
        const ButtonKind& kind = kButtonKinds[bit];
        auto* button = new QPushButton(QString::fromLatin1(kind.caption), this);
        button->setObjectName(QString::fromLatin1(kind.name));
        button->setAutoDefault(true);
        button->installEventFilter(this);
        if (kind.result != mrNone) {
            connect(button, &QPushButton::clicked, this,
                    [this, result = kind.result] { done(result); });
        }
        buttons_.append(button);
        byKind[bit] = button;
    }
    auto kindButton = [&](ButtonSet bit) {
        return byKind[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(bit)))];
    };
    defaultButton_ = firstPresent({kindButton(mbOK), kindButton(mbYes), kindButton(mbRetry)});
    cancelButton_ = firstPresent({kindButton(mbCancel), kindButton(mbNo), kindButton(mbOK)});
    if (defaultButton_ != nullptr) defaultButton_->setDefault(true);
}

void MessageForm::layOut() {
    const QRect screen = primaryScreenGeometry();

    // The message on one line where it fits in half the screen's width, else wrapped there.
    message_->setWordWrap(false);
    const QSize natural = message_->sizeHint();
    QSize textSize(withRoomToGrow(natural.width()), natural.height());
    const int maxTextWidth = std::max(screen.width() / 2, 1);
    if (textSize.width() > maxTextWidth) {
        message_->setWordWrap(true);
        const int wrapWidth = std::max((maxTextWidth - 2) * 8 / 9, 1);
        textSize = QSize(maxTextWidth, message_->heightForWidth(wrapWidth));
    }

    const int iconColumn = image_ != nullptr ? kIconSize + kIconTextGap : 0;
    const int topRowHeight = std::max(image_ != nullptr ? kIconSize : 0, textSize.height());

    QSize buttonSize(kMinButtonWidth, kMinButtonHeight);
    for (const QPushButton* button : buttons_)
        buttonSize = buttonSize.expandedTo(button->sizeHint());
    const auto buttonCount = static_cast<int>(buttons_.size());
    const int rowWidth =
        buttonCount == 0 ? 0 : buttonCount * buttonSize.width() + (buttonCount - 1) * kButtonGap;

    const int clientWidth = 2 * kMargin + std::max(iconColumn + textSize.width(), rowWidth);
    const int clientHeight =
        2 * kMargin + topRowHeight + (buttonCount == 0 ? 0 : kTextButtonGap + buttonSize.height());

    if (image_ != nullptr) image_->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
    // A message shorter than the icon stands level with the icon's middle.
    message_->setGeometry(kMargin + iconColumn, kMargin + (topRowHeight - textSize.height()) / 2,
                          textSize.width(), textSize.height());

    int buttonLeft = (clientWidth - rowWidth) / 2;
    const int buttonTop = kMargin + topRowHeight + kTextButtonGap;
    for (QPushButton* button : buttons_) {
        button->setGeometry(QRect(QPoint(buttonLeft, buttonTop), buttonSize));
        buttonLeft += buttonSize.width() + kButtonGap;
    }

    setFixedSize(clientWidth, clientHeight);
    // Centred here rather than by Qt at show time, which was a few pixels off; moving also
    // tells Qt to leave the position alone. The frame is allowed for when shown.
    framePosition_ = QPoint(screen.x() + (screen.width() - clientWidth) / 2,
                            screen.y() + (screen.height() - clientHeight) / 2);
    move(framePosition_);
}

void MessageForm::placeAt(int x, int y) {
    if (x >= 0) {
        framePosition_.setX(x);
        centredLeft_ = false;
    }
    if (y >= 0) {
        framePosition_.setY(y);
        centredTop_ = false;
    }
    move(framePosition_);
}

void MessageForm::scaleBy(int multiplier, int divisor) {
    if (multiplier <= 0 || divisor <= 0 || multiplier == divisor) return;

    const QSize clientSize = size();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(scaledRect(child->geometry(), multiplier, divisor));
    }

    QFont scaledFont = font();
    if (scaledFont.pointSizeF() > 0) {
        scaledFont.setPointSizeF(scaledFont.pointSizeF() * multiplier / divisor);
    } else if (scaledFont.pixelSize() > 0) {
        scaledFont.setPixelSize(mulDiv(scaledFont.pixelSize(), multiplier, divisor));
    }
    setFont(scaledFont);

    if (image_ != nullptr) image_->setPixmap(icon_.pixmap(image_->size()));

    // Resizing a window leaves its top-left corner where it is.
    setFixedSize(mulDiv(clientSize.width(), multiplier, divisor),
                 mulDiv(clientSize.height(), multiplier, divisor));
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
        move(framePosition_.x() - (centredLeft_ ? (frame.left() + frame.right()) / 2 : 0),
             framePosition_.y() - (centredTop_ ? (frame.top() + frame.bottom()) / 2 : 0));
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
    const auto modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((modifiers == Qt::NoModifier || modifiers == Qt::AltModifier) &&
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
    if (key == 0) return false;
    for (QPushButton* button : buttons_) {
        if (acceleratorKeyOf(button->text()) == key) {
            button->click();
            return true;
        }
    }
    return false;
}
