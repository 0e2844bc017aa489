// The offline render mode of the Linux build: the frame the shared render command asks
// for (launcher/RenderCommand.h), drawn with the stored settings through the saver
// window's logic and written as a PNG file. It needs no display: it runs Qt on the
// offscreen platform, only for the fonts. A bad argument, a file that cannot be written
// a settings file that cannot be read or a picture too large for memory gives a message
// on stderr and exit code 2 (saver/OffscreenRender.h).
#pragma once

#include <string>
#include <vector>

namespace sq {

// The whole mode, with the arguments after the program name; returns the exit code.
int RunRender(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace sq
