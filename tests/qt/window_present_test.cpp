// The saver window shows what its presenter's surface holds. Frames change random
// rectangles of the surface and show what changed; before each frame the window's
// pixels, read back from the X server, must equal the surface's. Also after a resize and
// after an expose. Needs an X display: the build runs it on Xvfb with and without
// MIT-SHM, and tells it which presenter the window must choose
// (STARQUILL_EXPECT_SHARED_MEMORY). Frames through shared memory allocate nothing once
// they run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/qt/SaverView.h"
#include "platform/qt/Xcb.h"
#include "scene/Damage.h"
#include "tests/qt/MallocCounter.h"

namespace sq::qt {
namespace {

// The window's pixels as 0x00RRGGBB, through Qt's own connection (so after anything Qt
// has sent on it).
std::vector<std::uint32_t> ReadWindow(const QWindow& window, std::int32_t width, std::int32_t height) {
  xcb_connection_t* c = QtXcbConnection();
  const XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window.winId()), 0, 0,
                    static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
      nullptr));
  std::vector<std::uint32_t> pixels;
  if (!image) return pixels;
  const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
  const int count = xcb_get_image_data_length(image.get()) / 4;
  if (count != width * height) return pixels;  // not 32-bit pixels: reported as a mismatch
  for (int i = 0; i < count; ++i) pixels.push_back(data[i] & 0xFFFFFFu);
  return pixels;
}

// Empty when the window shows the buffer, else where it first differs.
std::string Mismatch(const QWindow& window, const Surface& buffer) {
  const std::vector<std::uint32_t> shown = ReadWindow(window, buffer.width, buffer.height);
  if (shown.size() != static_cast<std::size_t>(buffer.width) * buffer.height) return "no 32-bit image read back";
  int differing = 0;
  std::string first;
  for (std::int32_t y = 0; y < buffer.height; ++y)
    for (std::int32_t x = 0; x < buffer.width; ++x)
      if (shown[static_cast<std::size_t>(y) * buffer.width + x] != (buffer.Row(y)[x] & 0xFFFFFFu) && differing++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

class WindowPresent : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
  }

  // A window of this size and a buffer of the same, all shown once.
  void Open(std::int32_t width, std::int32_t height) {
    view.setGeometry(0, 0, width, height);
    if (!view.isVisible()) {
      view.setFlags(Qt::Window | Qt::FramelessWindowHint);
      view.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    view.Presenter().Resize(width, height);
    last.Resize(width, height);
    current.Resize(width, height);
    changed.Resize(width, height);
    last.Clear();
    current.MarkAll();
  }

  // One frame: random rectangles in random colours, and whatever Open marked.
  void Frame() {
    Surface s = view.Presenter().BeginFrame();
    ASSERT_NE(s.pixels, nullptr);
    if (current.All()) {
      for (std::int32_t y = 0; y < s.height; ++y) std::fill(s.Row(y), s.Row(y) + s.width, 0x000080u);
    } else {
      const int count = std::uniform_int_distribution<int>(0, 6)(generator);
      for (int i = 0; i < count; ++i) {
        std::uniform_int_distribution<std::int32_t> x(-20, s.width + 20), y(-20, s.height + 20), size(1, 60);
        PixelRect r{x(generator), y(generator), 0, 0};
        r.right = r.left + size(generator);
        r.bottom = r.top + size(generator);
        const std::uint32_t colour = generator() & 0xFFFFFFu;
        for (std::int32_t py = std::max(r.top, 0); py < std::min(r.bottom, s.height); ++py)
          for (std::int32_t px = std::max(r.left, 0); px < std::min(r.right, s.width); ++px) s.Row(py)[px] = colour;
        current.Mark(r);
      }
    }
    changed.Build(last, current);
    view.Presenter().Show(changed);
    std::swap(last, current);
    current.Clear();
  }

  // The window's pixels against the surface's, once the server has read the last frame.
  std::string Shown() {
    const Surface s = view.Presenter().BeginFrame();
    if (s.pixels == nullptr) return "no surface";
    std::string mismatch = Mismatch(view, s);
    view.Presenter().Show(nothingChanged);
    return mismatch;
  }

  SaverView view;
  DrawnShapes last, current;
  ChangedRects changed;
  const ChangedRects nothingChanged{};
  std::mt19937 generator{20261216};
};

TEST_F(WindowPresent, ShowsTheBufferAfterEveryFrame) {
  Open(320, 200);
  if (const char* expected = std::getenv("STARQUILL_EXPECT_SHARED_MEMORY")) {
    EXPECT_EQ(view.SharesMemoryWithServer(), std::string(expected) == "1");
  }
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    ASSERT_EQ(Shown(), "") << "after frame " << frame;
  }
  // A resized buffer (a preview whose host was resized) starts over with a whole frame.
  Open(256, 300);
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    ASSERT_EQ(Shown(), "") << "after frame " << frame << " of the resized buffer";
  }
}

TEST_F(WindowPresent, FramesThroughSharedMemoryAllocateNothing) {
  if (!MallocCounter::Available()) GTEST_SKIP() << "needs the address sanitizer's malloc hooks";
  Open(320, 200);
  if (!view.SharesMemoryWithServer()) GTEST_SKIP() << "the backing store's flush allocates";
  // Frames as the saver runs them, with the server idle in between.
  const auto frame = [this] {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  for (int i = 0; i < 10; ++i) frame();
  MallocCounter::Start();
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(MallocCounter::Stop(), 0u);
  EXPECT_EQ(Shown(), "");
}

TEST_F(WindowPresent, ShowsTheBufferAgainAfterAnExpose) {
  Open(320, 200);
  for (int frame = 0; frame < 5; ++frame) Frame();
  ASSERT_EQ(Shown(), "");
  // A white window over part of ours, taken away again: the server has lost what it
  // covered, and tells the window with an expose.
  xcb_connection_t* c = QtXcbConnection();
  const xcb_window_t cover = xcb_generate_id(c);
  const std::uint32_t values[] = {0xFFFFFFu, 1u};  // background pixel, override-redirect
  xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 40, 30,
                    150, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(c, cover);
  ASSERT_NE(Shown(), "") << "the white window does not cover ours";
  xcb_destroy_window(c, cover);
  xcb_flush(c);
  std::string mismatch = "not checked";
  for (int attempt = 0; attempt < 50 && !mismatch.empty(); ++attempt) {
    QTest::qWait(20);
    mismatch = Shown();
  }
  EXPECT_EQ(mismatch, "");
}

}  // namespace
}  // namespace sq::qt
