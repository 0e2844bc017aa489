// The saver window's logic, apart from any platform: the creation step, the preview
// fit, the input rules, the close query with its password check, and the frame.
// The platform shell owns a SaverWindow, forwards its window's events to the handlers
// below and calls DXTimer1Timer from its frame tick.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "saver/SaverHost.h"
#include "scene/Damage.h"
#include "scene/Scene.h"
#include "settings/Options.h"

namespace sq {

struct SpriteSet;

class SaverWindow {
 public:
  // Changes the settings of this run once they are loaded (the command line's options).
  using OptionsOverride = std::function<void(TSQOption&)>;

  SaverWindow(SaverHost& host, bool isPreview, OptionsOverride overrideOptions = {})
      : IsPreview(isPreview), host_(host), overrideOptions_(std::move(overrideOptions)) {}

  // Creation; throws StoreError when the settings cannot be read (the shell reports
  // it and the window never runs).
  void FormCreate();
  void ResizeForPreview();

  // Input (full screen only; a preview ignores all of it).
  void FormKeyDown();
  void FormClick();
  void FormDeactivate();
  void FormMouseMove(std::int32_t x, std::int32_t y);

  // Asks to close: the close query, then the close and the end of the message loop.
  void Close();
  // The close query alone (also for the system's log-off question): true lets it close.
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();

  // One frame.
  void DXTimer1Timer();

  bool Closed() const { return closed_; }
  const TSQOption& Options() const { return Option; }
  const Scene& SceneState() const { return scene_; }

  const bool IsPreview;
  bool FrameShown = false;
  Point LastCursor;
  std::int32_t FrameCount = 0;
  std::int32_t LastSecond = 0;
  std::int32_t FPS = 0;

 private:
  void ResizeBackBuffer();
  void ClearLastDrawn(Surface& surface);

  SaverHost& host_;
  OptionsOverride overrideOptions_;
  const SpriteSet* mirel_ = nullptr;
  const SpriteSet* tovi_ = nullptr;
  TSQOption Option;
  Scene scene_;
  DrawnShapes drawn_;      // what this frame draws
  DrawnShapes lastDrawn_;  // what the previous frame drew
  ChangedRects changed_;   // both, as the rectangles Present must show
  bool closed_ = false;
  bool asking_ = false;  // inside the close query
};

}  // namespace sq
