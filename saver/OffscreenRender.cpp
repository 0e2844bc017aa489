// Drives the saver window's creation step and frames with a stepped clock.
#include "saver/OffscreenRender.h"

#include <utility>

namespace sq {

Surface RenderFrames(OffscreenHost& host, const RenderCommand& command,
                     SaverWindow::OptionsOverride overrideOptions) {
  host.SetTick(command.tick);
  host.SetSeed(command.seed);
  SaverWindow window(host, false, std::move(overrideOptions));
  window.FormCreate();
  for (std::int32_t frame = 0; frame < command.frames; ++frame) {
    host.SetTick(command.tick + static_cast<std::uint32_t>(frame) * command.step);
    window.DXTimer1Timer();
  }
  return host.BackBuffer();
}

}  // namespace sq
