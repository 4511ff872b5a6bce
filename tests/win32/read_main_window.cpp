// Prints what the running program's main window shows, as the batch tool writes a table: the
// four counts and the ten results, separated by tabs, in UTF-8; then the two totals. Reads
// another process's controls with WM_GETTEXT. Exit status 1 when no main window is up.
// With --results-area instead: where the results stand on the screen, as WxH+X+Y in the screen's
// pixels (which are the X server's under wine): the header row and the six result rows, across
// the whole width of the designed client area.
#include <windows.h>

#include <string>
#include <string_view>

#include "win32/main_window.h"
#include "win32/window_density.h"
#include "win32/window_text.h"
#include "window_model/window_description.h"
#include "window_model/window_scale.h"
#include "windows/text_encoding.h"

namespace wd = window_description;

namespace {

std::string textOf(HWND window, std::string_view name) {
    for (std::size_t i = 0; i < wd::kControls.size(); ++i)
        if (wd::kControls[i].name == name)
            return narrowed(windowText(GetDlgItem(window, kFirstControlId + static_cast<int>(i))));
    return {};
}

// The results area in the design's pixels: from just below the count fields to below the last row.
constexpr int kResultsTop = 96;
constexpr int kResultsHeight = 200;

// At the density the window is laid out at: its monitor's. This program carries the program's
// manifest, so the system gives it that density and the window's coordinates unscaled.
std::string resultsArea(HWND window) {
    const double scale = window_scale::scaleForDpi(windowPixelsPerInch(window));
    POINT origin = {0, window_scale::scaledPixels(kResultsTop, scale)};
    ClientToScreen(window, &origin);
    return std::to_string(window_scale::scaledPixels(wd::kClientWidth, scale)) + "x" +
           std::to_string(window_scale::scaledPixels(kResultsHeight, scale)) + "+" +
           std::to_string(origin.x) + "+" + std::to_string(origin.y) + "\n";
}

void print(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    HWND window = FindWindowW(kMainWindowClass, nullptr);
    if (window == nullptr) return 1;
    if (argc > 1 && std::string_view(argv[1]) == "--results-area") {
        print(resultsArea(window));
        return 0;
    }
    std::string line;
    for (const std::string_view name : wd::kCountEditNames) line += textOf(window, name) + "\t";
    for (const std::string_view name : wd::kResultLabelNames) line += textOf(window, name) + "\t";
    line.back() = '\n';
    for (const std::string_view name : wd::kTotalEditNames) line += textOf(window, name) + "\t";
    line.back() = '\n';
    print(line);
    return 0;
}
