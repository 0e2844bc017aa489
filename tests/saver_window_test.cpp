// The saver window's rules: creation order, input, the close query and the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "saver/SaverWindow.h"
#include "scene/Camera.h"
#include "settings/MemoryStore.h"
#include "tests/AllocationCounter.h"
#include "tests/FakeSaverHost.h"

namespace sq {
namespace {

using testing::FakeSaverHost;

struct SaverWindowTest : ::testing::Test {
  FakeSaverHost host;

  std::unique_ptr<SaverWindow> Create(bool preview) {
    auto window = std::make_unique<SaverWindow>(host, preview);
    window->Create();
    if (preview) window->ResizeForPreview();
    host.log.clear();
    return window;
  }
  // Closing frees the back buffer once.
  bool Released() const { return std::count(host.log.begin(), host.log.end(), "Release") == 1; }
};

TEST_F(SaverWindowTest, FullScreenCreationTellsTheSystemAndHidesThePointer) {
  SaverWindow window(host, false);
  window.Create();
  const std::vector<std::string> expected{"SetBounds", "Resize 320x200", "Running 1", "HideCursor"};
  EXPECT_EQ(host.log, expected);
  EXPECT_FALSE(window.FrameShown());
  EXPECT_EQ(window.SceneState().viewScale, ViewScaleFor(320));
  EXPECT_EQ(window.Options().BackColor, 0x800000u);  // defaults from an empty store
}

TEST_F(SaverWindowTest, PreviewTakesTheHostsClientSizeAndTellsNothing) {
  SaverWindow window(host, true);
  window.Create();
  window.ResizeForPreview();
  const std::vector<std::string> expected{"SetBounds", "Resize 320x200", "BecomePreviewChild", "Resize 152x112"};
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(window.SceneState().viewScale, ViewScaleFor(152));
  EXPECT_EQ(host.text.size, 11);  // RoundToInt32(152 * 24 / 320) = RoundToInt32(11.4)
  window.ReleaseBackBuffer();
  window.Destroy();
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Release"), 0);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "Running 0"), 0);
}

TEST_F(SaverWindowTest, InputEndsTheFullScreenSaverOnlyAndNeverThePreview) {
  using Handler = void (*)(SaverWindow&);
  const Handler handlers[] = {
      [](SaverWindow& w) { w.KeyPressed(); },
      [](SaverWindow& w) { w.Clicked(); },
      [](SaverWindow& w) { w.Deactivated(); },
      [](SaverWindow& w) { w.PointerMoved(w.LastCursor().x + 1, w.LastCursor().y); },
  };
  for (bool preview : {false, true}) {
    for (Handler handler : handlers) {
      auto window = Create(preview);
      window->DrawFrame();
      handler(*window);
      EXPECT_EQ(Released(), !preview);
      EXPECT_EQ(window->Closed(), !preview);
    }
  }
}

TEST_F(SaverWindowTest, MouseMovesCountOnlyAwayFromTheSampleAfterAFrame) {
  auto window = Create(false);
  window->PointerMoved(100, 100);  // before the first frame
  EXPECT_FALSE(window->Closed());
  host.cursor = {40, 30};
  window->DrawFrame();
  EXPECT_EQ(window->LastCursor().x, 40);
  window->PointerMoved(40, 30);  // the resting pointer's own message
  EXPECT_FALSE(window->Closed());
  window->PointerMoved(40, 31);
  EXPECT_TRUE(window->Closed());
}

TEST_F(SaverWindowTest, ClosingFreesTheBufferAndDestructionClearsTheFlag) {
  auto window = Create(false);
  window->DrawFrame();
  window->KeyPressed();
  const std::vector<std::string> expected{"MayClose", "Release"};
  EXPECT_EQ(host.log, expected);
  window->DrawFrame();  // a late tick draws nothing into the freed buffer
  EXPECT_EQ(host.presents, 1);
  window->Destroy();
  EXPECT_FALSE(host.saverRunning);
}

// The host answers whether the full-screen saver may close (Windows outside the NT
// family checks a password there); a preview closes without asking.
TEST_F(SaverWindowTest, CloseQueryAsksTheHostOnlyForTheFullScreenSaver) {
  struct Case {
    bool preview;
    bool hostAllows;
    bool closes;
    std::vector<std::string> asked;
  } cases[] = {
      {false, true, true, {"MayClose"}},
      {false, false, false, {"MayClose"}},
      {true, false, true, {}},
      {true, true, true, {}},
  };
  for (const Case& c : cases) {
    host.mayClose = c.hostAllows;
    auto window = Create(c.preview);
    window->DrawFrame();
    host.log.clear();
    EXPECT_EQ(window->CanClose(), c.closes);
    EXPECT_EQ(host.log, c.asked);
    EXPECT_EQ(window->FrameShown(), c.closes);
  }
}

TEST_F(SaverWindowTest, AfterARefusedCloseOnlyTheNextFrameReArmsTheMouse) {
  host.mayClose = false;
  auto window = Create(false);
  window->DrawFrame();
  window->Clicked();
  EXPECT_FALSE(window->Closed());
  EXPECT_FALSE(Released());
  host.log.clear();
  window->PointerMoved(999, 999);
  EXPECT_TRUE(host.log.empty());  // no new close query
  window->DrawFrame();
  host.mayClose = true;
  window->PointerMoved(999, 999);
  EXPECT_TRUE(window->Closed());
}

TEST_F(SaverWindowTest, InputWhileTheHostAnswersDoesNotAskAgain) {
  auto window = Create(false);
  window->DrawFrame();
  host.duringCloseQuestion = [&] {
    window->KeyPressed();
    window->Clicked();
  };
  window->KeyPressed();
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "MayClose"), 1);
  EXPECT_TRUE(Released());
  EXPECT_TRUE(window->Closed());
}

