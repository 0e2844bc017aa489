// The offline render mode of the Windows build: `starquill.scr --render FILE --size
// WxH ...` (see launcher/RenderCommand.h) draws a frame with the stored settings and
// writes it as a BMP file. Returns the process exit code: 0, or 2 with a message on
// the standard error output when the arguments, the settings or the file fail.
#pragma once

#include <string>
#include <vector>

namespace sq::win32 {

// `arguments` are the command line after the program name, in UTF-8.
int RunRenderMode(const std::vector<std::string>& arguments);

}  // namespace sq::win32
