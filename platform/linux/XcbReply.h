// libxcb's replies, events and errors as blocks that free themselves.
#pragma once

#include <cstdlib>
#include <memory>

namespace sq::linux {

struct XcbFree {
  void operator()(void* p) const { std::free(p); }
};

// A block libxcb returned for the caller to free.
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

}  // namespace sq::linux
