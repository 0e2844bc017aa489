// The word a presenter gives when it cannot make its frame's surface at a size (the
// system refused the memory, the X server the shared segment): the saver then runs on
// without frames, input still ends it, and this one line on the standard error output
// is all that says why the screen stays blank. Said once for a presenter's life, however
// often the size is tried again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

class SurfaceProblem {
 public:
  // "starquill: no frame of WxH: WHY" and a newline the first time; empty after.
  std::string LineOnce(std::int32_t width, std::int32_t height, std::string_view why);

 private:
  bool told_ = false;
};

}  // namespace sq