TEST_F(SaverWindowTest, FramesAreCountedByTheSecondsField) {
  auto window = Create(false);
  host.second = 7;
  window->DrawFrame();
  EXPECT_EQ(window->FPS(), 1);  // the first frame sees a new second
  for (int i = 0; i < 4; ++i) window->DrawFrame();
  EXPECT_EQ(window->FPS(), 1);
  host.second = 8;
  window->DrawFrame();
  EXPECT_EQ(window->FPS(), 5);  // the frame that sees the new second counts in the old
  window->DrawFrame();
  host.second = 8;  // a pause of whole minutes: the same seconds field
  window->DrawFrame();
  host.second = 9;
  window->DrawFrame();
  EXPECT_EQ(window->FPS(), 3);

  FakeSaverHost atZero;
  SaverWindow second(atZero, false);
  second.Create();
  second.DrawFrame();
  EXPECT_EQ(second.FPS(), 0);  // seconds field 0 equals the initial LastSecond
  EXPECT_EQ(second.FrameCount(), 1);
}

TEST_F(SaverWindowTest, FirstFrameClearsEverythingToTheBackgroundColor) {
  host.makeStore = [] {
    auto store = std::make_unique<MemoryStore>();
    store->Put("Config", "FlyingChars", "3");  // no characters
    return store;
  };
  auto window = Create(false);
  window->DrawFrame();
  // The default 1000 stars are all new in the first frame: nothing but background.
  EXPECT_TRUE(std::all_of(host.pixels.begin(), host.pixels.end(), [](std::uint32_t p) { return p == 0x000080u; }));
  EXPECT_EQ(host.screen, host.pixels);
  EXPECT_TRUE(window->FrameShown());
}

