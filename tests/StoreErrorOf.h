// The message of the StoreError that a piece of code raises, for tests of the store.
#pragma once

#include <optional>
#include <string>

#include "settings/SettingsStore.h"

namespace sq {

// The message a StoreError carries, or "no error".
template <typename F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const StoreError& e) {
    return e.what();
  }
  return "no error";
}

// The Japanese message of a returned StoreError, or "no error".
inline std::string MessageOf(const std::optional<StoreError>& error) { return error ? error->what() : "no error"; }

}  // namespace sq
