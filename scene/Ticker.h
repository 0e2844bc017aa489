// The message ticker scrolling right to left, one pass after another on a fresh random
// line, and the frame-rate readout in the top-left corner.
#pragma once

#include <cstdint>

#include "scene/Clock.h"
#include "scene/Damage.h"
#include "scene/Scene.h"
#include "scene/Surface.h"
#include "scene/TextRenderer.h"
#include "settings/Options.h"

namespace sq {

// messageY := a random line on which the whole text fits; 0 when the font is taller than
// the back buffer (no draw from the generator then).
void PickMessageLine(Scene& scene, TextRenderer& text, std::int32_t height);

// The ticker's start at creation, once the font is set: the message prepared (when the
// ticker is on), messageStart, then messageY.
void StartTicker(Scene& scene, const TSQOption& option, TextRenderer& text, Clock& clock, std::int32_t height);

// The ticker after the preview fit has changed the font size: the message prepared
// again, then messageY.
void RefitTicker(Scene& scene, const TSQOption& option, TextRenderer& text, std::int32_t height);

// One frame of the ticker, with the message prepared by StartTicker or RefitTicker; a pass
// ends once the message is wholly past the left border.
void DrawTicker(Scene& scene, TextRenderer& text, Clock& clock, Surface& surface, std::int32_t textSpeed,
                DrawnShapes& drawn);

// The readout: FPS in decimal and " FPS" at (0, 0).
void DrawReadout(std::int32_t fps, TextRenderer& text, Surface& surface, DrawnShapes& drawn);

// The preview's font size: RoundToInt32((width * points) / screenWidth).
std::int32_t PreviewFontSize(std::int32_t width, std::int32_t points, std::int32_t screenWidth);

}  // namespace sq
