// The offline render mode of the Linux build: the frame the shared render command asks
// for (launcher/RenderCommand.h), drawn with the stored settings and the setting options
// through the saver window's logic and written as a PNG file. It needs no display: it
// runs Qt on the offscreen platform, only for the fonts. A bad render argument, a file
// that cannot be written, a settings file that cannot be read or a picture too large
// for memory gives a message on stderr and exit code 2 (saver/OffscreenRender.h);
// main() has already refused bad setting options, with code 1.
#pragma once

#include <string>
#include <vector>

#include "launcher/SettingOptions.h"

namespace sq::qt {

// The whole mode, with the render arguments (after the program name, without the
// setting options) and the setting options' changes; returns the exit code.
int RunRenderMode(int argc, char** argv, const std::vector<std::string>& arguments,
              const std::vector<SettingChange>& changes = {});

}  // namespace sq::qt
