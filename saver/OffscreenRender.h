// The offline render mode's run: the full-screen saver on an OffscreenHost, created at
// the command's tick and seed, then stepped frame by frame to the frame asked for.
#pragma once

#include <functional>
#include <string>

#include "saver/OffscreenHost.h"
#include "saver/RenderCommand.h"
#include "saver/SaverWindow.h"

namespace sq {

// The exit code of a render that did not write its picture.
inline constexpr int kRenderFailed = 2;

// Returns the back buffer holding the last frame (empty when it could not be had).
// Throws StoreError when the settings cannot be read, as the creation step does.
Surface RenderFrames(OffscreenHost& host, const RenderCommand& command,
                     SaverWindow::OptionsOverride overrideOptions = {});

// How the render mode ends: exit code 0, or kRenderFailed with a one-line message for
// the user (no "starquill: " prefix, no final newline).
struct RenderOutcome {
  int exitCode = 0;
  std::string message;
};

// Encodes and stores the finished frame in the command's file; true only when the
// whole picture is there. It leaves no partial file behind when it fails.
using PictureWriter = std::function<bool(const Surface& frame, const std::string& file)>;

// The whole render mode after the command line: the frames, then the picture. A
// settings error, a picture that memory cannot hold (at any step) and a failed write
// each end it with kRenderFailed and their message.
// `overrideOptions` changes the settings after they are read, as in RenderFrames.
RenderOutcome RenderToFile(OffscreenHost& host, const RenderCommand& command, const PictureWriter& write,
                           SaverWindow::OptionsOverride overrideOptions = {});

}  // namespace sq
