// The inhibitor rows followed through signal matches and calls that do not wait.
#include "platform/idle/Inhibitors.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace sq::idle {

// One row on its bus. A row without a path of its own finds its logind session first:
// the session named by $XDG_SESSION_ID, else the watcher's own (GetSessionByPID), else
// the user's display session.
struct Inhibitors::Followed {
  // The steps are tried in this order. The first two yield a session object directly; User yields
  // the user's object, whose Display property UserDisplay then reads to reach a session.
  enum class Finding { SessionById, SessionByPid, User, UserDisplay };

  Inhibitors* owner = nullptr;
  const InhibitorRow* row = nullptr;
  Bus* bus = nullptr;
  // The object being followed, except between User and UserDisplay, when it holds the user's
  // object.
  std::string path;
  Finding finding = Finding::SessionById;
  // The callbacks of these slots receive this object's address, so it must not move; the owner
  // keeps each one behind a unique_ptr.
  SlotRef ownerMatch;
  SlotRef changeMatches[2];
  SlotRef call;
  // What the last answer said. It is false until an answer comes, which is why `known` is kept
  // apart from it.
  bool held = false;
  // The first answer has come, or there is nothing to ask.
  bool known = false;

  void Start() {
    // arg0 narrows the match to this row's service, so owner changes of other names do not wake
    // it.
    const std::string rule =
        std::string("type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',") +
        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" + row->name + "'";
    // Matches are installed without waiting; the daemon handles them before the calls
    // sent after them on the same connection.
    sd_bus_add_match_async(bus->Raw(), ownerMatch.Out(), rule.c_str(), &Followed::OnOwnerChanged, nullptr, this);
    // Asked at once, without checking that the service is there: an error reply also marks the row
    // as known.
    Appeared();
  }

  // At start, and whenever the service gets an owner.
  void Appeared() {
    if (row->path != nullptr) {
      Follow(row->path);
      return;
    }
    // An empty variable counts as unset, so the search then begins with the process id.
    const char* id = std::getenv("XDG_SESSION_ID");
    Find(id != nullptr && *id != '\0' ? Finding::SessionById : Finding::SessionByPid);
  }

  // Runs again each time the service appears, since a newly found session may have another path.
  // The matches go out before the question, so a change made after the answer was prepared still
  // brings a new one.
  void Follow(std::string where) {
    path = std::move(where);
    for (std::size_t i = 0; i < 2; ++i) {
      const InhibitorRow::Signal& change = row->changes[i];
      if (change.member == nullptr) {
        // Clears the unused second signal of a row that has only one.
        changeMatches[i].Reset();
        continue;
      }
      sd_bus_match_signal_async(bus->Raw(), changeMatches[i].Out(), row->name, path.c_str(), change.interface,
                                change.member, &Followed::OnChange, nullptr, this);
    }
    Ask();
  }

  // A call already on its way is dropped: only the newest answer counts.
  void Ask() {
    // The row's argumentType decides what is appended; with '\0' the call goes out without
    // arguments.
    call = bus->CallAsync(
        row->name, path.c_str(), row->interface, row->member,
        [this](sd_bus_message* m) {
          if (row->argumentType == 'u') return sd_bus_message_append(m, "u", row->number);
          if (row->argumentType == 's') return sd_bus_message_append(m, "s", row->text);
          return 0;
        },
        &Followed::OnAnswer, this);
  }

  void Find(Finding step) {
    // Recorded before the call, because Found reads it to know which question the reply answers.
    // Finding and asking share the one `call` slot, so a new start replaces whichever of them was
    // pending.
    finding = step;
    const auto ask = [&](const char* objectPath, const char* interface, const char* member, auto append) {
      call = bus->CallAsync(kLogindName, objectPath, interface, member, append, &Followed::OnFound, this);
    };
    switch (step) {
      case Finding::SessionById:
        // Reached only when Appeared saw a non-empty XDG_SESSION_ID, so the text appended here is
        // not null.
        ask(kLogindPath, kLogindManager, "GetSession",
            [](sd_bus_message* m) { return sd_bus_message_append(m, "s", std::getenv("XDG_SESSION_ID")); });
        break;
      case Finding::SessionByPid:
        ask(kLogindPath, kLogindManager, "GetSessionByPID",
            [](sd_bus_message* m) { return sd_bus_message_append(m, "u", static_cast<std::uint32_t>(getpid())); });
        break;
      case Finding::User:
        ask(kLogindPath, kLogindManager, "GetUser",
            [](sd_bus_message* m) { return sd_bus_message_append(m, "u", static_cast<std::uint32_t>(getuid())); });
        break;
      // `path` is the user's object here, stored by Found just before this step.
      case Finding::UserDisplay:
        ask(path.c_str(), "org.freedesktop.DBus.Properties", "Get", [](sd_bus_message* m) {
          return sd_bus_message_append(m, "ss", "org.freedesktop.login1.User", "Display");
        });
        break;
    }
  }

