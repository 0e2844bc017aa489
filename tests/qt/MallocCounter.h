// Counts the heap blocks allocated on one thread between Start and Stop, with the
// address sanitizer's malloc hooks, which see Qt's and libxcb's allocations as well as
// operator new. Unavailable (Available() false) in a build without the sanitizer.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace sq::qt {

// Allocations made on the thread that counts, between Start and Stop.
class MallocCounter {
 public:
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    return installed;
#else
    return false;
#endif
  }
  static void Start() {
    count_ = 0;
    thread_ = pthread_self();
    counting_ = true;
  }
  static std::size_t Stop() {
    counting_ = false;
    return count_;
  }

 private:
  static void CountMalloc(const volatile void*, std::size_t) {
    if (counting_ && pthread_equal(pthread_self(), thread_)) ++count_;
  }
  static void IgnoreFree(const volatile void*) {}
  static inline std::atomic<bool> counting_{false};
  static inline pthread_t thread_{};
  static inline std::size_t count_ = 0;
};

}  // namespace sq::qt
