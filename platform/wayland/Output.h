// One wl_output of the compositor: where it lies in the compositor's layout, its current
// mode and its whole-number scale, as its events report them. Outputs come and go while
// the saver runs.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <string>

namespace sq::wayland {

class Output {
 public:
  // Binds the output global `globalName` of `registry`; `changed` runs after each group
  // of the output's events (its "done"), the first one included.
  Output(wl_registry* registry, std::uint32_t globalName, std::uint32_t version, std::function<void()> changed);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  wl_output* Proxy() const { return output_; }
  std::uint32_t GlobalName() const { return globalName_; }
  // True once the first group of events has come.
  bool Known() const { return known_; }
  // The top-left corner in the compositor's layout, and the current mode's size.
  std::int32_t X() const { return x_; }
  std::int32_t Y() const { return y_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // The compositor's name for it (HEADLESS-1, DP-2); empty before wl_output version 4.
  const std::string& Name() const { return name_; }
  // The buffer pixels per layout unit a surface here should draw with (wl_output.scale,
  // version 2 on); 1 before that.
  std::int32_t Scale() const { return scale_; }

 private:
  static void Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                       std::int32_t, const char*, const char*, std::int32_t);
  static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t);
  static void Done(void* data, wl_output*);
  static void Scaled(void* data, wl_output*, std::int32_t factor);
  static void Named(void* data, wl_output*, const char* name);
  static void Described(void*, wl_output*, const char*) {}
  static const wl_output_listener kListener;

  wl_output* output_ = nullptr;
  std::uint32_t globalName_;
  std::uint32_t version_;
  std::function<void()> changed_;
  bool known_ = false;
  std::int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  std::int32_t scale_ = 1;
  std::string name_;
};

}  // namespace sq::wayland
