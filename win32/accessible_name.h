// Names for screen readers: the system's own accessible object of a control, with the name and
// description the window gives it.
#pragma once

#include <windows.h>

#include <string>

struct IAccessible;

// The system's accessible object of the control's client area, answering with this name and
// description; the caller releases it. nullptr when the system gives none.
IAccessible* namedAccessibleObject(HWND control, const std::wstring& name,
                                   const std::wstring& description);

// Answers WM_GETOBJECT for the control's client object; 0 when the request is for another
// object or the system's object cannot be made (the control then answers as it would).
LRESULT answerWithAccessibleName(HWND control, WPARAM wParam, LPARAM lParam,
                                 const std::wstring& name, const std::wstring& description);
