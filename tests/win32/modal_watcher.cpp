// The timer that finds a modal window of this thread and acts on it.
#include "modal_watcher.h"

#include "win32/window_text.h"

namespace {

// Polls with a thread timer for a window that a modal loop has put up and hands it to a callback.
// whenShown fills the single shared watch and starts the timer; the loop's dispatch runs onTimer,
// which searches through matchWindow until a window fits. answerLater keeps a separate one-shot
// timer that posts a button command. Nothing happens unless the thread dispatches messages, and a
// new watch or answer replaces the earlier one.
struct Watch {
    std::wstring windowClass;
    std::wstring title;
    std::function<void(HWND)> act;
    UINT_PTR timer = 0;
    bool shown = false;
    HWND found = nullptr;
};
Watch watch;

BOOL CALLBACK matchWindow(HWND window, LPARAM) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && watch.windowClass == name &&
        (watch.title.empty() || windowText(window) == watch.title)) {
        watch.found = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    watch.found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), matchWindow, 0);
    if (watch.found == nullptr) return;
    KillTimer(nullptr, watch.timer);
    watch.timer = 0;
    watch.shown = true;
    // Moved out before it runs, so that the callback may itself call whenShown, which overwrites
    // the watch, without destroying the function being executed.
    const auto act = std::move(watch.act);
    act(watch.found);
}

}  // namespace

void whenShown(std::wstring windowClass, std::function<void(HWND)> act, std::wstring title) {
    if (watch.timer != 0) KillTimer(nullptr, watch.timer);
    watch = Watch{std::move(windowClass), std::move(title), std::move(act)};
    watch.timer = SetTimer(nullptr, 0, 20, onTimer);
}

bool watchedWindowWasShown() { return watch.shown; }

void stopWatching() {
    if (watch.timer != 0) KillTimer(nullptr, watch.timer);
    watch.timer = 0;
}

namespace {

struct Answer {
    HWND window = nullptr;
    int id = 0;
    UINT_PTR timer = 0;
};
Answer answer;

void CALLBACK onAnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    // Thread timers repeat until killed, so this one is stopped on its first tick to post the
    // command just once.
    KillTimer(nullptr, answer.timer);
    answer.timer = 0;
    PostMessageW(answer.window, WM_COMMAND, static_cast<WPARAM>(answer.id), 0);
}

}  // namespace

void answerLater(HWND window, int id, UINT milliseconds) {
    if (answer.timer != 0) KillTimer(nullptr, answer.timer);
    answer = Answer{window, id, SetTimer(nullptr, 0, milliseconds, onAnswerTimer)};
}

std::wstring textOf(HWND window) { return windowText(window); }

void discardQuitRequest() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
