// Context menus in one menu window per widget, made at the first right-click and kept.
#pragma once

#include <QPoint>
#include <functional>

class QLineEdit;
class QMenu;
class QWidget;

// Qt 6.4's Wayland plugin delivers a window's frame callbacks on a thread of its own; a menu
// window destroyed just after it closed, as Qt's own per-click menus are, can still be in that
// thread's hands, which crashes the program. So every context menu of the window is one kept
// menu per widget, only ever hidden, on X11 and Wayland alike.

// Empties `owner`'s kept menu (its actions of last time are deleted), lets `fill` add this
// time's actions, and shows the menu at `globalPos`.
void popUpKeptMenu(QWidget* owner, const QPoint& globalPos,
                   const std::function<void(QMenu&)>& fill);

// Gives a line edit Qt's standard context menu (undo, cut, copy, paste, ...) in its kept menu.
void useKeptStandardMenu(QLineEdit* edit);
