// Reads the delay from the idle watcher's settings file.
#include "launcher/IdleConf.h"

#include "launcher/IdleCommand.h"

namespace sq {

namespace {

// Walks the settings text line by line, strips blanks and one pair of quotes, and lets
// ReadIdleSeconds judge the value. A carriage return is trimmed at the end of a line, so CRLF
// files read the same.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The length test keeps a lone quote character from counting as both opening and closing.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<int> ReadIdleConf(std::string_view text) {
  std::optional<int> seconds;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // A last line without a newline consumes the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The length test comes first so that indexing the character after the key stays in range.
    if (line.size() <= kIdleConfKey.size() || !line.starts_with(kIdleConfKey) || line[kIdleConfKey.size()] != '=')
      continue;
    const std::string_view value = Unquoted(Trimmed(line.substr(kIdleConfKey.size() + 1)));
    // A bad value leaves an earlier good one standing.
    if (const std::optional<int> read = ReadIdleSeconds(value)) seconds = read;
  }
  return seconds;
}

}  // namespace sq
