// The saver's settings record and the font description shared with the dialog.
#pragma once

#include <cstdint>
#include <string>

namespace sq {

// Font style bits, as the font style setting stores them.
struct FontStyle {
  static constexpr std::uint8_t kBold = 1;
  static constexpr std::uint8_t kItalic = 2;
  static constexpr std::uint8_t kUnderline = 4;
  static constexpr std::uint8_t kStrikeOut = 8;
};

// The stored records: their types and fields keep the names of the values they are
// stored as, one to one, so they stand outside the C++ naming rule.
// NOLINTBEGIN(readability-identifier-naming)
struct TDFont {
  std::int32_t Size = 0;      // points
  std::string Name;           // UTF-8
  std::uint8_t Style = 0;     // FontStyle bits 0..3
  std::uint8_t Charset = 0;   // GDI character-set code

  friend bool operator==(const TDFont&, const TDFont&) = default;
};

// Colours are 0x00BBGGRR, as GDI takes them.
struct TSQOption {
  std::int32_t WarpSpeed = 0;
  std::int32_t RotSpeed = 0;
  bool IsRotSpeed = false;
  std::uint32_t BackColor = 0;
  std::uint32_t LineColor = 0;
  bool Dissolve = false;
  bool CameraShake = false;
  std::int32_t NumStars = 0;
  std::int32_t MirelRadius = 0;
  std::int32_t MirelRotSpd = 0;
  bool IsMirelRot = false;
  std::int32_t FlyingChars = 0;
  bool MessageShow = false;
  std::string MessageText;    // UTF-8
  TDFont TextFont;
  std::int32_t TextSpeed = 0;
  bool ShowFPS = false;

  friend bool operator==(const TSQOption&, const TSQOption&) = default;
};
// NOLINTEND(readability-identifier-naming)

// The settings a first run sees: every field at its default (SettingTable.h).
TSQOption DefaultOptions();

}  // namespace sq
