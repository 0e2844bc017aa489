// The cost of one frame of the core (clear what the last frame drew, camera, stars,
// characters, text, and the copy of what changed to a second buffer standing in for
// the screen) against the floor of clearing the whole back buffer and copying it once,
// measured in the same run. The ratio counter is frame time over floor time. The scene's
// clock moves by `step_ms` a frame: 10 at 100 frames a second, 17 at a display's 60,
// where each frame carries more motion and so more to erase and show.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "saver/SaverWindow.h"
#include "settings/MemoryStore.h"
#include "tests/FakeSaverHost.h"

namespace {

// Processor time of this thread: a loaded machine stretches wall time, not this.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum Layers : int { kStars = 0, kCharacters = 1, kText = 2 };

double FloorSeconds(std::int32_t width, std::int32_t height) {
  std::vector<std::uint32_t> back(static_cast<std::size_t>(width) * height), screen(back.size());
  constexpr int kReps = 20;
  const double start = ThreadSeconds();
  for (int i = 0; i < kReps; ++i) {
    std::fill(back.begin(), back.end(), 0x000080u + static_cast<std::uint32_t>(i & 1));
    std::copy(back.begin(), back.end(), screen.begin());
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  return (ThreadSeconds() - start) / kReps;
}

void BM_Frame(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(0));
  const auto height = static_cast<std::int32_t>(state.range(1));
  const auto layers = static_cast<int>(state.range(2));
  const auto stepMs = static_cast<std::uint32_t>(state.range(3));

  sq::testing::FakeSaverHost host;
  host.screenWidth = width;
  host.screenHeight = height;
  host.makeStore = [] { return std::make_unique<sq::MemoryStore>(); };
  sq::SaverWindow window(host, false, [layers](sq::TSQOption& options) {
    options.NumStars = 2000;  // 2001 stars
    options.FlyingChars = layers >= kCharacters ? 2 : 3;
    options.MirelRadius = 0;  // both characters at their largest
    options.MessageShow = layers >= kText;
    options.ShowFPS = layers >= kText;
  });
  window.Create();
  for (int i = 0; i < 100; ++i) {  // past the first frames, into the steady stream
    host.tick += stepMs;
    window.DrawFrame();
  }

  std::int64_t frames = 0;
  const double start = ThreadSeconds();
  for (auto _ : state) {
    host.tick += stepMs;
    host.second = static_cast<std::int32_t>((host.tick / 1000) % 60);
    window.DrawFrame();
    ++frames;
  }
  const double frameSeconds = (ThreadSeconds() - start) / static_cast<double>(frames);
  const double floorSeconds = FloorSeconds(width, height);
  state.counters["floor_ms"] = floorSeconds * 1e3;
  state.counters["frame_ms"] = frameSeconds * 1e3;
  state.counters["ratio"] = frameSeconds / floorSeconds;
}

// A frame at the default settings (1001 stars, both characters) at 60 frames a second,
// back to back or after the thread slept a display's interval, as the saver's frames
// come. On the 2-core virtual machines measured, the same work costs about twice the
// processor time after a sleep (its caches, TLB and branch history went to others
// meanwhile): the in-situ figures of bench/saver_vs_scooter.sh are of that kind.
void BM_FrameAfterSleep(benchmark::State& state) {
  const auto sleep = std::chrono::milliseconds(state.range(0));
  sq::testing::FakeSaverHost host;
  host.screenWidth = 1920;
  host.screenHeight = 1080;
  host.makeStore = [] { return std::make_unique<sq::MemoryStore>(); };
  sq::SaverWindow window(host, false);
  window.Create();
  for (int i = 0; i < 100; ++i) {
    host.tick += 17;
    window.DrawFrame();
  }
  double seconds = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (sleep.count() > 0) std::this_thread::sleep_for(sleep);
    host.tick += 17;
    const double start = ThreadSeconds();
    window.DrawFrame();
    seconds += ThreadSeconds() - start;
    ++frames;
  }
  state.counters["frame_ms"] = seconds / static_cast<double>(frames) * 1e3;
}

}  // namespace

BENCHMARK(BM_FrameAfterSleep)->ArgName("sleep_ms")->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "layers", "step_ms"})
    ->Args({1920, 1080, kStars, 10})
    ->Args({1920, 1080, kCharacters, 10})
    ->Args({1920, 1080, kText, 10})
    ->Args({1920, 1080, kStars, 17})
    ->Args({1920, 1080, kCharacters, 17})
    ->Args({1920, 1080, kText, 17})
    ->Args({3840, 2160, kStars, 10})
    ->Args({3840, 2160, kCharacters, 10})
    ->Args({3840, 2160, kText, 10})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
