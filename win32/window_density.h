// The density each window is shown at. Windows 10 (from 1607) gives every window the pixels per
// inch of the monitor it is on and tells it when that changes; older systems have one density for
// all. Functions that only the newer systems have are looked up when the program runs, so the
// program still starts on the older ones.
#pragma once

#include <windows.h>

// The screen's pixels per inch as the system gives them to every window that does not ask for
// its own: the primary monitor's at sign-in. The design's 96 when unknown.
int systemPixelsPerInch();

// The pixels per inch of the monitor the window is on, as the system last told it; the system's
// where it cannot tell a window's own.
int windowPixelsPerInch(HWND window);

// The window's frame, in screen pixels relative to the client area's top-left corner, around a
// client area of that size at that density: title bar and borders as the system draws them there.
RECT frameAround(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int pixelsPerInch);

// The density WM_DPICHANGED announces (its horizontal and vertical ones are the same).
inline int announcedPixelsPerInch(WPARAM dpiChanged) { return HIWORD(dpiChanged); }
