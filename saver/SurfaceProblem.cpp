// The line, once.
#include "saver/SurfaceProblem.h"

namespace sq {

std::string SurfaceProblem::LineOnce(std::int32_t width, std::int32_t height, std::string_view why) {
  // Later calls give an empty string even for another size or reason: the first failure stands.
  if (told_) return {};
  told_ = true;
  return "starquill: no frame of " + std::to_string(width) + "x" + std::to_string(height) + ": " + std::string(why) + "\n";
}

}  // namespace sq
