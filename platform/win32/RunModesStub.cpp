// Placeholders for the saver window and the settings dialog until they exist: each
// mode ends at once.
#include "platform/win32/RunModes.h"

namespace sq::win32 {

void RunSaver() {}

void RunPreview(HWND) {}

void RunConfig() {}

}  // namespace sq::win32
