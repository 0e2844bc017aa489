// The Wayland saver's outputs, surfaces, input and frames.
#include "platform/wayland/WaylandSaver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qtbase/QtTextRenderer.h"
#include "platform/qtbase/ScreenDpi.h"
#include "platform/linux/UiLanguage.h"
#include "platform/wayland/CoverSurface.h"
#include "platform/wayland/Globals.h"
#include "platform/wayland/OutputSurface.h"
#include "platform/wayland/PointerPlace.h"
#include "platform/wayland/ShmPresenter.h"
#include "platform/wayland/WaylandEventWait.h"
#include "platform/wayland/WaylandSaverHost.h"
#include "saver/FrameLoop.h"
#include "saver/InputRules.h"
#include "saver/SaverWindow.h"
#include "scene/Surface.h"
#include "settings/SettingsStore.h"

namespace sq::wayland {

namespace {

constexpr int kFailure = 1;

bool ToplevelsForced() {
  const char* value = std::getenv("STARQUILL_WAYLAND_TOPLEVEL");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

std::string DisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && *name != '\0' ? name : "wayland-0";
}

// The scene on one output: its surface, its frames, and the saver window's logic.
struct SceneOnOutput {
  SceneOnOutput(const Globals& globals, const Output& output, OutputSurface::Events events)
      : surface(globals, output, std::move(events)), presenter(globals.Shm(), surface) {}

  OutputSurface surface;
  ShmPresenter presenter;
  std::unique_ptr<WaylandSaverHost> host;
  std::unique_ptr<SaverWindow> window;
  PixelScale windowScale;  // what the window was made for
};

class Session {
 public:
  Session(wl_display* display, const std::vector<SettingChange>& changes) : display_(display), changes_(changes) {}
  int Run();

 private:
  enum class Ending { Closed, SceneGone, Resized, Lost };

  bool StartScene();
  bool StartWindow();
  void SceneConfigured();
  Ending RunFrames();
  void OutputReady(Output& output);
  void OutputRemoved(Output& output);
  void OutputChanged(Output& output);
  void CoverGone(std::uint32_t outputName);
  void SceneGone();
  bool Usable(const Output& output) const;
  void PointerEntered(wl_surface* surface, double x, double y);
  void PointerMoved(double x, double y);
  void LeftReleased();
  void CloseRequested();
  void ActivationChanged();
  Point PointerOnScene() const;
  int Fail(const std::string& message) const;

