// The application title: what the desktop shows for the program, distinct
// from the main window's own title bar.
#pragma once

#include <QString>

// Until set, the application's name as Qt knows it.
QString applicationTitle();
void setApplicationTitle(const QString& title);
