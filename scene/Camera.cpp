// Camera arithmetic: every product in extended precision, rounded to float exactly
// where a quantity is kept as a float.
#include "scene/Camera.h"

namespace sq {

namespace {

constexpr Extended kOneNinth = 1.0L / 9.0L;
constexpr Extended kScalePerPixel = 0.00125L;

std::int32_t TurningAngle(std::uint32_t tick, std::int32_t speed) {
  return Div(TickProduct(tick, speed), 20);
}

}  // namespace

void UpdateCamera(Scene& scene, const TSQOption& option, Clock& clock) {
  if (option.IsRotSpeed) {
    scene.CameraAngle = TurningAngle(clock.TickCount(), option.RotSpeed);
  } else {
    // Wraps like the original 32-bit product for speeds only an edited store holds.
    scene.CameraAngle = static_cast<std::int32_t>(static_cast<std::uint32_t>(option.RotSpeed) * 90u);
  }
  scene.CameraRad = static_cast<float>((static_cast<Extended>(scene.CameraAngle) * kPi) * kOneOver1800);

  if (option.CameraShake) {
    const std::int32_t s = TurningAngle(clock.TickCount(), option.RotSpeed);
    const Extended swing = FSin((static_cast<Extended>(s) * kPi) * kOneOver1800);
    scene.ShakeAngle = static_cast<float>((swing * kPi) * kOneNinth);
  } else {
    scene.ShakeAngle = 0;
  }

  CameraFrame& cam = scene.camera;
  cam.sinYaw = FSin(scene.CameraRad);
  cam.cosYaw = FCos(scene.CameraRad);
  cam.sinPitch = FSin(scene.ShakeAngle);
  cam.cosPitch = FCos(scene.ShakeAngle);
  cam.shake = option.CameraShake;
}

ViewPoint ToView(const Scene& scene, std::int32_t x, std::int32_t y, std::int32_t z) {
  const CameraFrame& cam = scene.camera;
  const Extended X = x, Z = z;
  ViewPoint v;
  v.ViewX = static_cast<float>(cam.cosYaw * X + cam.sinYaw * Z);
  const float z0 = static_cast<float>(cam.sinYaw * -X + cam.cosYaw * Z + kCentreDepth);
  if (!cam.shake) {
    v.ViewY = static_cast<float>(y);
    v.ViewZ = z0;
  } else {
    const float y0 = static_cast<float>(y);
    v.ViewY = static_cast<float>(cam.cosPitch * y0 - cam.sinPitch * z0);
    v.ViewZ = static_cast<float>(cam.sinPitch * y0 + cam.cosPitch * z0);
  }
  return v;
}

bool Project(const Scene& scene, const ViewPoint& v, std::int32_t width, std::int32_t height,
             std::int32_t& x, std::int32_t& y) {
  const Extended divisor = static_cast<Extended>(v.ViewZ) + 1;
  std::int32_t dx, dy;
  if (!RFits(((static_cast<Extended>(v.ViewX) * 400) / divisor) * scene.ViewScale, dx)) return false;
  if (!RFits(((static_cast<Extended>(v.ViewY) * 400) / divisor) * scene.ViewScale, dy)) return false;
  const std::int64_t px = static_cast<std::int64_t>(width / 2) + dx;
  const std::int64_t py = static_cast<std::int64_t>(height / 2) + dy;
  if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return false;
  x = static_cast<std::int32_t>(px);
  y = static_cast<std::int32_t>(py);
  return true;
}

float ViewScaleFor(std::int32_t width) {
  return static_cast<float>(static_cast<Extended>(width) * kScalePerPixel);
}

}  // namespace sq
