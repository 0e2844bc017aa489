// The first argument's switch decides the run mode; window handles read as whole numbers.
#include <gtest/gtest.h>

#include <string>

#include "launcher/CommandLine.h"

namespace sq {
namespace {

// Spaces and control characters are cut from both ends only, so "/ s" is None. An empty argument
// or a lone / or - means Config. The letter c may carry any tail, while s, p and a must stand
// alone: "/c:1234" is Config but "/p:1234" is None.
TEST(DispatchCommandLine, PicksTheModeOfTheFirstArgument) {
  const struct {
    std::string argument;
    RunMode mode;
  } cases[] = {
      {"", RunMode::Config},        {" \t", RunMode::Config},      {"/", RunMode::Config},
      {"-", RunMode::Config},       {"/c", RunMode::Config},       {"/C", RunMode::Config},
      {"-c", RunMode::Config},      {"/c:1234", RunMode::Config},  {"/config", RunMode::Config},
      {"/Cé", RunMode::Config},     {"/s", RunMode::Saver},        {"/S", RunMode::Saver},
      {"-s", RunMode::Saver},       {" \x01/s\x1f ", RunMode::Saver}, {"/s1", RunMode::None},
      {"/save", RunMode::None},     {"s", RunMode::None},          {"/ s", RunMode::None},
      {"/p", RunMode::Preview},     {"-P", RunMode::Preview},      {"/p:1234", RunMode::None},
      {"/a", RunMode::ChangePassword}, {"/A", RunMode::ChangePassword}, {"/ab", RunMode::None},
      {"/x", RunMode::None},        {"x", RunMode::None},          {"//s", RunMode::None},
      {"/é", RunMode::None},        {"é", RunMode::None},          {"\\s", RunMode::None},
  };
  for (const auto& c : cases) {
    // The quotes make blank arguments visible in a failure report.
    SCOPED_TRACE("argument \"" + c.argument + "\"");
    EXPECT_EQ(DispatchCommandLine(c.argument), c.mode);
  }
}

// Leading spaces are skipped, but a tab or a trailing space spoils the number. After $ come
// hexadecimal digits read as a signed 32-bit value, so $ffffffff is -1, whereas decimal 2147483648
// is out of range and gives 0. A result of 0 does not tell a refused argument from the text "0".
TEST(ReadHandle, AcceptsOnlyAWholeNumberAndReadsEverythingElseAsZero) {
  const struct {
    std::string argument;
    std::int64_t handle;
  } cases[] = {
      {"1234", 1234},        {"  1234", 1234},      {"+7", 7},
      {"-5", -5},            {"$1F", 31},           {"$ffffffff", -1},
      {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}, {"0001", 1},
      {"", 0},               {"abc", 0},            {"0", 0},
      {"1234 ", 0},          {"12ab", 0},           {"\t12", 0},
      {"0x1F", 0},           {"-$10", 0},           {"2147483648", 0},
      {"$100000000", 0},     {"99999999999999999999999", 0}, {"$", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("argument \"" + c.argument + "\"");
    EXPECT_EQ(ReadHandle(c.argument), c.handle);
  }
}

}  // namespace
}  // namespace sq
