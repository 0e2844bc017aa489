// The offline render mode's run: the full-screen saver on an OffscreenHost, created at
// the command's tick and seed, then stepped frame by frame to the frame asked for.
#pragma once

#include "launcher/RenderCommand.h"
#include "saver/OffscreenHost.h"
#include "saver/SaverWindow.h"

namespace sq {

// Returns the back buffer holding the last frame (empty when it could not be had).
// Throws StoreError when the settings cannot be read, as the creation step does.
Surface RenderFrames(OffscreenHost& host, const RenderCommand& command,
                     SaverWindow::OptionsOverride overrideOptions = {});

}  // namespace sq