  void Found(sd_bus_message* reply) {
    const char* object = nullptr;
    const bool failed = sd_bus_message_is_method_error(reply, nullptr);
    // Display is a variant holding an id and an object path; only the path is used. This is the
    // last step, so a failure ends the search with the row known and nothing asked.
    if (finding == Finding::UserDisplay) {
      const char* id = nullptr;
      // No display session: "/"; nothing to follow.
      if (!failed && sd_bus_message_read(reply, "v", "(so)", &id, &object) >= 0 && object != nullptr &&
          std::string_view(object) != "/")
        Follow(object);
      else
        known = true;
      return;
    }
    // A failed step falls through to the next: an id logind does not know leads to the process id,
    // and a process outside any session leads to the user. When the user is not found either, the
    // row counts as known, so that Answered does not wait for it.
    if (failed || sd_bus_message_read(reply, "o", &object) < 0 || object == nullptr) {
      if (finding == Finding::SessionById) Find(Finding::SessionByPid);
      else if (finding == Finding::SessionByPid) Find(Finding::User);
      else known = true;
      return;
    }
    if (finding == Finding::User) {
      path = object;
      Find(Finding::UserDisplay);
      return;
    }
    Follow(object);
  }

  // The state before must be taken before `held` changes, or Changed could not see the end of the
  // last inhibit. With two rows holding, the first to end leaves Holding true and nothing is
  // reported.
  void SetHeld(bool holds) {
    const bool wasHolding = owner->Holding();
    held = holds;
    known = true;
    owner->Changed(wasHolding);
  }

  static int OnOwnerChanged(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* followed = static_cast<Followed*>(self);
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &before, &after) < 0 || after == nullptr) return 0;
    // An empty new owner means the service left the bus; a non-empty one means it arrived or was
    // replaced, and the row starts over.
    if (*after != '\0') {
      followed->Appeared();
    } else {
      // The pending call is dropped first, so a late answer from the departed service cannot set
      // the row again.
      followed->call.Reset();
      followed->SetHeld(false);
    }
    return 0;
  }

  // The signal's contents are not read; it only prompts the full question again, so the same
  // handler serves the signals of every row.
  static int OnChange(sd_bus_message*, void* self, sd_bus_error*) {
    static_cast<Followed*>(self)->Ask();
    return 0;
  }

  static int OnAnswer(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* followed = static_cast<Followed*>(self);
    // A service that cannot answer (gone, or not this version) holds nothing.
    followed->SetHeld(!sd_bus_message_is_method_error(m, nullptr) && followed->row->holds(m));
    return 0;
  }

  static int OnFound(sd_bus_message* m, void* self, sd_bus_error*) {
    static_cast<Followed*>(self)->Found(m);
    return 0;
  }
};

// A row whose bus is null gets no Followed, so it neither holds nor delays Answered. The list is
// completed before any row starts, so Holding and Answered cover all followed rows from the first
// callback on.
Inhibitors::Inhibitors(Bus* session, Bus* system, std::function<void()> ended) : ended_(std::move(ended)) {
  for (const InhibitorRow& row : InhibitorRows()) {
    Bus* bus = row.bus == BusKind::Session ? session : system;
    if (bus == nullptr) continue;
    auto followed = std::make_unique<Followed>();
    followed->owner = this;
    followed->row = &row;
    followed->bus = bus;
    followed_.push_back(std::move(followed));
  }
  for (const auto& followed : followed_) followed->Start();
}

// Defined here because destroying the unique_ptrs needs the complete Followed, which the header
// only declares.
Inhibitors::~Inhibitors() = default;

// With no rows followed this is true at once.
bool Inhibitors::Answered() const {
  for (const auto& followed : followed_)
    if (!followed->known) return false;
  return true;
}

bool Inhibitors::Holding() const {
  for (const auto& followed : followed_)
    if (followed->held) return true;
  return false;
}

// Rows of the lost bus become known as well, since their answers can no longer come and Answered
// would otherwise stay false. Changed runs once after the loop, so several inhibits ending
// together give one report.
void Inhibitors::BusGone(BusKind bus) {
  const bool wasHolding = Holding();
  for (const auto& followed : followed_) {
    if (followed->row->bus != bus) continue;
    followed->held = false;
    followed->known = true;
    followed->call.Reset();
  }
  Changed(wasHolding);
}

// Reports only the step from holding to not holding; a new inhibit, or one ending while another
// holds, passes silently.
void Inhibitors::Changed(bool wasHolding) {
  if (wasHolding && !Holding()) ended_();
}

}  // namespace sq::idle
