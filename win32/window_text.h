// A window's text in UTF-16, whatever its length.
#pragma once

#include <windows.h>

#include <string>

std::wstring windowText(HWND window);
