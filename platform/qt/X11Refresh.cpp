// The refresh interval from Present's refresh counter, or RandR's mode rate.
#include "platform/qt/X11Refresh.h"

#include <xcb/present.h>
#include <xcb/randr.h>

#include <cstdlib>

#include "platform/qt/Xcb.h"

namespace sq::qt {

namespace {

// Refreshes a measurement spans before it is taken: a stand-in counter (Xvfb's) numbers
// its ticks by their time rounded to whole refreshes, so one measurement may be off by
// half a refresh over its span. The first is taken soon; later ones only over more.
constexpr std::uint64_t kFirstSpan = 4;
constexpr std::uint64_t kSpanToTrust = 30;
// A new measurement begins after this many refreshes, so a changed mode is followed.
constexpr std::uint64_t kSpanToRestart = 600;
// Once the interval is known, a question every so many frames keeps it current.
constexpr int kFramesBetweenQuestions = 30;
// Intervals outside this are no monitor's (a window off every monitor may get a slow
// stand-in counter): they are left out.
constexpr std::int64_t kShortestNs = 1'000'000;
constexpr std::int64_t kLongestNs = 50'000'000;

std::int64_t ModeIntervalNs(xcb_connection_t* c, xcb_window_t root) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (randr == nullptr || randr->present == 0) return 0;
  const XcbReply<xcb_randr_get_screen_info_reply_t> info(
      xcb_randr_get_screen_info_reply(c, xcb_randr_get_screen_info(c, root), nullptr));
  // 0 Hz: a server that does not know its rate (Xvfb).
  if (!info || info->rate == 0) return 0;
  return 1'000'000'000 / info->rate;
}

}  // namespace

std::unique_ptr<X11Refresh> X11Refresh::Create(std::uint32_t window) {
  // Qt on another platform has no X window.
  if (QtXcbConnection() == nullptr) return nullptr;
  std::unique_ptr<X11Refresh> refresh(new X11Refresh);
  xcb_connection_t* c = refresh->connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) return nullptr;
  const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (!geometry) return nullptr;
  refresh->window_ = window;
  refresh->modeNs_ = ModeIntervalNs(c, geometry->root);

  const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &xcb_present_id);
  if (present != nullptr && present->present != 0) {
    const XcbReply<xcb_present_query_version_reply_t> version(xcb_present_query_version_reply(
        c, xcb_present_query_version(c, XCB_PRESENT_MAJOR_VERSION, XCB_PRESENT_MINOR_VERSION), nullptr));
    if (version) {
      refresh->presentOpcode_ = present->major_opcode;
      refresh->presentEvents_ = xcb_generate_id(c);
      xcb_present_select_input(c, refresh->presentEvents_, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
      refresh->AskForNextRefresh();
    }
  }
  return refresh;
}

X11Refresh::~X11Refresh() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

void X11Refresh::AskForNextRefresh() {
  // Target 0 with divisor 1: the next refresh after the server reads the question.
  xcb_present_notify_msc(connection_, window_, 0, 0, 1, 0);
  xcb_flush(connection_);
  asked_ = true;
  framesSinceAnswer_ = 0;
}

std::int64_t X11Refresh::IntervalNs() {
  // The socket is read only while a question waits for its answer: one read, then what
  // it brought.
  if (presentOpcode_ != 0 && asked_) {
    for (xcb_generic_event_t* event = xcb_poll_for_event(connection_); event != nullptr;
         event = xcb_poll_for_queued_event(connection_)) {
      const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
      if ((event->response_type & 0x7F) == XCB_GE_GENERIC && generic->extension == presentOpcode_ &&
          generic->event_type == XCB_PRESENT_EVENT_COMPLETE_NOTIFY) {
        const auto* complete = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
        if (complete->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC) {
          TakeRefresh(complete->msc, complete->ust);
          asked_ = false;
        }
      }
      // Errors (the window has gone) need nothing: the interval stays as it was.
      std::free(event);
    }
  }
  if (presentOpcode_ != 0 && !asked_ && ++framesSinceAnswer_ >= (measuredNs_ > 0 ? kFramesBetweenQuestions : 1))
    AskForNextRefresh();
  return measuredNs_ > 0 ? measuredNs_ : modeNs_;
}

void X11Refresh::TakeRefresh(std::uint64_t msc, std::uint64_t ustUs) {
  if (!haveFirst_ || msc <= firstMsc_ || ustUs <= firstUstUs_) {
    firstMsc_ = msc;
    firstUstUs_ = ustUs;
    haveFirst_ = true;
    return;
  }
  const std::uint64_t span = msc - firstMsc_;
  const auto intervalNs = static_cast<std::int64_t>((ustUs - firstUstUs_) * 1000 / span);
  if (span >= (measuredNs_ == 0 ? kFirstSpan : kSpanToTrust) && intervalNs >= kShortestNs && intervalNs <= kLongestNs)
    measuredNs_ = intervalNs;
  if (span >= kSpanToRestart) {
    firstMsc_ = msc;
    firstUstUs_ = ustUs;
  }
}

}  // namespace sq::qt
