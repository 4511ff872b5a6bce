// Effectmaten for Windows: the program's entry.
#include <windows.h>

#include "win32/default_error_display.h"
#include "win32/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return runEffectmaten();
    } catch (...) {
        ShowLastResortBox(std::current_exception());
        return 1;
    }
}
