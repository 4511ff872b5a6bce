// The application's title, kept apart from any window's title bar.
#include "qt/dialogs/application_window.h"

#include <QCoreApplication>
#include <optional>

namespace {

// Empty until the program names itself; the application's name stands in until then.
std::optional<QString>& storedTitle() {
    static std::optional<QString> title;
    return title;
}

}  // namespace

QString applicationTitle() {
    const auto& title = storedTitle();
    return title ? *title : QCoreApplication::applicationName();
}

void setApplicationTitle(const QString& title) { storedTitle() = title; }
