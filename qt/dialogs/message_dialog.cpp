// Modal message dialogs with a Dutch title by dialog type and Dutch button captions.
#include "qt/dialogs/message_dialog.h"

#include <QPushButton>
#include <memory>

#include "qt/dialogs/application_window.h"
#include "qt/dialogs/dialog_owner.h"
#include "qt/dialogs/message_form.h"
#include "qt/dialogs/screen_density.h"
#include "qt/text/utf8.h"
#include "window_model/message_layout.h"

namespace {

// Goes over the dialog's own children as they stand, buttons only; the captions change but
// the buttons keep their size.
void translateButtonCaptions(QDialog& dialog) {
    const QObjectList children = dialog.children();
    for (QObject* child : children) {
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            button->setText(QString::fromStdString(
                message_dialog::translateButtonCaption(button->text().toStdString())));
        }
    }
}

}  // namespace

int ShowDutchMessage(const QString& message, std::uint8_t dialogType, ButtonSet buttons,
                     std::int32_t helpContext) {
    return ShowDutchMessageAt(message, dialogType, buttons, helpContext, -1, -1);
}

int ShowDutchMessageAt(const QString& message, std::uint8_t dialogType, ButtonSet buttons,
                       std::int32_t helpContext, int x, int y) {
    const QString title =
        fromUtf8(message_dialog::shownTitleOf(dialogType, applicationTitle().toStdString()));
    const std::unique_ptr<QDialog> dialog(
        BuildDutchMessageDialog(message, title, dialogType, buttons, helpContext, x, y));
    return dialog->exec();
}

// There is no help system; the help context is accepted and not applied, so a Help button
// asks for nothing.
QDialog* BuildDutchMessageDialog(const QString& message, const QString& title,
                                 std::uint8_t dialogType, ButtonSet buttons,
                                 std::int32_t /*helpContext*/, int x, int y) {
    auto dialog = std::make_unique<MessageForm>(message, dialogType, buttons);
    if (!title.isEmpty()) dialog->setWindowTitle(title);
    dialog->placeAt(x, y);
    dialog->scaleBy(screenPixelsPerInch(), message_layout::kDesignPixelsPerInch);
    translateButtonCaptions(*dialog);
    attachToActiveWindow(*dialog);
    return dialog.release();
}
