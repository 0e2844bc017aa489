// Ticker arithmetic in wrapping signed 32-bit; the text itself comes from the platform.
#include "scene/Ticker.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace sq {

void PickMessageLine(Scene& scene, TextRenderer& text, std::int32_t height) {
  const std::int64_t room = static_cast<std::int64_t>(height) - text.Measure("A").height;
  scene.messageY = room > 0 ? scene.random.Random(static_cast<std::int32_t>(room)) : 0;
}

namespace {

// A message of megabytes is neither measured nor shaped here: the renderer measures and
// lays out only as much of it as the frames need.
void PrepareMessage(const TSQOption& option, TextRenderer& text) {
  if (option.MessageShow) text.Prepare(option.MessageText);
}

}  // namespace

void StartTicker(Scene& scene, const TSQOption& option, TextRenderer& text, Clock& clock, std::int32_t height) {
  PrepareMessage(option, text);
  scene.messageStart = clock.TickCount();
  PickMessageLine(scene, text, height);
}

void RefitTicker(Scene& scene, const TSQOption& option, TextRenderer& text, std::int32_t height) {
  PrepareMessage(option, text);
  PickMessageLine(scene, text, height);
}

void DrawTicker(Scene& scene, TextRenderer& text, Clock& clock, Surface& surface, std::int32_t textSpeed,
                DrawnShapes& drawn) {
  const std::uint32_t elapsed = scene.messageStart - clock.TickCount();  // messageStart - T, wrapping
  const auto travel = static_cast<std::int32_t>(elapsed * static_cast<std::uint32_t>(textSpeed));
  scene.messageX = static_cast<std::int32_t>(static_cast<std::uint32_t>(surface.width) +
                                           static_cast<std::uint32_t>(travel / 20));
  drawn.Mark(text.DrawPrepared(surface, scene.messageX, scene.messageY));
  // The pass ends once the text is wholly past the left border: its width below -x.
  if (text.PreparedNarrowerThan(-static_cast<std::int64_t>(scene.messageX))) {
    PickMessageLine(scene, text, surface.height);
    scene.messageStart = clock.TickCount();
  }
}

void DrawReadout(std::int32_t fps, TextRenderer& text, Surface& surface, DrawnShapes& drawn) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer - 4, fps).ptr;
  std::string_view suffix = " FPS";
  std::copy(suffix.begin(), suffix.end(), end);
  drawn.Mark(text.Draw(surface, 0, 0, std::string_view(buffer, static_cast<std::size_t>(end - buffer) + suffix.size())));
}

std::int32_t PreviewFontSize(std::int32_t width, std::int32_t points, std::int32_t screenWidth) {
  if (screenWidth <= 0) return points;
  const Extended size = static_cast<Extended>(static_cast<std::int64_t>(width) * points) / screenWidth;
  std::int32_t rounded = points;
  return TryRoundToInt32(size, rounded) ? rounded : points;
}

}  // namespace sq
