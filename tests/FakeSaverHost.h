// A saver host in memory: an owned back buffer, a fixed clock, a scripted pointer and
// answer to the close question, a monospace fake text renderer, and a log of what the
// saver asked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "saver/SaverHost.h"
#include "settings/ValueStore.h"

namespace sq::testing {

// A store holding nothing: every setting reads as its default.
class EmptyStore final : public ValueStore {
 public:
  ReadStatus Read(std::string_view, std::string_view, StoredValue&) override { return ReadStatus::Missing; }
  bool CreateSection(std::string_view) override { return false; }
  bool OpenSection(std::string_view) override { return false; }
  bool WriteString(std::string_view, std::string_view, std::string_view) override { return false; }
};

// Every character is 8x16; Draw fills the text's cell with the colour.
class BlockText final : public TextRenderer {
 public:
  void SetFont(const TDFont& font, std::uint32_t color) override {
    size = font.Size;
    pixel = PixelFromColor(color);
  }
  void SetFontSize(std::int32_t points) override { size = points; }
  TextExtent Measure(std::string_view text) override {
    measuredBytes += text.size();
    return {static_cast<std::int32_t>(text.size()) * charWidth, cellHeight};
  }
  PixelRect Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) override {
    ++draws;
    const PixelRect r{x, y, x + static_cast<std::int32_t>(text.size()) * charWidth, y + cellHeight};
    for (std::int32_t py = std::max(r.top, 0); py < std::min(r.bottom, surface.height); ++py)
      for (std::int32_t px = std::max(r.left, 0); px < std::min(r.right, surface.width); ++px) surface.Row(py)[px] = pixel;
    return r;
  }

  std::int32_t size = 0;
  std::int32_t charWidth = 8;
  std::int32_t cellHeight = 16;
  std::uint32_t pixel = 0;
  int draws = 0;
  std::size_t measuredBytes = 0;  // by Measure and Prepare, not by drawing
};

// The host and its presenter in one: an owned surface, and a "screen" that takes
// exactly the rectangles shown, as a shell that copies them would.
class FakeSaverHost final : public SaverHost, public FramePresenter {
 public:
  // Clock
  std::uint32_t TickCount() override { return tick; }
  std::int32_t LocalSecond() override { return second; }
  std::uint32_t MillisecondsSinceMidnight() override { return midnightMs; }

  std::unique_ptr<ValueStore> OpenStore() override {
    return makeStore ? makeStore() : std::make_unique<EmptyStore>();
  }

  std::int32_t ScreenWidth() override { return screenWidth; }
  std::int32_t ScreenHeight() override { return screenHeight; }
  void SetBounds(std::int32_t, std::int32_t, std::int32_t w, std::int32_t h) override {
    Log("SetBounds");
    if (!isChild) {
      clientWidth = w;
      clientHeight = h;
    }
  }
  std::int32_t ClientWidth() override { return clientWidth; }
  std::int32_t ClientHeight() override { return clientHeight; }
  Point CursorPos() override { return cursor; }
  void HideCursor() override { Log("HideCursor"); }
  void BecomePreviewChild() override {
    Log("BecomePreviewChild");
    isChild = true;
    clientWidth = hostWidth;
    clientHeight = hostHeight;
  }

  FramePresenter& Presenter() override { return *this; }
  void Resize(std::int32_t w, std::int32_t h) override {
    Log("Resize " + std::to_string(w) + "x" + std::to_string(h));
    pixels.assign(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
    surface = Surface{pixels.data(), w, h, w};
  }
  Surface Pixels() override { return surface; }
  Surface BeginFrame() override { return surface; }
  void Show(const ChangedRects& changed) override {
    ++presents;
    if (duringFrame) duringFrame();
    if (screen.size() != pixels.size()) screen.assign(pixels.size(), 0x12345678);
    for (const PixelRect& r : changed.Rects()) {
      for (std::int32_t y = r.top; y < r.bottom; ++y)
        std::copy(surface.Row(y) + r.left, surface.Row(y) + r.right,
                  screen.begin() + static_cast<std::ptrdiff_t>(y) * surface.width + r.left);
    }
  }
  void ShowAll() override { screen = pixels; }
  void Release() override {
    Log("Release");
    pixels.clear();
    surface = Surface{};
  }

  TextRenderer& Text() override { return text; }

  void SetScreenSaverRunning(bool running) override {
    Log(running ? "Running 1" : "Running 0");
    saverRunning = running;
  }
  bool MayClose() override {
    Log("MayClose");
    if (duringCloseQuestion) duringCloseQuestion();
    return mayClose;
  }

  void Log(std::string entry) { log.push_back(std::move(entry)); }
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const { return surface.Row(y)[x]; }

  std::uint32_t tick = 1000;
  std::int32_t second = 0;
  std::uint32_t midnightMs = 12345;
  std::int32_t screenWidth = 320, screenHeight = 200;
  std::int32_t clientWidth = 0, clientHeight = 0;
  std::int32_t hostWidth = 152, hostHeight = 112;
  bool isChild = false;
  Point cursor{5, 5};
  bool mayClose = true;
  bool saverRunning = false;
  int presents = 0;
  std::function<std::unique_ptr<ValueStore>()> makeStore;
  std::function<void()> duringCloseQuestion;  // input that arrives while the host answers
  std::function<void()> duringFrame;          // at each Show, before the copy

  std::vector<std::uint32_t> pixels, screen;
  Surface surface;
  BlockText text;
  std::vector<std::string> log;
};

}  // namespace sq::testing
