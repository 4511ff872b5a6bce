// Keystroke to labels in the Windows program: a count field's change, through the window
// model's handler and the Win32 view, into the totals and the ten result fields; beside
// CalcResults on the same tables, in the same run. Batches of the two alternate; the medians
// per keystroke are printed. No Google Benchmark for mingw-w64 on Debian: timed with the
// performance counter, in this benchmark only.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/keystroke_sequence.h"
#include "calc/result_texts.h"
#include "win32/application_window.h"
#include "win32/main_window.h"
#include "windows/text_encoding.h"

namespace {

double seconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain() {
    const KeystrokeSequence sequence = keystrokesOverMix(200);
    std::vector<std::wstring> texts;
    for (const Keystroke& key : sequence.keys) texts.push_back(widened(key.text));

    // Building the windows, once: the program's part of its start-up.
    const double buildBegin = seconds();
    HWND owner = createApplicationWindow(GetModuleHandleW(nullptr));
    const double ownerBuilt = seconds();
    TForm1 form(owner, &Form1);
    const double formBuilt = seconds();
    std::printf("application window built and shown: %.1f ms\n", (ownerBuilt - buildBegin) * 1e3);
    std::printf("main window built (hidden):         %.1f ms\n", (formBuilt - ownerBuilt) * 1e3);
    const KruisTabel& s = sequence.start;
    const int start[] = {s.IndexAan, s.IndexAf, s.RefAan, s.RefAf};
    for (std::size_t f = 0; f < 4; ++f) {
        const std::wstring text = std::to_wstring(start[f]);
        SetWindowTextW(form.countEdit(count_entry::kCountFields[f]), text.c_str());
    }

    const int rounds = 5;
    std::vector<double> window, calc;
    volatile std::size_t sink = 0;
    for (int round = 0; round < rounds; ++round) {
        double begin = seconds();
        for (std::size_t i = 0; i < sequence.keys.size(); ++i) {
            HWND field = form.countEdit(count_entry::kCountFields[sequence.keys[i].field]);
            // What a keystroke leaves in the field: its new text, raising the change.
            SendMessageW(field, EM_SETSEL, 0, -1);
            SendMessageW(field, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(texts[i].c_str()));
        }
        window.push_back((seconds() - begin) / static_cast<double>(sequence.keys.size()));

        begin = seconds();
        for (const Keystroke& key : sequence.keys) sink = sink + CalcResults(key.table)[0].size();
        calc.push_back((seconds() - begin) / static_cast<double>(sequence.keys.size()));
    }
    // Where a keystroke's time goes: one text set on one result field, the system's part.
    HWND result = form.control("RRLabel");
    double begin = seconds();
    const int sets = 200;
    for (int i = 0; i < sets; ++i) SetWindowTextW(result, (i & 1) ? L"1.00 %" : L"2.00 %");
    const double oneSet = (seconds() - begin) / sets;
    begin = seconds();
    for (int i = 0; i < sets; ++i) {
        RECT r;
        GetWindowRect(result, &r);
        MapWindowPoints(nullptr, form.handle(), reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(result, nullptr, r.left + ((i & 1) ? 1 : -1), r.top,
                     r.right - r.left + ((i & 1) ? -1 : 1), r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    const double oneMove = (seconds() - begin) / sets;
    std::printf("one SetWindowText on a result field: %.2f us\n", oneSet * 1e6);
    std::printf("one SetWindowPos of a result field:  %.2f us\n", oneMove * 1e6);
    std::printf("keystrokes per round: %zu, rounds: %d\n", sequence.keys.size(), rounds);
    std::printf("keystroke to labels (Win32 window): median %.2f us\n", median(window) * 1e6);
    std::printf("CalcResults alone:                  median %.2f us\n", median(calc) * 1e6);
    std::printf("ratio: %.1f\n", median(window) / median(calc));
    destroyApplicationWindow();
    return 0;
}
