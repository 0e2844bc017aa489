// The settings dialog. Until the dialog exists this mode ends at once.
#include "platform/qt/RunModes.h"

namespace sq {

void RunConfig() {}

}  // namespace sq
