// UTF-8, as the shared code speaks it, to and from the UTF-16 of the Win32 API: the one pair of
// conversions of every Windows program here.
#pragma once

#include <string>
#include <string_view>

// An invalid sequence (a stray byte, an unpaired surrogate) becomes U+FFFD, as the system's own
// conversion makes it: a text typed or pasted is never lost on the way. A caller to whom an exact
// text matters, a file name, checks that it comes back the same (isExactInUtf16).
std::wstring widened(std::string_view utf8);
std::string narrowed(std::wstring_view utf16);

// True when the UTF-8 text is valid, so that widening it replaced nothing.
bool isExactInUtf16(std::string_view utf8);
