// The full-screen saver and the preview. Until the saver window exists both modes end
// at once.
#include "platform/qt/RunModes.h"

namespace sq {

void RunSaver() {}

void RunPreview(std::uint32_t hostWindow) { (void)hostWindow; }

}  // namespace sq
