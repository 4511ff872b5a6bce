// A result label: right-justified text that keeps its right edge, copied through its menu.
#include "win32/result_label.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "win32/focus_memory.h"
#include "win32/scroll_area.h"
#include "win32/text_width.h"
#include "win32/window_text.h"
#include "windows/text_encoding.h"

namespace {

// A result is as wide as its text plus room for the caret, so that a selection shows.
constexpr int kCaretRoom = 2;

// The one entry of a result's context menu.
constexpr std::string_view kCopyResultCaption = "&Kopiëren";

}  // namespace

ResultLabel::ResultLabel(HWND field, const ScrollArea& area, const TextWidth& textWidth,
                         const FocusMemory& focus)
    : field_(field), window_(GetParent(field)), area_(area), textWidth_(textWidth), focus_(focus) {}

RECT ResultLabel::placeRightEdge(int right, int top, int height) {
    rightEdge_ = right;
    const int width = textWidth_.of(windowText(field_)) + kCaretRoom;
    const RECT place = {right - width, top, right, top + std::max(height, textWidth_.lineHeight())};
    // A new font gives an edit control the margins of that font: results have none.
    SendMessageW(field_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SetWindowPos(field_, nullptr, place.left, place.top, width, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return place;
}

void ResultLabel::showText(const std::wstring& text) {
    if (windowText(field_) == text) return;
    const int width = textWidth_.of(text) + kCaretRoom;
    RECT r;
    GetWindowRect(field_, &r);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    if (r.right - r.left != width) {
        // Moved without drawing: the new text below draws the field once. What a shorter field
        // leaves uncovered is the window's own background again, and must be painted as such.
        SetWindowPos(field_, nullptr, rightEdge_ - area_.position().x - width, r.top, width,
                     r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        InvalidateRect(window_, &r, TRUE);
    }
    SetWindowTextW(field_, text.c_str());
}

void ResultLabel::copyToClipboard() const {
    const std::wstring text = windowText(field_);
    if (!OpenClipboard(window_)) return;  // another program holds it: nothing is copied
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

// A result keeps no focus and is copied whole through its own menu; a click does not start a
// selection in it. Other messages are left to what every field does.
std::optional<LRESULT> ResultLabel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return 0;
        case WM_RBUTTONUP:
            // The system turns it into WM_CONTEXTMENU; the edit control's own menu would take
            // the focus.
            return DefWindowProcW(field_, message, wParam, lParam);
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        case WM_SETFOCUS:
            SetFocus(focus_.lastCountField());
            return 0;
        case WM_CONTEXTMENU:
            showContextMenu(lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

void ResultLabel::showContextMenu(LPARAM where) {
    POINT at = {GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard: below the result
        RECT r;
        GetWindowRect(field_, &r);
        at = {r.left, r.bottom};
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) throw std::runtime_error("The result's menu could not be made");
    constexpr UINT kCopy = 1;
    const std::wstring caption = widened(kCopyResultCaption);
    AppendMenuW(menu, MF_STRING, kCopy, caption.c_str());
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopy) copyToClipboard();
}
