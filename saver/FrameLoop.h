// The saver's frame loop, the same on every platform: it draws the saver window's
// frames when the FramePacer says they are due, and between them hands the thread to
// the platform's EventWait, which sleeps until the next frame is due or an event comes
// and handles the events. Frames come only between events, so a frame is never entered
// twice, and events that came during a frame are handled before the next one.
#pragma once

#include <cstdint>

#include "saver/DisplayRefresh.h"
#include "saver/EventWait.h"
#include "saver/FramePacer.h"
#include "saver/FrameReport.h"

namespace sq {

class SaverWindow;

class FrameLoop {
 public:
  // With a `refresh`, frames come no more often than the display refreshes (FramePacer.h);
  // it is asked once a frame, and outlives the loop.
  FrameLoop(EventWait& events, SaverWindow& window, DisplayRefresh* refresh = nullptr)
      : events_(events), window_(window), refresh_(refresh) {}
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Frames and events until the window has closed or the platform's events have ended.
  // The first frame comes at once.
  void Run();

  // The application became active or inactive, or one of its windows was activated:
  // the pacer's pause rule (FramePacer.h). Any time, also before Run.
  void ApplicationActive(bool active) { pacer_.ApplicationActive(active); }
  void WindowActivated() { pacer_.WindowActivated(); }
  // Whether anybody can see the saver (FramePacer.h): while nobody can, the loop draws
  // nothing and sleeps until an event. The scene's clock runs on meanwhile, so the
  // first frame after the pause shows the scene as it is by then. Any time.
  void Visible(bool visible) { pacer_.Visible(visible); }
  // Whether the presenter can take a frame (FramePacer.h): on Wayland, whether the
  // compositor has asked for the next one. Any time.
  void PresenterReady(bool ready) { pacer_.PresenterReady(ready); }

  const FrameReport& Report() const { return report_; }

 private:
  EventWait& events_;
  SaverWindow& window_;
  DisplayRefresh* refresh_;
  FramePacer pacer_;
  FrameReport report_;
};

}  // namespace sq
