// All the scene's state in one object, owned by the saver window: the star pool and
// its trails, the dissolve colours, the character slots, the camera and the ticker.
// A test makes a fresh one in a line; two saver windows never share one.
#pragma once

#include <array>
#include <cstdint>

#include "scene/Arith.h"
#include "scene/Random.h"

namespace sq {

// A star's slot: free until a star is placed in it; new until its first projection
// gives it a trail start; then live until it passes behind the camera.
enum class StarState : std::int32_t { Free, New, Live };

struct Star {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  std::int32_t zBase = 0;
  StarState state = StarState::Free;
};

struct StarTrail {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t oldX = 0;
  std::int32_t oldY = 0;
};

struct CharacterPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  float viewX = 0;
  float viewY = 0;
  float viewZ = 0;
};

inline constexpr std::int32_t kStarSlots = 2001;  // stars 0..2000
inline constexpr std::int32_t kDepthColors = 17;  // entries 0..16

// The camera of the current frame, with the sines and cosines every point shares.
struct CameraFrame {
  Extended sinYaw = 0, cosYaw = 1;      // of cameraRadians
  Extended sinPitch = 0, cosPitch = 1;  // of shakeAngle
  bool shake = false;
};

struct Scene {
  std::array<Star, kStarSlots> stars{};
  std::array<StarTrail, kStarSlots> starTrails{};
  std::array<std::uint32_t, kDepthColors> depthColors{};
  std::array<CharacterPosition, 2> characters{};
  std::int32_t orbitAngle = 0;

  std::int32_t cameraAngle = 0;
  float cameraRadians = 0;
  float shakeAngle = 0;
  float viewScale = 0;
  CameraFrame camera;

  std::int32_t messageX = 0;
  std::int32_t messageY = 0;
  std::uint32_t messageStart = 0;

  RandomGenerator random;
};

}  // namespace sq
