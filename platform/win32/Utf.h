// Text conversions at the edge of the Windows API: the core speaks UTF-8, the wide
// Win32 functions UTF-16. Both directions keep embedded zeros and never fail: text
// that is not well formed turns into U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace sq::win32 {

std::wstring Widen(std::string_view utf8);
// Widen into a buffer that is reused, for text drawn on every frame (no allocation once
// it has grown); text beyond INT_MAX / 2 bytes is cut.
void WidenInto(std::string_view utf8, std::wstring& out);
std::string Narrow(std::wstring_view utf16);

}  // namespace sq::win32
