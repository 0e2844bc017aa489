// UTF-8 <-> UTF-16 through the system's converters, with explicit lengths so zeros
// inside the text are carried over like any other character.
#include "platform/win32/Utf.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace sq::win32 {

std::wstring Widen(std::string_view utf8) {
  // The converter takes int lengths and treats a length of 0 as an error, so both cases end here.
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int length = static_cast<int>(utf8.size());
  // Without an output buffer the call only counts: the 3 bytes of U+3042 give 1 unit. The second
  // call fills a string of that size.
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), units);
  return out;
}

void WidenInto(std::string_view utf8, std::wstring& out) {
  const int length = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX / 2));
  const int units = length > 0 ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0) : 0;
  // Empty input shrinks the buffer to 0 too, so no text of an earlier call stays in it.
  out.resize(static_cast<std::size_t>(std::max(units, 0)));
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), units);
}

std::string Narrow(std::wstring_view utf16) {
  // A UTF-16 unit becomes at most 3 UTF-8 bytes, so under this limit the byte count fits in an
  // int.
  if (utf16.empty() || utf16.size() > INT_MAX / 3) return {};
  const int length = static_cast<int>(utf16.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace sq::win32