// A saver whose buffer is wiped to the background before every frame shows what a
// full clear gives; the saver that erases only what it drew and shows only what changed
// must show the same, frame after frame: streaks leaving and crossing each other, the
// characters crossing over and behind each other, the ticker and the readout over
// them, and a preview whose host changes size in the middle of the run.
TEST_F(SaverWindowTest, ErasingAndShowingOnlyWhatChangedMatchesAFullClear) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    bool preview;
    std::uint32_t tickStep;
  } cases[] = {
      {"defaults", {}, false, 37},
      {"every layer, characters crossing",
       {{"NumStars", "2000"}, {"MirelRadius", "60"}, {"MirelRotSpd", "40"}, {"Dissolve", "1"}, {"CameraShake", "1"},
        {"MessageShow", "1"}, {"ShowFPS", "1"}, {"TextSpeed", "200"}, {"MessageText", "Glimmerfall over the stars"}},
       false, 16},
      {"fast warp, fast turn", {{"WarpSpeed", "20"}, {"RotSpeed", "30"}, {"FlyingChars", "1"}}, false, 10},
      {"preview", {{"MessageShow", "1"}, {"ShowFPS", "1"}}, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto makeStore = [&c] {
      auto store = std::make_unique<MemoryStore>();
      for (const auto& [name, value] : c.settings) store->Put("Config", name, value);
      return store;
    };
    FakeSaverHost partialHost, full;
    for (FakeSaverHost* h : {&partialHost, &full}) {
      h->screenWidth = 400;
      h->screenHeight = 300;
      h->makeStore = makeStore;
    }
    SaverWindow partial(partialHost, c.preview), reference(full, c.preview);
    partial.Create();
    reference.Create();
    if (c.preview) {
      partial.ResizeForPreview();
      reference.ResizeForPreview();
    }
    bool drewSomething = false;
    for (int frame = 0; frame < 300; ++frame) {
      if (c.preview && frame == 150) {
        for (FakeSaverHost* h : {&partialHost, &full}) {
          h->clientWidth = 200;
          h->clientHeight = 150;
        }
        partial.ResizeForPreview();
        reference.ResizeForPreview();
      }
      partialHost.tick = full.tick = 1000 + c.tickStep * static_cast<std::uint32_t>(frame);
      partialHost.second = full.second = frame / 60;
      std::fill(full.pixels.begin(), full.pixels.end(), 0x000080u);
      partial.DrawFrame();
      reference.DrawFrame();
      ASSERT_EQ(partialHost.pixels, full.pixels) << "frame " << frame;
      ASSERT_EQ(partialHost.screen, partialHost.pixels) << "frame " << frame;
      drewSomething = drewSomething || std::any_of(full.pixels.begin(), full.pixels.end(),
                                                   [](std::uint32_t p) { return p != 0x000080u; });
    }
    EXPECT_TRUE(drewSomething);
  }
}

TEST_F(SaverWindowTest, AFrameAllocatesNothingWithEveryLayerOn) {
  host.makeStore = [] {
    auto store = std::make_unique<MemoryStore>();
    for (const char* name : {"MessageShow", "ShowFPS", "Dissolve", "CameraShake"}) store->Put("Config", name, "1");
    store->Put("Config", "NumStars", "2000");
    store->Put("Config", "MessageText", "Glimmerfall, a long enough message");
    return store;
  };
  auto window = Create(false);
  window->DrawFrame();
  const std::size_t before = testing::AllocationCount();
  for (int frame = 0; frame < 200; ++frame) {
    host.tick += 16;
    host.second = frame / 50;
    window->DrawFrame();
  }
  EXPECT_EQ(testing::AllocationCount(), before);
  EXPECT_GT(host.text.draws, 200);  // the ticker and the readout were drawn
}

// A hand-edited message of a megabyte: measured once for the font its frames draw it
// in, never per frame, and not before a frame needs it (the preview fit's new size
// comes before any frame).
TEST_F(SaverWindowTest, AMegabyteMessageIsMeasuredOncePerFont) {
  const std::string message(1 << 20, 'm');
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "full screen");
    FakeSaverHost saver;
    saver.makeStore = [&] {
      auto store = std::make_unique<MemoryStore>();
      store->Put("Config", "MessageShow", "1");
      store->Put("Config", "MessageText", message);
      return store;
    };
    SaverWindow window(saver, preview);
    window.Create();
    if (preview) window.ResizeForPreview();  // a new font size: laid out once more
    const std::uint32_t start = window.SceneState().messageStart;
    for (int frame = 0; frame < 100; ++frame) {
      saver.tick += 10;
      window.DrawFrame();
    }
    EXPECT_GE(saver.text.measuredBytes, message.size());
    EXPECT_LT(saver.text.measuredBytes, 2 * message.size());
    EXPECT_EQ(window.SceneState().messageStart, start);  // still in its first pass
  }
}

}  // namespace
}  // namespace sq
