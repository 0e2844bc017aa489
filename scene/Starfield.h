// The starfield: a pool of stars streaming toward the viewer along the depth axis,
// each drawn as a streak from this frame's screen point to the previous one.
#pragma once

#include <cstdint>

#include "scene/Clock.h"
#include "scene/Damage.h"
#include "scene/Scene.h"
#include "scene/Surface.h"
#include "settings/Options.h"

namespace sq {

// Fills depthColors from the near colour (entry 0) to the far colour (entry 16).
void MakeDepthColors(Scene& scene, std::uint32_t farColor, std::uint32_t nearColor);

// Spreads the stars in use over the whole depth range, all new.
void SeedStars(Scene& scene, const TSQOption& option, Clock& clock);

// The star pass of one frame, after UpdateCamera; streaks are drawn in the option's
// LineColor (or, with Dissolve, the depth colour) and marked in `drawn`. Every star of
// the pass moves to the tick counter read once at its start.
void DrawStars(Scene& scene, const TSQOption& option, Clock& clock, Surface& surface, DrawnShapes& drawn);

// The dissolve colour's index for a depth in front of the camera: viewZ * 16 * 0.0002
// rounded, ties to even, within 0..16.
std::int32_t DissolveIndex(float viewZ);

// The highest star index the pass covers: NumStars, limited to the pool (-1: none).
std::int32_t LastStarIndex(const TSQOption& option);

}  // namespace sq
