// The two orbiting characters: both slots placed on their circle every frame, then the
// chosen characters drawn far to near as sprites scaled by depth, in the picture that
// shows the side the camera looks from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/Clock.h"
#include "scene/Damage.h"
#include "scene/ScaledRows.h"
#include "scene/Scene.h"
#include "scene/Surface.h"
#include "settings/Options.h"

namespace sq {

struct SpriteSet;  // a character's sheet and mask

// The SpriteSet argument of the character calls.
inline constexpr std::int32_t kMirel = 0;
inline constexpr std::int32_t kTovi = 1;

// How one character is to be drawn this frame.
struct CharDraw {
  bool visible = false;
  std::int32_t halfSize = 0;
  std::int32_t direction = 0;
  PixelRect source;       // in sheet pixels; left > right when mirrored
  PixelRect destination;  // in back-buffer pixels, right and bottom exclusive
};

// Places both slots (characters) for this frame, after UpdateCamera.
void PlaceCharacters(Scene& scene, const TSQOption& option, Clock& clock);

// The sprite direction for a camera angle: Mirel 0..8 (5..8 mirrored), Tovi 0..3.
std::int32_t CharDirection(std::int32_t spriteSet, std::int32_t cameraAngle);

// What DrawChar(spriteSet, index) draws on a back buffer `width` pixels wide.
CharDraw PlanChar(const Scene& scene, std::int32_t spriteSet, std::int32_t index, std::int32_t width,
                  std::int32_t height);

// The calls of the character pass in order, by FlyingChars: up to two (set, slot) pairs.
struct CharCall {
  std::int32_t spriteSet;
  std::int32_t index;
};
std::int32_t CharacterCalls(const Scene& scene, std::int32_t flyingChars, CharCall (&calls)[2]);

// A frame's character pass, worked out before anything is drawn: the calls in order
// and what each one draws.
struct CharacterPass {
  std::int32_t count = 0;
  CharCall calls[2];
  CharDraw plans[2];
};

// Places both slots and plans the chosen characters for a width x height back buffer.
CharacterPass PlanCharacters(Scene& scene, const TSQOption& option, Clock& clock, std::int32_t width,
                             std::int32_t height);

// Appends the pixels the planned pass will paint whatever lies beneath (StretchMaskedCover).
void CoverCharacters(const CharacterPass& pass, const SpriteSet& mirel, const SpriteSet& tovi, std::int32_t width,
                     std::int32_t height, std::vector<RowSpan>& covered);

// Each character's sprite rows as the last frame scaled them (see ScaledRows), by
// sprite set.
using KeptCharacterRows = std::array<ScaledRows, 2>;

// Draws a planned pass far to near (SRCAND of the mask, then SRCPAINT of the sheet),
// with rows kept from the frame before when given.
void DrawCharacters(const CharacterPass& pass, const SpriteSet& mirel, const SpriteSet& tovi, Surface& surface,
                    DrawnShapes& drawn, KeptCharacterRows* kept = nullptr);

// The whole character pass: plan it, then draw it.
void DrawCharacters(Scene& scene, const TSQOption& option, Clock& clock, const SpriteSet& mirel,
                    const SpriteSet& tovi, Surface& surface, DrawnShapes& drawn);

}  // namespace sq
