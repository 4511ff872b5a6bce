// Prints what the running program's main window shows, as the batch tool writes a table: the
// four counts and the ten results, separated by tabs, in UTF-8; then the two totals. Reads
// another process's controls with WM_GETTEXT. Exit status 1 when no main window is up.
#include <windows.h>

#include <string>
#include <string_view>

#include "win32/main_window.h"
#include "win32/text_encoding.h"
#include "win32/window_text.h"
#include "window_model/window_description.h"

namespace wd = window_description;

namespace {

std::string textOf(HWND window, std::string_view name) {
    for (std::size_t i = 0; i < wd::kControls.size(); ++i)
        if (wd::kControls[i].name == name)
            return narrowed(windowText(GetDlgItem(window, kFirstControlId + static_cast<int>(i))));
    return {};
}

}  // namespace

int main() {
    HWND window = FindWindowW(kMainWindowClass, nullptr);
    if (window == nullptr) return 1;
    std::string line;
    for (const std::string_view name : wd::kCountEditNames) line += textOf(window, name) + "\t";
    for (const std::string_view name : wd::kResultLabelNames) line += textOf(window, name) + "\t";
    line.back() = '\n';
    for (const std::string_view name : wd::kTotalEditNames) line += textOf(window, name) + "\t";
    line.back() = '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
    return 0;
}
