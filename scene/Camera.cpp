// Camera arithmetic: every product in extended precision, rounded to float exactly
// where a quantity is kept as a float.
#include "scene/Camera.h"

namespace sq {

namespace {

constexpr Extended kOneNinth = 1.0L / 9.0L;
constexpr Extended kScalePerPixel = 0.00125L;

std::int32_t TurningAngle(std::uint32_t tick, std::int32_t speed) {
  return TickProduct(tick, speed) / 20;
}

}  // namespace

void UpdateCamera(Scene& scene, const TSQOption& option, Clock& clock) {
  if (option.IsRotSpeed) {
    scene.cameraAngle = TurningAngle(clock.TickCount(), option.RotSpeed);
  } else {
    // Wraps like the original 32-bit product for speeds only an edited store holds.
    scene.cameraAngle = static_cast<std::int32_t>(static_cast<std::uint32_t>(option.RotSpeed) * 90u);
  }
  scene.cameraRadians = static_cast<float>((static_cast<Extended>(scene.cameraAngle) * kPi) * kOneOver1800);

  if (option.CameraShake) {
    const std::int32_t s = TurningAngle(clock.TickCount(), option.RotSpeed);
    const Extended swing = FSin((static_cast<Extended>(s) * kPi) * kOneOver1800);
    scene.shakeAngle = static_cast<float>((swing * kPi) * kOneNinth);
  } else {
    scene.shakeAngle = 0;
  }

  CameraFrame& cam = scene.camera;
  cam.sinYaw = FSin(scene.cameraRadians);
  cam.cosYaw = FCos(scene.cameraRadians);
  cam.sinPitch = FSin(scene.shakeAngle);
  cam.cosPitch = FCos(scene.shakeAngle);
  cam.shake = option.CameraShake;
}

ViewPoint ToView(const Scene& scene, std::int32_t x, std::int32_t y, std::int32_t z) {
  const CameraFrame& cam = scene.camera;
  // The turn in extended precision, before the products round to float.
  const Extended wideX = x, wideZ = z;
  ViewPoint v;
  v.viewX = static_cast<float>(cam.cosYaw * wideX + cam.sinYaw * wideZ);
  const float z0 = static_cast<float>(cam.sinYaw * -wideX + cam.cosYaw * wideZ + kCentreDepth);
  if (!cam.shake) {
    v.viewY = static_cast<float>(y);
    v.viewZ = z0;
  } else {
    const float y0 = static_cast<float>(y);
    v.viewY = static_cast<float>(cam.cosPitch * y0 - cam.sinPitch * z0);
    v.viewZ = static_cast<float>(cam.sinPitch * y0 + cam.cosPitch * z0);
  }
  return v;
}

namespace {

// centre + RoundToInt32(offset), limited to the 32-bit range; false when it had to be limited.
bool OffsetFromCentre(std::int32_t centre, Extended offset, std::int32_t& out) {
  // The common case, every pixel near the picture, in integers.
  const std::int64_t rounded = RoundToInt64(offset);
  if (rounded > -(std::int64_t{1} << 40) && rounded < (std::int64_t{1} << 40)) {
    const std::int64_t sum = centre + rounded;
    if (sum >= INT32_MIN && sum <= INT32_MAX) {
      out = static_cast<std::int32_t>(sum);
      return true;
    }
    out = sum < 0 ? INT32_MIN : INT32_MAX;
    return false;
  }
  const Extended r = RoundEven(offset);
  const Extended sum = static_cast<Extended>(centre) + r;
  if (sum >= -2147483648.0L && sum <= 2147483647.0L) {
    out = static_cast<std::int32_t>(sum);
    return true;
  }
  out = (sum < 0 || r != r) ? INT32_MIN : INT32_MAX;  // NaN only from a broken camera
  return false;
}

}  // namespace

bool Project(const Scene& scene, const ViewPoint& v, std::int32_t width, std::int32_t height,
             std::int32_t& x, std::int32_t& y) {
  const Extended divisor = static_cast<Extended>(v.viewZ) + 1;
  const bool fitsX = OffsetFromCentre(width / 2, ((static_cast<Extended>(v.viewX) * 400) / divisor) * scene.viewScale, x);
  const bool fitsY = OffsetFromCentre(height / 2, ((static_cast<Extended>(v.viewY) * 400) / divisor) * scene.viewScale, y);
  return fitsX && fitsY;
}

float ViewScaleFor(std::int32_t width) {
  return static_cast<float>(static_cast<Extended>(width) * kScalePerPixel);
}

}  // namespace sq
