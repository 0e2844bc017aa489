// Replaces every plain form of operator new and delete with a counting pair over
// malloc and free, so that all of them agree (the sanitizers check that they do). The
// sanitizers' own operator new aborts on exhaustion instead of throwing: the ceiling
// here makes a real std::bad_alloc.
#include "tests/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::size_t> g_allocations{0};
constexpr std::size_t kNoCeiling = static_cast<std::size_t>(-1);
std::atomic<std::size_t> g_ceiling{kNoCeiling};

void* Allocate(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size > g_ceiling.load(std::memory_order_relaxed)) return nullptr;
  return std::malloc(size ? size : 1);
}
}  // namespace

std::size_t sq::testing::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

sq::testing::AllocationCeiling::AllocationCeiling(std::size_t bytes) { g_ceiling.store(bytes); }
sq::testing::AllocationCeiling::~AllocationCeiling() { g_ceiling.store(kNoCeiling); }

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
