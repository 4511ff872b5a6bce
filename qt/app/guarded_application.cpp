// The guard that turns an escaped exception into the default error display.
#include "qt/app/guarded_application.h"

#include <exception>

#include "qt/ui/default_error_display.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The handler is abandoned where it threw; what it had already done stays.
        ShowDefaultErrorDisplay(std::current_exception());
        return true;
    }
}
