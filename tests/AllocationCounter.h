// How many times the test program has allocated from the heap, so a test can show
// that a piece of code allocates nothing; and a ceiling on one allocation's size, so a
// test can run code out of memory.
#pragma once

#include <cstddef>

namespace sq::testing {
std::size_t AllocationCount();

// While one exists, operator new fails (std::bad_alloc) for any request above `bytes`.
class AllocationCeiling {
 public:
  explicit AllocationCeiling(std::size_t bytes);
  ~AllocationCeiling();
  AllocationCeiling(const AllocationCeiling&) = delete;
  AllocationCeiling& operator=(const AllocationCeiling&) = delete;
};
}
