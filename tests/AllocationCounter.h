// How many times the test program has allocated from the heap, so a test can show
// that a piece of code allocates nothing.
#pragma once

#include <cstddef>

namespace sq::testing {
std::size_t AllocationCount();
}
