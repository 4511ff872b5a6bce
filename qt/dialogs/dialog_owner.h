// Which window a dialog belongs to, as the window system is told.
#pragma once

class QWidget;

// Makes `dialog` transient for the window it is shown over: the topmost modal dialog, else the
// active window; with neither (the program's window not shown yet) it stays on its own. A
// compositor then keeps it above that window and does not let a click on that window hide it
// (Wayland's xdg_toplevel.set_parent, X11's WM_TRANSIENT_FOR). The dialog keeps no parent
// widget, so its owner and lifetime stay the caller's. Call it before the dialog is shown.
void attachToActiveWindow(QWidget& dialog);
