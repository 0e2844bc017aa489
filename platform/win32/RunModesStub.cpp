// Placeholders for the saver window until it exists: each mode ends at once.
#include "platform/win32/RunModes.h"

namespace sq::win32 {

void RunSaver() {}

void RunPreview(HWND) {}

}  // namespace sq::win32
