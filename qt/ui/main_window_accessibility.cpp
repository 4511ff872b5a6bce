// How assistive tools see the main window and its result labels.
#include "qt/ui/main_window_accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "qt/ui/accessible_result_label.h"

namespace {

// Qt asks for each class name of an object, most derived first.
QAccessibleInterface* mainWindowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("ResultLabel")) {
        if (auto* label = qobject_cast<QLabel*>(object)) return new AccessibleResultLabel(label);
    }
    return nullptr;
}

}  // namespace

void installMainWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowFactory);
        return true;
    }();
    (void)installed;
}
