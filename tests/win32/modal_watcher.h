// Reads and closes a window that a modal loop of this thread shows, from inside that loop: a
// timer, run by the loop's own dispatch, waits for the window and hands it to the test.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Calls `act` once with the first visible window of this thread with that class (and title,
// when one is given), as soon as it is up. Call it before the code that runs the modal loop.
void whenShown(std::wstring windowClass, std::function<void(HWND)> act, std::wstring title = {});

// Whether the last watch found its window; false when the loop ended without it.
bool watchedWindowWasShown();

// Ends the last watch, whether or not it found its window.
void stopWatching();

// Presses a message box's or dialog's button `id` after `milliseconds`, from the loop it runs in.
void answerLater(HWND window, int id, UINT milliseconds);

// The text of a window, and of a dialog's control.
std::wstring textOf(HWND window);

// Takes the quit request that a closed main window leaves in this thread's queue, so that the
// next modal loop does not end on it.
void discardQuitRequest();
