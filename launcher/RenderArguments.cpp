// Reads the render mode's switches; every number must be whole decimal digits.
#include "launcher/RenderArguments.h"

#include <charconv>

namespace sq {
namespace {

// Parses the render switches as name and value pairs into a local RenderCommand, checks each value
// as it is met, and then checks that the file and size were given. The number reader is a template
// so that the field's own type sets the range: a tick may go up to 4294967295, a frame count only
// to 2147483647. It writes its result only on success.
template <typename T>
bool ReadNumber(std::string_view text, T& out) {
  // from_chars takes a minus for signed types, so signs are turned away first.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// An argument as a message quotes it: control characters become '?', so the message
// stays one line whatever the command line held.
std::string Printable(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps bytes of non-ASCII characters from comparing as negative and
  // turning into '?'.
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

bool ReadSize(std::string_view text, std::int32_t& width, std::int32_t& height) {
  // Splits at the first x, so "640x480x2" leaves "480x2" as the height, which is refused.
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ReadNumber(text.substr(0, x), width) && ReadNumber(text.substr(x + 1), height) && width >= 1 &&
         height >= 1 && width <= kRenderMaxSide && height <= kRenderMaxSide;
}

}  // namespace

std::string RenderArgumentsMessage(std::string_view reason, bool settingOptions) {
  std::string message(reason);
  message += "\nusage: starquill --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]";
  if (settingOptions) message += " [setting options]";
  return message;
}

bool IsRenderCommand(const std::vector<std::string>& arguments) {
  return !arguments.empty() && arguments.front() == kRenderSwitch;
}

bool ParseRenderCommand(const std::vector<std::string>& arguments, RenderCommand& out, std::string& error) {
  RenderCommand command;
  bool haveSize = false;
  // Steps by two because each switch here takes a value. A repeated switch overwrites the earlier
  // one.
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = Printable(name) + " needs a value";
      return false;
    }
    const std::string& value = arguments[i + 1];
    bool ok = true;
    if (name == kRenderSwitch) {
      command.file = value;
      ok = !value.empty();
    } else if (name == "--size") {
      ok = haveSize = ReadSize(value, command.width, command.height);
    } else if (name == "--tick") {
      ok = ReadNumber(value, command.tick);
    } else if (name == "--seed") {
      ok = ReadNumber(value, command.seed);
    } else if (name == "--frames") {
      // Zero parses as a number but is refused, since at least one frame is required.
      ok = ReadNumber(value, command.frames) && command.frames >= 1;
    } else if (name == "--step") {
      ok = ReadNumber(value, command.step);
    } else {
      error = "unknown option " + Printable(name);
      return false;
    }
    if (!ok) {
      // The name equals a known switch by now, so only the value goes through Printable.
      error = name == "--size" ? "bad size '" + Printable(value) + "': expected WxH, each side 1 to " +
                                     std::to_string(kRenderMaxSide)
                               : "bad value '" + Printable(value) + "' for " + name;
      return false;
    }
  }
  // An empty file name after --render has already failed above, so this catches a list without the
  // switch.
  if (command.file.empty()) {
    error = "--render needs the output file";
    return false;
  }
  if (!haveSize) {
    error = "--size WxH is required";
    return false;
  }
  // Copied only after all checks, so a failure leaves the caller's command unchanged.
  out = command;
  return true;
}

}  // namespace sq
