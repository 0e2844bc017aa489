// The saver window's handlers: creation, preview fit, input, close and the frame.
#include "saver/SaverWindow.h"

#include <utility>

#include "assets/SpriteSheets.h"
#include "scene/Camera.h"
#include "scene/Characters.h"
#include "scene/Starfield.h"
#include "scene/Ticker.h"
#include "settings/SettingsStore.h"

namespace sq {

void SaverWindow::Create() {
  // The sprite sheets come with the window, before anything else runs.
  mirel_ = &MirelSprites();
  tovi_ = &ToviSprites();
  scene_.random.Seed(host_.MillisecondsSinceMidnight());
  {
    const auto store = host_.OpenStore();
    Option = LoadOptions(*store);
  }
  if (overrideOptions_) overrideOptions_(Option);
  host_.SetBounds(0, 0, host_.ScreenWidth(), host_.ScreenHeight());
  ResizeBackBuffer();
  MakeDepthColors(scene_, Option.BackColor, Option.LineColor);
  host_.Text().SetFont(Option.TextFont, Option.LineColor);
  scene_.ViewScale = ViewScaleFor(host_.BackBuffer().width);
  if (IsPreview) {
    host_.BecomePreviewChild();
  } else {
    host_.SetScreenSaverRunning(true);
    host_.HideCursor();
  }
  frameShown_ = false;
  SeedStars(scene_, Option, host_);
  StartTicker(scene_, Option, host_.Text(), host_, host_.BackBuffer().height);
}

void SaverWindow::ResizeForPreview() {
  ResizeBackBuffer();
  const Surface surface = host_.BackBuffer();
  scene_.ViewScale = ViewScaleFor(surface.width);
  host_.Text().SetFontSize(PreviewFontSize(surface.width, Option.TextFont.Size, host_.ScreenWidth()));
  RefitTicker(scene_, Option, host_.Text(), surface.height);
}

void SaverWindow::ResizeBackBuffer() {
  host_.CreateBackBuffer(host_.ClientWidth(), host_.ClientHeight());
  const Surface surface = host_.BackBuffer();
  drawn_.Resize(surface.width, surface.height);
  lastDrawn_.Resize(surface.width, surface.height);
  changed_.Resize(surface.width, surface.height);
  // A new buffer holds nothing yet: the first frame clears and shows all of it.
  lastDrawn_.MarkAll();
}

void SaverWindow::KeyPressed() {
  if (!IsPreview) Close();
}

void SaverWindow::Clicked() {
  if (!IsPreview) Close();
}

void SaverWindow::Deactivated() {
  if (!IsPreview) Close();
}

void SaverWindow::PointerMoved(std::int32_t x, std::int32_t y) {
  if (IsPreview) return;
  if ((x != lastCursor_.X || y != lastCursor_.Y) && frameShown_) Close();
}

void SaverWindow::Close() {
  // The host's answer may pump messages: input meanwhile must not ask again.
  if (closed_ || asking_) return;
  asking_ = true;
  const bool canClose = CanClose();
  asking_ = false;
  if (!canClose) return;
  ReleaseBackBuffer();
  closed_ = true;
  host_.QuitLoop();
}

bool SaverWindow::CanClose() {
  if (IsPreview || host_.MayClose()) return true;
  // Refused: a mouse move may ask again only once the next frame has sampled the pointer.
  frameShown_ = false;
  return false;
}

void SaverWindow::ReleaseBackBuffer() {
  if (!IsPreview) host_.FreeBackBuffer();
}

void SaverWindow::Destroy() {
  // Only the full-screen window told the system that a saver runs.
  if (!IsPreview) host_.SetScreenSaverRunning(false);
}

void SaverWindow::DrawFrame() {
  if (closed_) return;
  lastCursor_ = host_.CursorPos();

  ++frameCount_;
  const std::int32_t second = host_.LocalSecond();
  if (second != lastSecond_) {
    lastSecond_ = second;
    fps_ = frameCount_;
    frameCount_ = 0;
  }

  Surface surface = host_.BackBuffer();
  if (surface.pixels == nullptr) return;
  ClearLastDrawn(surface);
  UpdateCamera(scene_, Option, host_);
  DrawStars(scene_, Option, host_, surface, drawn_);
  DrawCharacters(scene_, Option, host_, *mirel_, *tovi_, surface, drawn_);
  if (Option.MessageShow) DrawTicker(scene_, host_.Text(), host_, surface, Option.TextSpeed, drawn_);
  if (Option.ShowFPS) DrawReadout(fps_, host_.Text(), surface, drawn_);

  changed_.Build(lastDrawn_, drawn_);
  host_.Present(surface, changed_);
  std::swap(lastDrawn_, drawn_);
  drawn_.Clear();
  frameShown_ = true;
}

void SaverWindow::ClearLastDrawn(Surface& surface) {
  // Everything else already holds the background: only last frame's drawing goes.
  lastDrawn_.Erase(surface, PixelFromColor(Option.BackColor));
}

}  // namespace sq
