// The org.freedesktop.ScreenSaver service: the vtable, the callers' inhibits, and each
// caller followed with sd_bus_track until it leaves the bus.
#include "platform/idle/ScreenSaverService.h"

#include <cerrno>
#include <vector>

namespace sq::idle {

namespace {

// Takes applications' requests to hold the saver off and keeps two maps in step: each cookie with
// its holder, and each holder with its count and bus track. Start registers the static handlers,
// which sd-bus later calls with the service as `self`. An inhibit ends through UnInhibit, the
// caller's departure or the loss of the name, and a hook tells the watcher when none is left. A
// caller's entry should last only while it holds an inhibit, so both maps must change together.
constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr const char* kPaths[2] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

}  // namespace

// The objects and the NameLost match are set up before the name is requested, so no call arrives
// by that name without a handler and no loss goes unheard. A failure at any step returns null.
std::unique_ptr<ScreenSaverService> ScreenSaverService::Start(Bus& bus, Hooks hooks) {
  // Static, since sd-bus goes on using the table after Start returns.
  static const sd_bus_vtable kVtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Inhibit", "ss", "u", ScreenSaverService::OnInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("UnInhibit", "u", "", ScreenSaverService::OnUnInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetActive", "", "b", ScreenSaverService::OnGetActive, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("SimulateUserActivity", "", "", ScreenSaverService::OnSimulateUserActivity,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};
  std::unique_ptr<ScreenSaverService> service(new ScreenSaverService(bus, std::move(hooks)));
  for (int i = 0; i < 2; ++i) {
    if (sd_bus_add_object_vtable(bus.Raw(), service->slots_[i].Out(), kPaths[i], kInterface, kVtable, service.get()) < 0)
      return nullptr;
  }
  if (sd_bus_match_signal(bus.Raw(), service->slots_[2].Out(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameLost", ScreenSaverService::OnNameLost, service.get()) < 0)
    return nullptr;
  // Never from an owner (no replace, no queue); a desktop's service may take it later.
  if (sd_bus_request_name(bus.Raw(), kName, SD_BUS_NAME_ALLOW_REPLACEMENT) < 0) return nullptr;
  // Set only once the name is ours, so the destructor of a service that failed earlier does not
  // release a name it never got.
  service->serving_ = true;
  return service;
}

ScreenSaverService::~ScreenSaverService() {
  if (serving_) sd_bus_release_name(bus_.Raw(), kName);
}

int ScreenSaverService::OnInhibit(sd_bus_message* m, void* self, sd_bus_error* error) {
  auto* service = static_cast<ScreenSaverService*>(self);
  const char* application = nullptr;
  const char* reason = nullptr;
  if (sd_bus_message_read(m, "ss", &application, &reason) < 0) return -EINVAL;
  const char* sender = sd_bus_message_get_sender(m);
  if (sender == nullptr) return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "no sender");
  Caller& caller = service->callers_[sender];
  // Checked before counting: with 63 held the 64th is granted; with 64 held the next is refused
  // and the count stays.
  if (caller.inhibits >= kInhibitsPerCaller)
    return sd_bus_error_set(error, SD_BUS_ERROR_LIMITS_EXCEEDED, "too many inhibits held by this caller");
  if (!caller.track) {
    if (sd_bus_track_new(service->bus_.Raw(), caller.track.Out(), ScreenSaverService::OnCallerGone, service) < 0 ||
        sd_bus_track_add_sender(caller.track.Get(), m) < 0) {
      // Without a track the entry was just made by the lookup above; it is removed so that no
      // caller without inhibits stays in the map.
      service->callers_.erase(sender);
      return sd_bus_error_set(error, SD_BUS_ERROR_FAILED, "cannot follow the caller");
    }
  }
  ++caller.inhibits;
  // Cookies are never 0 and not reused while the watcher runs (wrapping past 2^32 aside).
  std::uint32_t cookie = service->nextCookie_++;
  // After 4294967295 the counter wraps to 0; that value is skipped and 1 is handed out.
  if (cookie == 0) cookie = service->nextCookie_++;
  service->inhibits_[cookie] = sender;
  return sd_bus_reply_method_return(m, "u", cookie);
}

int ScreenSaverService::OnUnInhibit(sd_bus_message* m, void* self, sd_bus_error* error) {
  auto* service = static_cast<ScreenSaverService*>(self);
  std::uint32_t cookie = 0;
  if (sd_bus_message_read(m, "u", &cookie) < 0) return -EINVAL;
  const char* sender = sd_bus_message_get_sender(m);
  const auto held = service->inhibits_.find(cookie);
  // Only its holder may release an inhibit: another application guessing the cookie
  // would let the saver cover a video.
  if (held == service->inhibits_.end() || sender == nullptr || held->second != sender)
    return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "no inhibit of the caller's with this cookie");
  service->Release(cookie);
  return sd_bus_reply_method_return(m, "");
}

int ScreenSaverService::OnGetActive(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  return sd_bus_reply_method_return(m, "b", service->hooks_.showing() ? 1 : 0);
}

int ScreenSaverService::OnSimulateUserActivity(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  service->hooks_.simulateActivity();
  return sd_bus_reply_method_return(m, "");
}

int ScreenSaverService::OnCallerGone(sd_bus_track* track, void* self) {
  auto* service = static_cast<ScreenSaverService*>(self);
  for (const auto& [sender, caller] : service->callers_) {
    if (caller.track.Get() == track) {
      // The name is copied because releasing the last inhibit erases the entry that owns it; the
      // loop must stop for the same reason.
      service->DropCaller(std::string(sender));
      break;
    }
  }
  return 0;
}

int ScreenSaverService::OnNameLost(sd_bus_message* m, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  const char* name = nullptr;
  // The signal comes for any name this connection loses, so the others are passed over.
  if (sd_bus_message_read(m, "s", &name) >= 0 && name != nullptr && std::string_view(name) == kName) {
    service->serving_ = false;
    service->DropAll();
  }
  return 0;
}

// If A holds 1 and 2 and B holds 3, releasing 1 leaves A's count at 1, releasing 2 erases A with
// its track, and releasing 3 empties the map and calls the hook.
void ScreenSaverService::Release(std::uint32_t cookie) {
  const auto held = inhibits_.find(cookie);
  if (held == inhibits_.end()) return;
  const std::string sender = held->second;
  inhibits_.erase(held);
  const auto caller = callers_.find(sender);
  if (caller != callers_.end() && --caller->second.inhibits == 0) callers_.erase(caller);
  if (inhibits_.empty()) hooks_.lastInhibitEnded();
}

void ScreenSaverService::DropCaller(const std::string& sender) {
  // Gathered first, since Release erases from the map being walked.
  std::vector<std::uint32_t> cookies;
  for (const auto& [cookie, holder] : inhibits_)
    if (holder == sender) cookies.push_back(cookie);
  if (cookies.empty()) {
    callers_.erase(sender);
    return;
  }
  for (const std::uint32_t cookie : cookies) Release(cookie);
}

void ScreenSaverService::DropAll() {
  // Read before clearing: the hook runs once however many inhibits went, and not at all if none
  // was held.
  const bool held = !inhibits_.empty();
  inhibits_.clear();
  callers_.clear();
  if (held) hooks_.lastInhibitEnded();
}

}  // namespace sq::idle