  wl_display* display_;
  const std::vector<SettingChange>& changes_;
  std::unique_ptr<Globals> globals_;
  std::unique_ptr<WaylandEventWait> wait_;
  std::unique_ptr<SceneOnOutput> scene_;
  std::vector<std::unique_ptr<CoverSurface>> covers_;
  // Outputs whose surface the compositor closed (sway closes them on an output it
  // disables, whose wl_output stays): none of ours goes there until it changes again.
  std::vector<std::uint32_t> closedOutputs_;
  std::optional<std::uint32_t> backPixel_;  // known once the settings are read
  bool terminated_ = false;
  bool storeFailed_ = false;
  bool sceneGone_ = false;
  bool sceneResized_ = false;  // the scene's surface wants another buffer size or scale
  PointerPlace pointer_;
  ClickDetector click_;
  ActivationWatch activation_;
  bool activationCheckDue_ = false;
};

int Session::Fail(const std::string& message) const {
  std::fprintf(stderr, "starquill: %s\n", message.c_str());
  return kFailure;
}

int Session::Run() {
  globals_ = std::make_unique<Globals>(display_, ToplevelsForced());
  if (globals_->Compositor() == nullptr || globals_->Shm() == nullptr)
    return Fail("the Wayland compositor '" + DisplayName() + "' offers no wl_compositor 4 or no wl_shm");
  if (globals_->LayerShell() == nullptr && globals_->WmBase() == nullptr)
    return Fail("the Wayland compositor '" + DisplayName() + "' offers neither the layer shell nor xdg-shell");

  wait_ = std::make_unique<WaylandEventWait>(display_, [this] {
    terminated_ = true;
    if (scene_ && scene_->window) scene_->window->Close();
  });
  globals_->WatchInput({.keyPressed =
                             [this] {
                               if (scene_ && scene_->window) scene_->window->KeyPressed();
                               wait_->Wake();
                             },
                         .leftPressed = [this] { click_.LeftPressed(); },
                         .leftReleased = [this] { LeftReleased(); },
                         .entered = [this](wl_surface* s, double x, double y) { PointerEntered(s, x, y); },
                         .moved = [this](double x, double y) { PointerMoved(x, y); },
                         .pointerLeft = [this] { click_.Cancel(); }});
  globals_->WatchOutputs({.ready = [this](Output& o) { OutputReady(o); },
                          .changed = [this](Output& o) { OutputChanged(o); },
                          .removed = [this](Output& o) { OutputRemoved(o); }});

  bool newSurface = true;
  for (;;) {
    if (!(newSurface ? StartScene() : StartWindow())) {
      if (wait_->Problem()) return Fail(*wait_->Problem());
      return terminated_ || storeFailed_ ? 0 : kFailure;
    }
    switch (RunFrames()) {
      case Ending::Closed:
        scene_->window->Destroy();
        return 0;
      case Ending::Lost:
        return Fail(*wait_->Problem());
      case Ending::SceneGone:
        newSurface = true;
        break;
      case Ending::Resized:
        newSurface = false;
        break;
    }
  }
}

// Puts the scene on the first output there is (waiting for one), once its surface has
// its size; false when SIGTERM came first, the settings cannot be read or the
// compositor was lost.
bool Session::StartScene() {
  for (;;) {
    if (scene_) {
      // Its output went or was closed: the scene starts again elsewhere.
      if (sceneGone_) closedOutputs_.push_back(scene_->surface.OutputName());
      scene_.reset();
    }
    sceneGone_ = false;
    const Output* first = nullptr;
    for (const auto& output : globals_->Outputs())
      if (Usable(*output)) {
        first = output.get();
        break;
      }
    if (first != nullptr) {
      std::erase_if(covers_, [first](const auto& c) { return c->Where().OutputName() == first->GlobalName(); });
      scene_ = std::make_unique<SceneOnOutput>(*globals_, *first,
                                       OutputSurface::Events{.configured = [this] { SceneConfigured(); },
                                                             .gone = [this] { SceneGone(); },
                                                             .closeRequested = [this] { CloseRequested(); },
                                                             .activationChanged = [this] { ActivationChanged(); }});
    }
    while (!terminated_ && !sceneGone_ && !(scene_ && scene_->surface.Configured()))
      if (!wait_->WaitUntil(EventWait::kNoDeadline)) return false;
    if (terminated_) return false;
    if (!sceneGone_) break;
  }
  return StartWindow();
}

// The saver window on the scene's surface, at its buffer size and scale: the first, or
// a new one once the surface wants another size or scale (a new scale is also a new
// text size). False when the settings cannot be read.
bool Session::StartWindow() {
  SceneOnOutput& scene = *scene_;
  sceneResized_ = false;
  scene.window.reset();
  scene.host.reset();
  const PixelSize size = scene.surface.BufferSize();
  scene.windowScale = scene.surface.Scale();
  // Text keeps its size on the monitor: a unit of the surface is what a pixel is at
  // scale 1, so the text is drawn at that many more dots per inch.
  const double dotsPerInch = qt::ScreenDotsPerInch() * scene.surface.Scale().PixelsPerUnit();
  scene.host = std::make_unique<WaylandSaverHost>(scene.presenter, size.width, size.height, dotsPerInch,
                                                   [this] { return PointerOnScene(); });
  scene.window = std::make_unique<SaverWindow>(*scene.host, false, SettingChangesOverride(changes_));
  try {
    scene.window->Create();
  } catch (const StoreError& error) {
    // As in the other shells, the user is told and the saver ends with 0; told on
    // stderr, since this client has no toolkit for an error box.
    std::fprintf(stderr, "starquill: %s\n", error.Message(linux::UiLanguage()).c_str());
    storeFailed_ = true;
    return false;
  }
  if (!backPixel_) {
    backPixel_ = PixelFromColor(scene.window->Options().BackColor);
    // Every other output there is gets its cover now; later ones as they come.
    for (const auto& output : globals_->Outputs())
      if (output->Known()) OutputReady(*output);
  }
  return true;
}

Session::Ending Session::RunFrames() {
  SaverWindow& window = *scene_->window;
  FrameLoop loop(*wait_, window);
  // No frame until the compositor asks for one; its asking wakes the loop.
  loop.PresenterReady(!scene_->presenter.AwaitingFrame());
  scene_->presenter.WatchReady([this, &loop](bool ready) {
    loop.PresenterReady(ready);
    if (ready) wait_->Wake();
  });
  loop.Run();
  scene_->presenter.WatchReady({});
  std::fputs(loop.Report().RequestedLine().c_str(), stderr);
  if (wait_->Problem()) return Ending::Lost;
  if (window.Closed()) return Ending::Closed;
  return sceneGone_ || !sceneResized_ ? Ending::SceneGone : Ending::Resized;
}

void Session::SceneConfigured() {
  wait_->Wake();
  if (!scene_ || !scene_->host) return;
  const PixelSize size = scene_->surface.BufferSize();
  if (size.width == scene_->host->ScreenWidth() && size.height == scene_->host->ScreenHeight() &&
      scene_->surface.Scale() == scene_->windowScale)
    return;
  // The frames end with this batch of events; Run() starts the window again.
  sceneResized_ = true;
  wait_->EndFrames();
}

void Session::OutputReady(Output& output) {
  // The scene may be waiting for a first output.
  wait_->Wake();
  // Covers come once the background colour is known; the scene's output has the scene.
  if (!backPixel_ || !Usable(output)) return;
  if (scene_ && scene_->surface.OutputName() == output.GlobalName()) return;
  for (const auto& cover : covers_)
    if (cover->Where().OutputName() == output.GlobalName()) return;
  const std::uint32_t name = output.GlobalName();
  covers_.push_back(std::make_unique<CoverSurface>(*globals_, output, *backPixel_, [this] { CloseRequested(); },
                                                   [this, name] { CoverGone(name); },
                                                   [this] { ActivationChanged(); }));
}

void Session::OutputChanged(Output& output) {
  if (scene_ && scene_->surface.OutputName() == output.GlobalName()) scene_->surface.SetOutputScale(output.Scale());
  for (const auto& cover : covers_)
    if (cover->Where().OutputName() == output.GlobalName()) cover->SetOutputScale(output.Scale());
  // A closed output that changes (enabled again) gets a surface again.
  if (std::erase(closedOutputs_, output.GlobalName()) > 0) OutputReady(output);
}

void Session::CoverGone(std::uint32_t outputName) {
  closedOutputs_.push_back(outputName);
  // Not inside the event of the cover's own surface.
  wait_->Defer([this, outputName] {
    std::erase_if(covers_, [outputName](const auto& c) { return c->Where().OutputName() == outputName; });
  });
}

bool Session::Usable(const Output& output) const {
  return output.Known() && std::find(closedOutputs_.begin(), closedOutputs_.end(), output.GlobalName()) ==
                               closedOutputs_.end();
}

void Session::OutputRemoved(Output& output) {
  std::erase(closedOutputs_, output.GlobalName());
  std::erase_if(covers_, [&output](const auto& c) { return c->Where().OutputName() == output.GlobalName(); });
  if (scene_ && scene_->surface.OutputName() == output.GlobalName()) SceneGone();
}

void Session::SceneGone() {
  sceneGone_ = true;
  wait_->Wake();
  // The frames end with the surface; StartScene's own wait sees the flag.
  if (scene_->window) wait_->EndFrames();
}

void Session::PointerEntered(wl_surface* surface, double x, double y) {
  const OutputSurface* over = nullptr;
  if (scene_ && scene_->surface.WlSurface() == surface) over = &scene_->surface;
  for (const auto& cover : covers_)
    if (cover->Where().WlSurface() == surface) over = &cover->Where();
  if (over == nullptr) return;
  pointer_.Entered({over->OriginX(), over->OriginY(), over->Width(), over->Height(), over->Scale().PixelsPerUnit()}, x,
                   y);
}

void Session::PointerMoved(double x, double y) {
  if (!pointer_.Moved(x, y) || !scene_ || !scene_->window) return;
  const Point p = PointerOnScene();
  scene_->window->PointerMoved(p.x, p.y);
  wait_->Wake();
}

void Session::LeftReleased() {
  // Inside the surface the pointer is over: the compositor keeps sending to the one
  // pressed on while the button is down.
  if (!click_.LeftReleased(pointer_.InsideSurface()) || !scene_ || !scene_->window) return;
  scene_->window->Clicked();
  wait_->Wake();
}

void Session::CloseRequested() {
  if (scene_ && scene_->window) scene_->window->Close();
  wait_->Wake();
}

void Session::ActivationChanged() {
  // Once the events at hand are handled: the activation moving from one of our
  // toplevels to another comes as two configure events.
  if (activationCheckDue_) return;
  activationCheckDue_ = true;
  wait_->Defer([this] {
    activationCheckDue_ = false;
    bool anyActive = scene_ && scene_->surface.Activated();
    for (const auto& cover : covers_) anyActive = anyActive || cover->Where().Activated();
    if (!activation_.Lost(anyActive) || !scene_ || !scene_->window) return;
    scene_->window->Deactivated();
    wait_->Wake();
  });
}

Point Session::PointerOnScene() const {
  if (!scene_) return {};
  // In the scene's own pixels, as the X11 saver reads the pointer.
  return pointer_.RelativeTo(scene_->surface.OriginX(), scene_->surface.OriginY(),
                             scene_->surface.Scale().PixelsPerUnit());
}

}  // namespace

int RunSaver(const std::vector<SettingChange>& changes) {
  qt::InstallFontSubstitutes();
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "starquill: cannot connect to the Wayland compositor '%s'\n", DisplayName().c_str());
    return kFailure;
  }
  int code = kFailure;
  {
    Session session(display, changes);
    code = session.Run();
  }
  wl_display_disconnect(display);
  return code;
}

}  // namespace sq::wayland
