// Which window a dialog belongs to, as the window system is told.
#include "qt/dialogs/dialog_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void attachToActiveWindow(QWidget& dialog) {
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr || owner == &dialog) owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &dialog || !owner->isVisible()) return;
    owner = owner->window();
    dialog.winId();  // the dialog's own window, which the transient parent is a property of
    if (QWindow* window = dialog.windowHandle()) window->setTransientParent(owner->windowHandle());
}
