// A computer-based-training hook: the system asks it before creating each window of the thread,
// and a non-zero answer makes the creation fail.
#include "refused_creation.h"

namespace {

struct Refusal {
    std::wstring windowClass;
    int allowed = 0;
    int seen = 0;
    bool refused = false;
};
Refusal refusal;

LRESULT CALLBACK beforeCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        if (lstrcmpiW(name, refusal.windowClass.c_str()) == 0 && !refusal.refused &&
            refusal.seen++ == refusal.allowed) {
            refusal.refused = true;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

RefusedCreation::RefusedCreation(std::wstring windowClass, int allowed) {
    refusal = Refusal{std::move(windowClass), allowed};
    hook_ = SetWindowsHookExW(WH_CBT, beforeCreation, nullptr, GetCurrentThreadId());
}

RefusedCreation::~RefusedCreation() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
}

bool RefusedCreation::refused() const { return refusal.refused; }
