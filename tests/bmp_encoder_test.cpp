// BMP encoding: the headers a reader needs, bottom-up rows, BGR order, row padding.
#include <gtest/gtest.h>

#include <vector>

#include "saver/BmpEncoder.h"

namespace sq {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(BmpEncoderTest, HeadersRowsAndPadding) {
  // 3x2: rows of 9 bytes padded to 12.
  std::uint32_t pixels[] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
  const std::vector<std::uint8_t> file = EncodeBmp(Surface{pixels, 3, 2, 3});
  ASSERT_EQ(file.size(), 54u + 24u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Read32(file, 2), 78u);
  EXPECT_EQ(Read32(file, 10), 54u);
  EXPECT_EQ(Read32(file, 18), 3u);
  EXPECT_EQ(Read32(file, 22), 2u);
  EXPECT_EQ(file[28], 24);
  // The bottom row (y = 1) comes first, blue green red.
  const std::vector<std::uint8_t> bottom(file.begin() + 54, file.begin() + 66);
  EXPECT_EQ(bottom, (std::vector<std::uint8_t>{0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0}));
  EXPECT_EQ(file[66], 0x33);
  EXPECT_EQ(file[68], 0x11);
}

TEST(BmpEncoderTest, NothingForAnEmptySurface) {
  EXPECT_TRUE(EncodeBmp(Surface{}).empty());
}

}  // namespace
}  // namespace sq
