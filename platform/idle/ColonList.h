// Lists whose items are separated by ':' ($PATH, $XDG_CURRENT_DESKTOP, logind's
// inhibited operations): empty items are skipped.
#pragma once

#include <string_view>

namespace sq::idle {

// Whether `matches` holds for one of the list's items.
template <typename Predicate>
bool AnyColonItem(std::string_view list, Predicate matches) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view item = list.substr(0, colon);
    if (!item.empty() && matches(item)) return true;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace sq::idle
