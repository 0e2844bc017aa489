// Drives the saver window's creation step and frames with a stepped clock.
#include "saver/OffscreenRender.h"

#include "saver/SaverWindow.h"

namespace sq {

Surface RenderFrames(OffscreenHost& host, const RenderCommand& command) {
  host.SetTick(command.tick);
  host.SetSeed(command.seed);
  SaverWindow window(host, false);
  window.FormCreate();
  for (std::int32_t frame = 0; frame < command.frames; ++frame) {
    host.SetTick(command.tick + static_cast<std::uint32_t>(frame) * command.step);
    window.DXTimer1Timer();
  }
  return host.BackBuffer();
}

}  // namespace sq
