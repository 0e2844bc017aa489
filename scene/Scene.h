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

struct TStar {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Z = 0;
  std::int32_t ZBase = 0;
  StarState State = StarState::Free;
};

struct TStarTrail {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t OldX = 0;
  std::int32_t OldY = 0;
};

struct TCharPos {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Z = 0;
  float ViewX = 0;
  float ViewY = 0;
  float ViewZ = 0;
};

inline constexpr std::int32_t kStarSlots = 2001;  // stars 0..2000
inline constexpr std::int32_t kDepthColors = 17;  // entries 0..16

// The camera of the current frame, with the sines and cosines every point shares.
struct CameraFrame {
  Extended sinYaw = 0, cosYaw = 1;      // of CameraRad
  Extended sinPitch = 0, cosPitch = 1;  // of ShakeAngle
  bool shake = false;
};

struct Scene {
  std::array<TStar, kStarSlots> Stars{};
  std::array<TStarTrail, kStarSlots> StarTrails{};
  std::array<std::uint32_t, kDepthColors> DepthColors{};
  std::array<TCharPos, 2> CharPos{};
  std::int32_t OrbitAngle = 0;

  std::int32_t CameraAngle = 0;
  float CameraRad = 0;
  float ShakeAngle = 0;
  float ViewScale = 0;
  CameraFrame camera;

  std::int32_t MessageX = 0;
  std::int32_t MessageY = 0;
  std::uint32_t MessageStart = 0;
  // The message's width in the current font, measured once per text and font.
  std::int32_t messageWidth = 0;

  RandomGenerator random;
};

}  // namespace sq
