// Effectmaten for Windows: the program's entry.
#include <windows.h>

#include "win32/default_error_display.h"
#include "win32/startup.h"

// The show command is the launcher's: what its shortcut or `start /max` asked for.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    try {
        return runEffectmaten({}, showCommand);
    } catch (...) {
        ShowLastResortBox(std::current_exception());
        return 1;
    }
}
