// The Windows program's start: the command line to one run mode.
#pragma once

#include <string>
#include <vector>

namespace sq::win32 {

// The process's arguments after the program name, as the system splits them.
std::vector<std::wstring> CommandLineArguments();

// Runs the mode the first argument asks for; `second` is the window handle argument
// of the preview and the password change. Missing arguments are empty.
void Launch(const std::wstring& first, const std::wstring& second);

}  // namespace sq::win32
