// Whole numbers as the store and the command line write them: the text form of an
// integer, and the one conversion that reads it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

// Spaces (code 32 only), then either "$" and hex digits whose value fits in 32 bits
// (the bit pattern read as signed, so $FFFFFFFF is -1), or an optional sign and decimal
// digits within the signed 32-bit range. The number must end the text. Nothing on any
// other text.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The decimal text of a value: "-" before a negative one, no "+", no leading zeros.
std::string IntegerText(std::int32_t value);

}  // namespace sq
