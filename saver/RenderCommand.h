// What the offline render mode draws: the Nth frame (default 1) of a run that starts at
// tick T and steps the clock by MS milliseconds (default 10) per frame, with the random
// generator seeded with S, at a size, into a file. The command line's
// launcher/RenderArguments reads it.
#pragma once

#include <cstdint>
#include <string>

namespace sq {

struct RenderCommand {
  std::string file;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t tick = 0;
  std::uint32_t seed = 0;
  std::int32_t frames = 1;
  std::uint32_t step = 10;
};

}  // namespace sq
