// The count of modal windows up; one GUI thread, so a plain counter.
#include "win32/modal_state.h"

namespace {
int modalWindowsUp = 0;
}  // namespace

ModalWindowScope::ModalWindowScope() { ++modalWindowsUp; }
ModalWindowScope::~ModalWindowScope() { --modalWindowsUp; }

bool modalWindowIsUp() { return modalWindowsUp > 0; }
