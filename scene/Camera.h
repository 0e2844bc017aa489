// The camera: yaw about the vertical axis through the scene centre, an optional bob
// (pitch), the world-to-view transform and the perspective projection.
#pragma once

#include <cstdint>

#include "scene/Clock.h"
#include "scene/Scene.h"
#include "settings/Options.h"

namespace sq {

struct ViewPoint {
  float viewX = 0;
  float viewY = 0;
  float viewZ = 0;
};

// The scene centre lies this far in front of the camera.
inline constexpr std::int32_t kCentreDepth = 1250;

// Sets cameraAngle, cameraRadians and shakeAngle for this frame (and their sines).
void UpdateCamera(Scene& scene, const TSQOption& option, Clock& clock);

// An integer world point in view space, with the current frame's camera.
ViewPoint ToView(const Scene& scene, std::int32_t x, std::int32_t y, std::int32_t z);

// The back-buffer pixel of a view point in front of the camera (viewZ > 0). A pixel
// beyond the 32-bit range (only reachable with settings far outside the dialog's
// ranges) is limited to it, far off screen in the same direction, and gives false.
bool Project(const Scene& scene, const ViewPoint& v, std::int32_t width, std::int32_t height,
             std::int32_t& x, std::int32_t& y);

// The viewScale for a back buffer of this width.
float ViewScaleFor(std::int32_t width);

}  // namespace sq
