// The sprite sheets and masks as resources of the program file: the resource script
// carries assets/*.bmp byte for byte as RCDATA, read here and decoded by the core's
// BMP reader, like the copies the core embeds.
#pragma once

#include <windows.h>

#include "assets/SpriteSheets.h"

namespace sq::win32 {

// Resource names of the four files.
inline constexpr const wchar_t* kMirelSheetResource = L"MIREL_SHEET";
inline constexpr const wchar_t* kMirelMaskResource = L"MIREL_MASK";
inline constexpr const wchar_t* kToviSheetResource = L"TOVI_SHEET";
inline constexpr const wchar_t* kToviMaskResource = L"TOVI_MASK";

// The bytes of an RCDATA resource of the module; empty when there is none. They stay
// valid while the module is loaded.
std::span<const std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* name);

// The four files from the module's resources; a missing one is an empty span, which
// LoadSpriteSet refuses with a BmpError.
SpriteFiles ResourceSpriteFiles(HMODULE module);

// Both characters' sets from the module's resources; throws BmpError.
SpriteSet LoadMirelSprites(HMODULE module);
SpriteSet LoadToviSprites(HMODULE module);

}  // namespace sq::win32
