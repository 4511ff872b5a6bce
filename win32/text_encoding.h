// UTF-8, as the shared code speaks it, to and from the UTF-16 of the Win32 API.
#pragma once

#include <string>
#include <string_view>

std::wstring widened(std::string_view utf8);
std::string narrowed(std::wstring_view utf16);
