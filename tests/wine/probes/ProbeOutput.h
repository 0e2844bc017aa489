// Console output of the probe programs: UTF-8 bytes exactly as given, "\n" line ends,
// so the test scripts compare them with plain text.
#pragma once

#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <io.h>

namespace sq::probe {

inline void UseBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }

inline void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

inline void PrintLine(std::string_view text) {
  Print(text);
  Print("\n");
}

}  // namespace sq::probe
