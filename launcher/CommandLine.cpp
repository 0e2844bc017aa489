// Which run mode the command line asks for, and how a window handle is read from it.
#include "launcher/CommandLine.h"

#include <string>

#include "settings/IntegerText.h"

namespace sq {

namespace {

// Spaces and control characters; bytes of non-ASCII characters are never blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

RunMode DispatchCommandLine(std::string_view firstArgument) {
  std::string_view s = firstArgument;
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);

  std::string rest;
  if (!s.empty()) {
    if (s.front() != '/' && s.front() != '-') return RunMode::None;
    for (char c : s.substr(1)) rest += LowerAscii(c);
  }

  if (rest == "s") return RunMode::Saver;
  if (rest == "p") return RunMode::Preview;
  if (rest.empty() || rest.front() == 'c') return RunMode::Config;
  if (rest == "a") return RunMode::ChangePassword;
  return RunMode::None;
}

std::int64_t ReadHandle(std::string_view argument) { return ParseInteger(argument).value_or(0); }

}  // namespace sq
