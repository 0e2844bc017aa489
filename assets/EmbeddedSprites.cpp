// The sprite files built into the program: the build turns assets/*.bmp into the
// byte arrays of SpriteData.inc (see cmake/EmbedFiles.cmake).
#include "assets/SpriteSheets.h"

namespace sq {
namespace {
#include "SpriteData.inc"
}  // namespace

SpriteFiles EmbeddedSpriteFiles() {
  return SpriteFiles{mirel_bmp, mirel_mask_bmp, tovi_bmp, tovi_mask_bmp};
}

}  // namespace sq
