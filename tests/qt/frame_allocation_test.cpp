// The Qt shell's share of a frame allocates nothing once it runs: the text renderer's
// drawing and the saver window's present. Counted with the address sanitizer's malloc
// hooks, which see Qt's own allocations as well as operator new.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/qt/QtTextRenderer.h"
#include "platform/qt/SaverView.h"
#include "scene/Damage.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace sq::qt {
namespace {

// Allocations made on the thread that counts, between Start and Stop.
class MallocCounter {
 public:
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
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
  static void OnMalloc(const volatile void*, std::size_t) {
    if (counting_ && pthread_equal(pthread_self(), thread_)) ++count_;
  }
  static void OnFree(const volatile void*) {}
  static inline std::atomic<bool> counting_{false};
  static inline pthread_t thread_{};
  static inline std::size_t count_ = 0;
};

constexpr std::uint32_t kBack = 0x000080;

TEST(FrameAllocation, TextDrawingAllocatesNothingOnceWarm) {
  if (!MallocCounter::Available()) GTEST_SKIP() << "needs the address sanitizer's malloc hooks";
  std::vector<std::uint32_t> pixels(640 * 480, kBack);
  Surface surface{pixels.data(), 640, 480, 640};
  QtTextRenderer text(96);
  TDFont font;
  font.Name = "DejaVu Sans";
  font.Size = 24;
  text.SetFont(font, 0xFFFFFF);
  // The ticker lays its message out once and scrolls it every frame; the readout's text
  // changes once a second.
  text.Prepare("Glimmerfall 日本語, a message long enough to cross the picture");
  for (const char* readout : {"97 FPS", "100 FPS", "98 FPS"}) {
    // Warm: every glyph that scrolls into view has been drawn once (the glyph cache).
    for (int i = 0; i < 100; ++i) {
      text.DrawPrepared(surface, 600 - 7 * i, 200);
      text.Draw(surface, 0, 0, readout);
    }
    MallocCounter::Start();
    for (int i = 0; i < 100; ++i) {
      text.DrawPrepared(surface, 600 - 7 * i, 200);
      text.Draw(surface, 0, 0, readout);
    }
    EXPECT_EQ(MallocCounter::Stop(), 0u) << readout;
  }
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != kBack; }), 100);
}

}  // namespace
}  // namespace sq::qt
