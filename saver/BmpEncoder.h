// A back buffer as the bytes of a Windows bitmap file: 24 bits per pixel, rows bottom
// to top, each padded to a multiple of 4 bytes, as every image reader expects.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/Surface.h"

namespace sq {

// Empty when the surface is empty or too large for the format's 32-bit sizes.
std::vector<std::uint8_t> EncodeBmp(const Surface& surface);

}  // namespace sq
