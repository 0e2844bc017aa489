// Character placement and sprite planning in the camera's arithmetic.
#include "scene/Characters.h"

#include <algorithm>
#include <span>

#include "scene/Camera.h"
#include "scene/Raster.h"
#include "scene/Sprite.h"

namespace sq {

namespace {

// Places two characters half a turn apart on a circle, then works out which sheet cell each shows,
// how large and where, before drawing them. PlanCharacters writes the slots into the scene, orders
// the calls by depth and plans each one. The resulting CharacterPass feeds both CoverCharacters
// and DrawCharacters, so the two agree on every rectangle. Placement reads the camera kept in the
// scene, so UpdateCamera has to run earlier in the frame. Angles are in tenths of a degree.
struct SpriteGeometry {
  Extended sizeConstant;
  std::int32_t cell;
};

constexpr SpriteGeometry kGeometry[2] = {{100000.0L, 64}, {80000.0L, 80}};

// Keeps the low 32 bits, going through unsigned so that the reduction is modulo 2^32: 2147483648
// becomes -2147483648.
std::int32_t Wrapping(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

void PlaceCharacters(Scene& scene, const TSQOption& option, Clock& clock) {
  for (std::int32_t i = 0; i < 2; ++i) {
    // Settings far outside the dialog's ranges wrap like the 32-bit sums they are.
    const std::int32_t base = option.IsMirelRot
                                  ? TickProduct(clock.TickCount(), option.MirelRotSpd) / 20
                                  : Wrapping(static_cast<std::int64_t>(option.MirelRotSpd) * 90);
    // Slot 1 runs 1800 tenths, half a turn, ahead of slot 0. The field is shared, so after the
    // loop it holds slot 1's angle.
    scene.orbitAngle = Wrapping(static_cast<std::int64_t>(base) + i * 1800);
    const Extended theta = (static_cast<Extended>(scene.orbitAngle) * kPi) * kOneOver1800;
    CharacterPosition& slot = scene.characters[i];
    const Extended radius = option.MirelRadius;
    std::int32_t x = 0, z = 0;
    TryRoundToInt32(FSin(theta) * radius, x);
    TryRoundToInt32(FCos(theta) * radius, z);
    slot.x = x;
    slot.y = 0;
    slot.z = z;
    const ViewPoint v = ToView(scene, slot.x, slot.y, slot.z);
    slot.viewX = v.viewX;
    slot.viewY = v.viewY;
    slot.viewZ = v.viewZ;
  }
}

// Rounds the angle to the nearest sector, 450 wide for Mirel and 900 for Tovi: 224 gives Mirel 0
// and 225 gives 1.
std::int32_t CharDirection(std::int32_t spriteSet, std::int32_t a) {
  // -a of the most negative angle would overflow: its 64-bit value gives the same result.
  const std::int64_t angle = a;
  if (spriteSet == kMirel) {
    if (angle >= 0) return static_cast<std::int32_t>(((angle + 225) / 450) % 8);
    // A small negative angle gives 8, not 0: for -100, 325 / 450 is 0 and 8 - 0 is 8, which
    // PlanChar shows as cell 0 mirrored.
    return static_cast<std::int32_t>(8 - (((-angle + 225) / 450) % 8));
  }
  if (angle >= 0) return static_cast<std::int32_t>(((angle + 450) / 900) % 4);
  return static_cast<std::int32_t>((4 - (((-angle + 450) / 900) % 4)) % 4);
}

CharDraw PlanChar(const Scene& scene, std::int32_t spriteSet, std::int32_t index, std::int32_t width,
                  std::int32_t height) {
  CharDraw plan;
  const CharacterPosition& p = scene.characters[index];
  // Written as a negation so that a NaN depth is rejected too; past this point the divisor viewZ +
  // 1 is above 1.
  if (!(p.viewZ > 0)) return plan;
  const std::int32_t set = spriteSet == kMirel ? kMirel : kTovi;
  std::int32_t sx = 0, sy = 0;
  Project(scene, ViewPoint{p.viewX, p.viewY, p.viewZ}, width, height, sx, sy);
  // Half the side of the drawn square: for Mirel at viewZ 1249, 100000 / 1250 = 80, times
  // viewScale.
  const Extended size = (kGeometry[set].sizeConstant / (static_cast<Extended>(p.viewZ) + 1)) * scene.viewScale;
  // A square too large for 32-bit coordinates covers the whole picture anyway.
  if (!TryRoundToInt32(size, plan.halfSize)) plan.halfSize = INT32_MAX / 4;
  plan.halfSize = std::min(plan.halfSize, INT32_MAX / 4);
  if (plan.halfSize <= 0) return plan;  // nothing to show at that size

  // Right is exclusive, so the square is 2 * halfSize - 1 wide and centred on sx: sx 100 and
  // halfSize 80 give columns 21 to 179. The sums need 64 bits because sx may sit at the 32-bit
  // limit.
  const std::int64_t left = static_cast<std::int64_t>(sx) - plan.halfSize + 1;
  const std::int64_t right = static_cast<std::int64_t>(sx) + plan.halfSize;
  if (left > width || right < 0) return plan;

  plan.direction = CharDirection(set, scene.cameraAngle);
  const std::int32_t cell = kGeometry[set].cell, d = plan.direction;
  if (set == kMirel && d >= 5) {
    // Directions 5 to 8 reuse cells 3 to 0 with left and right swapped: 5 reads from 256 back to
    // 192, which is cell 3.
    plan.source = PixelRect{(9 - d) * cell, 0, (8 - d) * cell, cell};
  } else {
    plan.source = PixelRect{d * cell, 0, d * cell + cell, cell};
  }
  const std::int64_t top = static_cast<std::int64_t>(sy) - plan.halfSize + 1;
  const std::int64_t bottom = static_cast<std::int64_t>(sy) + plan.halfSize;
  // Limit what lies far beyond the picture so the rectangle stays in 32 bits; the
  // copy clips it anyway.
  auto limit = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  plan.destination = PixelRect{limit(left), limit(top), limit(right), limit(bottom)};
  // Set last, so every earlier return leaves the plan hidden.
  plan.visible = true;
  return plan;
}

std::int32_t CharacterCalls(const Scene& scene, std::int32_t flyingChars, CharCall (&calls)[2]) {
  switch (flyingChars) {
    case 0:
      calls[0] = {kMirel, 0};
      return 1;
    case 1:
      // Alone, Tovi stands in slot 0; beside Mirel it takes slot 1.
      calls[0] = {kTovi, 0};
      return 1;
    case 2:
      // Far to near: the nearer one covers the farther; at equal depth Mirel is on top.
      if (scene.characters[0].viewZ > scene.characters[1].viewZ) {
        calls[0] = {kMirel, 0};
        calls[1] = {kTovi, 1};
      } else {
        calls[0] = {kTovi, 1};
        calls[1] = {kMirel, 0};
      }
      return 2;
    default:
      return 0;
  }
}

CharacterPass PlanCharacters(Scene& scene, const TSQOption& option, Clock& clock, std::int32_t width,
                             std::int32_t height) {
  // Must come first: CharacterCalls compares the viewZ values written here, and PlanChar projects
  // them.
  PlaceCharacters(scene, option, clock);
  CharacterPass pass;
  pass.count = CharacterCalls(scene, option.FlyingChars, pass.calls);
  for (std::int32_t i = 0; i < pass.count; ++i)
    pass.plans[i] = PlanChar(scene, pass.calls[i].spriteSet, pass.calls[i].index, width, height);
  return pass;
}

void CoverCharacters(const CharacterPass& pass, const SpriteSet& mirel, const SpriteSet& tovi, std::int32_t width,
                     std::int32_t height, std::vector<RowSpan>& covered) {
  for (std::int32_t i = 0; i < pass.count; ++i) {
    const CharDraw& plan = pass.plans[i];
    if (!plan.visible) continue;
    const SpriteSet& sprites = pass.calls[i].spriteSet == kMirel ? mirel : tovi;
    // The runs of the cell the source lies in (a mirrored source runs right to left).
    const std::int64_t cell = std::min(plan.source.left, plan.source.right) / std::max(sprites.cellSize, 1);
    const auto rows = static_cast<std::size_t>(sprites.cellSize);
    // Skipping a sprite whose runs don't reach this cell only leaves its pixels out of the cover.
    if (cell < 0 || cell >= sprites.cells || sprites.blackRuns.size() < (static_cast<std::size_t>(cell) + 1) * rows) continue;
    const std::span<const BlackRun> runs(sprites.blackRuns.data() + static_cast<std::size_t>(cell) * rows, rows);
    StretchMaskedCover(width, height, plan.destination, sprites.mask, sprites.sheet, plan.source, runs, covered);
  }
}

void DrawCharacters(const CharacterPass& pass, const SpriteSet& mirel, const SpriteSet& tovi, Surface& surface,
                    DrawnShapes& drawn, KeptCharacterRows* kept) {
  for (std::int32_t i = 0; i < pass.count; ++i) {
    const CharDraw& plan = pass.plans[i];
    if (!plan.visible) continue;
    const bool isMirel = pass.calls[i].spriteSet == kMirel;
    const SpriteSet& sprites = isMirel ? mirel : tovi;
    // Kept rows go by sprite set, not by call position, because the drawing order swaps as the
    // characters pass each other in depth.
    ScaledRows* rows = kept != nullptr ? &(*kept)[isMirel ? kMirel : kTovi] : nullptr;
    StretchMasked(surface, plan.destination, sprites.mask, sprites.sheet, plan.source, drawn.PaintedRows(), rows);
  }
}

void DrawCharacters(Scene& scene, const TSQOption& option, Clock& clock, const SpriteSet& mirel,
                    const SpriteSet& tovi, Surface& surface, DrawnShapes& drawn) {
  DrawCharacters(PlanCharacters(scene, option, clock, surface.width, surface.height), mirel, tovi, surface, drawn);
}

}  // namespace sq
