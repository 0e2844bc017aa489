// Drives the saver window's creation step and frames with a stepped clock.
#include "saver/OffscreenRender.h"

#include <new>
#include <utility>

#include "saver/SaverWindow.h"
#include "settings/SettingsStore.h"

namespace sq {

Surface RenderFrames(OffscreenHost& host, const RenderCommand& command,
                     SaverWindow::OptionsOverride overrideOptions) {
  // Create seeds the random generator from the host, so the seed must be set before it.
  host.SetTick(command.tick);
  host.SetSeed(command.seed);
  SaverWindow window(host, false, std::move(overrideOptions));
  window.Create();
  for (std::int32_t frame = 0; frame < command.frames; ++frame) {
    // The clock moves before each draw, and frame 0 keeps the start tick: from 1000 in steps of
    // 10, three frames draw at 1000, 1010 and 1020.
    host.SetTick(command.tick + static_cast<std::uint32_t>(frame) * command.step);
    window.DrawFrame();
  }
  // The pixels belong to the host's presenter and outlive the window; Close would release them, so
  // the window is left unclosed.
  return host.Presenter().Pixels();
}

RenderOutcome RenderToFile(OffscreenHost& host, const RenderCommand& command, const PictureWriter& write,
                           SaverWindow::OptionsOverride overrideOptions) {
  const RenderOutcome noMemory{kRenderFailed, "no memory for a " + std::to_string(command.width) + "x" +
                                                  std::to_string(command.height) + " picture"};
  try {
    const Surface frame = RenderFrames(host, command, std::move(overrideOptions));
    // DrawFrame skips an empty surface without throwing, so a failed Resize shows only here.
    if (frame.pixels == nullptr) return noMemory;
    if (!write(frame, command.file)) return {kRenderFailed, "cannot write " + command.file};
  } catch (const StoreError& error) {
    return {kRenderFailed, ErrorBoxText(error.what())};
  } catch (const std::bad_alloc&) {
    return noMemory;
  }
  return {};
}

}  // namespace sq
