// Helpers the fuzz targets share: a fuzzer's bytes as a list of arguments, and a check
// that stops the run (so the fuzzer keeps the input) when a property does not hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

namespace sq::fuzz {

// Arguments separated by NUL bytes, at most `limit` of them.
inline std::vector<std::string> Arguments(FuzzedDataProvider& data, std::size_t limit = 8) {
  std::vector<std::string> arguments;
  while (data.remaining_bytes() > 0 && arguments.size() < limit) {
    arguments.push_back(data.ConsumeRandomLengthString(64));
  }
  return arguments;
}

#define SQ_FUZZ_CHECK(condition)                                                  \
  do {                                                                            \
    if (!(condition)) {                                                           \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                               \
    }                                                                             \
  } while (false)

}  // namespace sq::fuzz
