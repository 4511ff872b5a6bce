// Context menus in one menu window per widget, made at the first right-click and kept.
#include "qt/ui/kept_context_menu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace {

const QString kKeptMenuName = QStringLiteral("keptContextMenu");

QMenu* keptMenuOf(QWidget* owner) {
    if (auto* menu = owner->findChild<QMenu*>(kKeptMenuName, Qt::FindDirectChildrenOnly))
        return menu;
    auto* menu = new QMenu(owner);
    menu->setObjectName(kKeptMenuName);
    return menu;
}

}  // namespace

void popUpKeptMenu(QWidget* owner, const QPoint& globalPos,
                   const std::function<void(QMenu&)>& fill) {
    QMenu* menu = keptMenuOf(owner);
    menu->clear();
    fill(*menu);
    menu->popup(globalPos);
}

void useKeptStandardMenu(QLineEdit* edit) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [edit](const QPoint& pos) {
        popUpKeptMenu(edit, edit->mapToGlobal(pos), [edit](QMenu& kept) {
            // Qt's menu, made for its actions (their states of this moment) and never shown.
            const std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
            for (QAction* action : standard->actions()) {
                action->setParent(&kept);
                kept.addAction(action);
            }
        });
    });
}
