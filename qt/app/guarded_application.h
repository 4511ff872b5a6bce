// The application object, with a guard around every event handler.
#pragma once

#include <QApplication>

// An exception that escapes an event handler goes to the default error display, and the event
// loop goes on with the next event; unguarded, it would end the process.
class GuardedApplication : public QApplication {
  public:
    // Qt keeps a reference to `argc`, so it must outlive the application object.
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
