// The default error display in Qt, and the last-resort box beside it: the boxes themselves;
// their texts are the window model's.
#include "qt/ui/default_error_display.h"

#include <QMessageBox>

#include "qt/dialogs/application_window.h"
#include "qt/dialogs/dialog_owner.h"
#include "qt/text/utf8.h"
#include "window_model/error_display.h"

namespace {

// A stop box with one OK button and the text as it stands, over the active window.
void showErrorBox(const QString& objectName, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    attachToActiveWindow(box);
    box.exec();
}

}  // namespace

void ShowDefaultErrorDisplay(const QString& message) {
    showErrorBox(QStringLiteral("DefaultErrorDisplay"), applicationTitle(),
                 QString::fromStdString(error_display::defaultErrorText(message.toStdString())));
}

void ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    ShowDefaultErrorDisplay(QString::fromStdString(error_display::escapedExceptionMessage(error)));
}

void ShowLastResortBox(const std::exception_ptr& error) {
    showErrorBox(QStringLiteral("LastResortBox"), fromUtf8(error_display::kLastResortTitle),
                 QString::fromStdString(error_display::defaultErrorText(
                     error_display::escapedExceptionMessage(error))));
}
