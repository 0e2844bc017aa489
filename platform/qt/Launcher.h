// Runs the mode a launch request names, once the QApplication exists.
#pragma once

#include "launcher/LaunchRequest.h"
#include "text/Language.h"

namespace sq::qt {

// Returns when the mode's job is over. A preview without a host window only shows the
// warning box, in `language`.
void RunLaunchRequest(const LaunchRequest& request, Language language);

}  // namespace sq::qt
