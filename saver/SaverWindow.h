// The saver window's logic, apart from any platform: the creation step, the preview
// fit, the input rules, the close query, and the frame. The platform shell owns a
// SaverWindow and forwards its window's events to the handlers below; the FrameLoop
// calls DrawFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "saver/SaverHost.h"
#include "scene/Characters.h"
#include "scene/Damage.h"
#include "scene/Scene.h"
#include "scene/SpriteCover.h"
#include "settings/Options.h"

namespace sq {

struct SpriteSet;

class SaverWindow {
 public:
  // Changes the settings of this run once they are loaded (the command line's options).
  using OptionsOverride = std::function<void(TSQOption&)>;

  SaverWindow(SaverHost& host, bool isPreview, OptionsOverride overrideOptions = {})
      : host_(host), overrideOptions_(std::move(overrideOptions)), isPreview_(isPreview) {}

  // Creation; throws StoreError when the settings cannot be read (the shell reports
  // it and the window never runs).
  void Create();
  void ResizeForPreview();

  // Input (full screen only; a preview ignores all of it).
  void KeyPressed();
  void Clicked();
  void Deactivated();
  void PointerMoved(std::int32_t x, std::int32_t y);

  // Asks to close: the close query, then the close (the FrameLoop then ends).
  void Close();
  // The close query alone (also for the system's log-off question): true lets it close.
  // A preview always may; the full-screen saver asks its host.
  bool CanClose();
  void ReleaseBackBuffer();
  void Destroy();

  // One frame.
  void DrawFrame();

  bool Closed() const { return closed_; }
  const TSQOption& Options() const { return options_; }
  const Scene& SceneState() const { return scene_; }

  // The input and readout state the frame keeps. FrameShown: a frame has sampled the
  // pointer and been shown since the creation (or since a refused close).
  bool FrameShown() const { return frameShown_; }
  Point LastCursor() const { return lastCursor_; }
  std::int32_t FrameCount() const { return frameCount_; }
  std::int32_t FPS() const { return fps_; }

 private:
  void ResizeBackBuffer();
  void ClearLastDrawn(Surface& surface);

  SaverHost& host_;
  OptionsOverride overrideOptions_;
  const SpriteSet* mirel_ = nullptr;
  const SpriteSet* tovi_ = nullptr;
  const bool isPreview_;
  TSQOption options_;
  Scene scene_;
  DrawnShapes drawn_;      // what this frame draws
  DrawnShapes lastDrawn_;  // what the previous frame drew
  ChangedRects changed_;   // both, as the rectangles the presenter must show
  SpriteCover cover_;      // what this frame's sprites paint whatever lies beneath
  KeptCharacterRows keptRows_;  // the sprites' rows as the last frame scaled them
  bool frameShown_ = false;
  Point lastCursor_;
  std::int32_t frameCount_ = 0;
  std::int32_t lastSecond_ = 0;
  std::int32_t fps_ = 0;
  bool closed_ = false;
  bool asking_ = false;  // inside the close query
};

}  // namespace sq
