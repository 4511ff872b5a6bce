// The application as the desktop sees it, apart from its main window: its title, distinct from
// the main window's own title bar.
#pragma once

#include <QString>

// Until set, the application's name as Qt knows it.
QString applicationTitle();
void setApplicationTitle(const QString& title);
