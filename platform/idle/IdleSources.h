// Choosing the idle source: the first the session offers, in this order:
// ext-idle-notify-v1, org_kde_kwin_idle (Wayland), GNOME's idle monitor (session bus),
// MIT-SCREEN-SAVER (X11).
#pragma once

#include <memory>
#include <string>

#include "platform/idle/Bus.h"
#include "platform/idle/IdleSource.h"

namespace sq::idle {

struct ChosenSource {
  std::unique_ptr<IdleSource> source;
  // Which one it is ("ext_idle_notifier_v1", ...), or, with no source, what is missing
  // in each place looked at.
  std::string description;
  // The saver's option for the session the source watches ("--x11", "--wayland"), so
  // that it shows there and not on a stale display of the environment; null: its own
  // choice.
  const char* saverSession = nullptr;
};

ChosenSource OpenIdleSource(Millis delay, Bus* session);

}  // namespace sq::idle
