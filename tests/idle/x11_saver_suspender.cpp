// Holds the X server's screen saver off as games and video players do
// (MIT-SCREEN-SAVER's Suspend), for the idle watcher's tests: prints "suspended" once the
// server has it, and holds it until its standard input ends or it is ended.
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("x11_saver_suspender: no X display\n", stderr);
    return 1;
  }
  xcb_generic_error_t* error = xcb_request_check(c, xcb_screensaver_suspend_checked(c, 1));
  if (error != nullptr) {
    std::fputs("x11_saver_suspender: the server refused Suspend\n", stderr);
    std::free(error);
    return 1;
  }
  std::puts("suspended");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  xcb_disconnect(c);
  return 0;
}
