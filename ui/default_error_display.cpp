// The default error display: full-stop rule, caption and the box itself.
#include "ui/default_error_display.h"

#include <QMessageBox>
#include <new>

#include "dialogs/application_title.h"
#include "dialogs/dialog_owner.h"

// The emptiness test must come first, since back() needs a character. The comparison is by code,
// so a final digit gets a stop while a closing parenthesis or a space does not.
QString defaultErrorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString escapedExceptionMessage(const std::exception_ptr& error) {
    // Rethrowing is how the type behind the pointer is recovered; the pointer must not be null.
    // std::bad_alloc is caught before its base class, or its what() text would be shown instead.
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void ShowDefaultErrorDisplay(const QString& message) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), defaultErrorText(message),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("DefaultErrorDisplay"));
    // Without this, Qt would guess the format and could render a message containing tags as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    attachToActiveWindow(box);
    box.exec();
}

void ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    ShowDefaultErrorDisplay(escapedExceptionMessage(error));
}
