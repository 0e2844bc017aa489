// What other X clients do with and see of the X server's screen saver, for the idle
// watcher's tests (MIT-SCREEN-SAVER):
//   x11_saver_client suspend   holds the server's saver off as games and video players
//                              do (Suspend): prints "suspended" once the server has it,
//                              and holds it until its standard input ends
//   x11_saver_client idle-ms   prints the server's idle time, in milliseconds
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Suspend(xcb_connection_t* c) {
  xcb_generic_error_t* error = xcb_request_check(c, xcb_screensaver_suspend_checked(c, 1));
  if (error != nullptr) {
    std::fputs("x11_saver_client: the server refused Suspend\n", stderr);
    std::free(error);
    return 1;
  }
  std::puts("suspended");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}

int PrintIdleTime(xcb_connection_t* c) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_screensaver_query_info_reply_t* info =
      xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, root), nullptr);
  if (info == nullptr) {
    std::fputs("x11_saver_client: the server did not tell its idle time\n", stderr);
    return 1;
  }
  std::printf("%u\n", info->ms_since_user_input);
  std::free(info);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command != "suspend" && command != "idle-ms") {
    std::fputs("usage: x11_saver_client suspend|idle-ms\n", stderr);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("x11_saver_client: no X display\n", stderr);
    xcb_disconnect(c);
    return 1;
  }
  const int code = command == "suspend" ? Suspend(c) : PrintIdleTime(c);
  xcb_disconnect(c);
  return code;
}
