// The Wayland saver host.
#include "platform/wayland/WaylandSaverHost.h"

#include <utility>

#include "platform/qtbase/FileStore.h"

namespace sq::wayland {

// The presenter is only referenced and must outlive the host. The size never changes after
// construction, so a surface of another size needs a new host.
WaylandSaverHost::WaylandSaverHost(ShmPresenter& presenter, std::int32_t width, std::int32_t height,
                                   double dotsPerInch, std::function<Point()> pointer)
    : presenter_(presenter), width_(width), height_(height), pointer_(std::move(pointer)), text_(dotsPerInch) {}

std::unique_ptr<ValueStore> WaylandSaverHost::OpenStore() { return std::make_unique<qt::FileStore>(); }

}  // namespace sq::wayland
