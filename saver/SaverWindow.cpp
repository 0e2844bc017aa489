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
    options_ = LoadOptions(*store);
  }
  if (overrideOptions_) overrideOptions_(options_);
  host_.SetBounds(0, 0, host_.ScreenWidth(), host_.ScreenHeight());
  ResizeBackBuffer();
  MakeDepthColors(scene_, options_.BackColor, options_.LineColor);
  host_.Text().SetFont(options_.TextFont, options_.LineColor);
  const Surface surface = host_.Presenter().Pixels();
  scene_.viewScale = ViewScaleFor(surface.width);
  if (isPreview_) {
    host_.BecomePreviewChild();
  } else {
    host_.SetScreenSaverRunning(true);
    host_.HideCursor();
  }
  frameShown_ = false;
  SeedStars(scene_, options_, host_);
  StartTicker(scene_, options_, host_.Text(), host_, surface.height);
}

void SaverWindow::ResizeForPreview() {
  ResizeBackBuffer();
  const Surface surface = host_.Presenter().Pixels();
  scene_.viewScale = ViewScaleFor(surface.width);
  host_.Text().SetFontSize(PreviewFontSize(surface.width, options_.TextFont.Size, host_.ScreenWidth()));
  RefitTicker(scene_, options_, host_.Text(), surface.height);
}

void SaverWindow::ResizeBackBuffer() {
  FramePresenter& presenter = host_.Presenter();
  presenter.Resize(host_.ClientWidth(), host_.ClientHeight());
  const Surface surface = presenter.Pixels();
  drawn_.Resize(surface.width, surface.height);
  lastDrawn_.Resize(surface.width, surface.height);
  changed_.Resize(surface.width, surface.height);
  cover_.Resize(surface.height);
  // A new buffer holds nothing yet: the first frame clears and shows all of it.
  lastDrawn_.MarkAll();
}

void SaverWindow::KeyPressed() {
  if (!isPreview_) Close();
}

void SaverWindow::Clicked() {
  if (!isPreview_) Close();
}

void SaverWindow::Deactivated() {
  if (!isPreview_) Close();
}

void SaverWindow::PointerMoved(std::int32_t x, std::int32_t y) {
  if (isPreview_) return;
  if ((x != lastCursor_.x || y != lastCursor_.y) && frameShown_) Close();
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
}

bool SaverWindow::CanClose() {
  if (isPreview_ || host_.MayClose()) return true;
  // Refused: a mouse move may ask again only once the next frame has sampled the pointer.
  frameShown_ = false;
  return false;
}

void SaverWindow::ReleaseBackBuffer() {
  if (!isPreview_) host_.Presenter().Release();
}

void SaverWindow::Destroy() {
  // Only the full-screen window told the system that a saver runs.
  if (!isPreview_) host_.SetScreenSaverRunning(false);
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

  FramePresenter& presenter = host_.Presenter();
  Surface surface = presenter.BeginFrame();
  if (surface.pixels == nullptr) return;
  UpdateCamera(scene_, options_, host_);
  // The characters are placed before the erase, so that it leaves alone what their
  // sprites will paint over.
  const CharacterPass characters = PlanCharacters(scene_, options_, host_, surface.width, surface.height);
  cover_.Clear();
  CoverCharacters(characters, *mirel_, *tovi_, surface.width, surface.height, cover_.Spans());
  cover_.Index();
  ClearLastDrawn(surface);
  DrawStars(scene_, options_, host_, surface, drawn_);
  DrawCharacters(characters, *mirel_, *tovi_, surface, drawn_, &keptRows_);
  if (options_.MessageShow) DrawTicker(scene_, host_.Text(), host_, surface, options_.TextSpeed, drawn_);
  if (options_.ShowFPS) DrawReadout(fps_, host_.Text(), surface, drawn_);

  changed_.Build(lastDrawn_, drawn_);
  presenter.Show(changed_);
  std::swap(lastDrawn_, drawn_);
  drawn_.Clear();
  frameShown_ = true;
}

void SaverWindow::ClearLastDrawn(Surface& surface) {
  // Everything else already holds the background: only last frame's drawing goes.
  lastDrawn_.Erase(surface, PixelFromColor(options_.BackColor), &cover_);
}

}  // namespace sq
