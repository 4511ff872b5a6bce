// The default error display in Qt: the box itself; its text is the window model's.
#include "qt/ui/default_error_display.h"

#include <QMessageBox>

#include "qt/dialogs/application_title.h"
#include "qt/dialogs/dialog_owner.h"
#include "window_model/error_display.h"

void ShowDefaultErrorDisplay(const QString& message) {
    const QString text =
        QString::fromStdString(error_display::defaultErrorText(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("DefaultErrorDisplay"));
    box.setTextFormat(Qt::PlainText);
    attachToActiveWindow(box);
    box.exec();
}

void ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    ShowDefaultErrorDisplay(QString::fromStdString(error_display::escapedExceptionMessage(error)));
}
