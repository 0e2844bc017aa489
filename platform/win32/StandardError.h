// Messages of the command-line modes for a GUI program: written to the standard error
// output when there is one (redirected, or the console the program was started from),
// and dropped otherwise, since no one would be there to answer a message box.
#pragma once

#include <string_view>

namespace sq::win32 {

void WriteStandardError(std::string_view utf8);

}  // namespace sq::win32
