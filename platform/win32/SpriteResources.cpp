// Reading the sprite files from the program's resources.
#include "platform/win32/SpriteResources.h"

namespace sq::win32 {

std::span<const std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* name) {
  HRSRC found = FindResourceW(module, name, RT_RCDATA);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  const void* data = LockResource(loaded);
  if (!data) return {};
  // The span points into the module's own image, so nothing is copied or freed here. LockResource
  // gives a bare pointer without a length, which is why the size is asked for separately.
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

SpriteFiles ResourceSpriteFiles(HMODULE module) {
  return SpriteFiles{ResourceBytes(module, kMirelSheetResource), ResourceBytes(module, kMirelMaskResource),
                     ResourceBytes(module, kToviSheetResource), ResourceBytes(module, kToviMaskResource)};
}

SpriteSet LoadMirelSprites(HMODULE module) {
  // All four files are looked up although two are used; a missing Tovi file is just an empty span
  // that goes unread here.
  const SpriteFiles files = ResourceSpriteFiles(module);
  return LoadSpriteSet(files.mirelSheet, files.mirelMask, kMirelCellSize, kMirelCells);
}

SpriteSet LoadToviSprites(HMODULE module) {
  const SpriteFiles files = ResourceSpriteFiles(module);
  return LoadSpriteSet(files.toviSheet, files.toviMask, kToviCellSize, kToviCells);
}

}  // namespace sq::win32
