// Scrolling a window's children with the system's scroll bars, the wheel and the focus.
#include "win32/scroll_area.h"

#include <algorithm>

// Keeps a scroll position for a window's children and moves them by each change to it. Requests
// from scroll bars, the wheel and the focus become a distance for scrollBy(), which alone clamps
// the position, moves the children and sets the thumbs. setContents() only stores numbers, so
// updateScrollBars() must follow it to fit the bars to the new size.
void ScrollArea::attach(HWND window) { window_ = window; }

void ScrollArea::setContents(int width, int height, int lineStep) {
    contentWidth_ = width;
    contentHeight_ = height;
    lineStep_ = lineStep;
    x_ = y_ = 0;
}

void ScrollArea::updateScrollBars() {
    // SetScrollInfo can show or hide a bar, which sends WM_SIZE before it returns; the flag stops
    // a nested call from that handler.
    if (updatingScrollBars_ || window_ == nullptr) return;
    updatingScrollBars_ = true;
    // A bar that comes or goes changes the client area, and so perhaps the other bar's need.
    for (int pass = 0; pass < 3; ++pass) {
        RECT before;
        GetClientRect(window_, &before);
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        // The range includes its end: contents 500 wide run from 0 to 499, and a page of 500 hides
        // the bar.
        info.nMax = contentWidth_ - 1;
        info.nPage = static_cast<UINT>(before.right);
        SetScrollInfo(window_, SB_HORZ, &info, FALSE);
        info.nMax = contentHeight_ - 1;
        info.nPage = static_cast<UINT>(before.bottom);
        SetScrollInfo(window_, SB_VERT, &info, FALSE);
        RECT after;
        GetClientRect(window_, &after);
        if (EqualRect(&before, &after)) break;
    }
    updatingScrollBars_ = false;
    scrollBy(0, 0);  // keeps the position within the new range
}

void ScrollArea::scrollBy(int dx, int dy) {
    if (window_ == nullptr) return;
    RECT client;
    GetClientRect(window_, &client);
    // Contents of 800 in a client width of 600 give positions 0 to 200; a client area wider than
    // the contents leaves only 0.
    const int x = std::clamp(x_ + dx, 0, std::max(0, contentWidth_ - int(client.right)));
    const int y = std::clamp(y_ + dy, 0, std::max(0, contentHeight_ - int(client.bottom)));
    if (x != x_ || y != y_) {
        ScrollWindowEx(window_, x_ - x, y_ - y, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        x_ = x;
        y_ = y;
    }
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, x_, 0};
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nPos = y_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void ScrollArea::scrollWith(int bar, WORD request) {
    if (window_ == nullptr) return;
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window_, bar, &info);
    const int page = static_cast<int>(info.nPage);
    int target = info.nPos;
    switch (request) {
        case SB_LINEUP:
            target -= lineStep_;
            break;
        case SB_LINEDOWN:
            target += lineStep_;
            break;
        case SB_PAGEUP:
            target -= page;
            break;
        case SB_PAGEDOWN:
            target += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            target = info.nTrackPos;
            break;
        case SB_TOP:
            target = info.nMin;
            break;
        case SB_BOTTOM:
            // Lies past the last reachable position; scrollBy() clamps it.
            target = info.nMax;
            break;
        default:
            return;
    }
    if (bar == SB_HORZ)
        scrollBy(target - x_, 0);
    else
        scrollBy(0, target - y_);
}

void ScrollArea::scrollByWheel(int delta) {
    // Turning away from the user is positive and scrolls up: 120 gives -3 lines. Multiplying first
    // lets 40 still give one.
    const int lines = -delta * 3 / WHEEL_DELTA;
    scrollBy(0, lines * lineStep_);
}

void ScrollArea::scrollIntoView(HWND child) {
    if (window_ == nullptr) return;
    RECT r, client;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(window_, &client);
    int dx = 0, dy = 0;
    if (r.right > client.right) dx = r.right - client.right;
    // The left edge wins: a child from 50 to 700 in a width of 600 gets dx 100, then 50.
    if (r.left - dx < 0) dx = r.left;
    if (r.bottom > client.bottom) dy = r.bottom - client.bottom;
    if (r.top - dy < 0) dy = r.top;
    scrollBy(dx, dy);
}
