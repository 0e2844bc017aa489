// The command line: which run mode the first argument asks for, and how a window
// handle argument is read.
#pragma once

#include <cstdint>
#include <string_view>

namespace sq {

enum class RunMode {
  None,            // not recognised: the program ends at once
  Saver,           // /s
  Preview,         // /p HANDLE
  Config,          // /c..., a lone switch, or no argument
  ChangePassword,  // /a HANDLE
};

// The mode the first argument selects (empty when the argument is missing).
RunMode DispatchCommandLine(std::string_view firstArgument);

// A window handle argument: optional leading blanks, then an optional sign and decimal
// digits, or "$" and hex digits, making up the whole argument; anything else reads 0.
std::int64_t ReadHandle(std::string_view argument);

}  // namespace sq
