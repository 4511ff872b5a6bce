// Which of the program's modal windows are up: the Dutch message and the error boxes run nested
// message loops inside a handler, and the main window must outlive that handler.
#pragma once

// Counts one modal window for as long as it lives.
class ModalWindowScope {
  public:
    ModalWindowScope();
    ~ModalWindowScope();
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;
};

// Whether a modal window is up, so that the main window refuses to close under it.
bool modalWindowIsUp();
