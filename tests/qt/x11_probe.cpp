// A small X11 client for the display tests of the Linux shell.
//   x11_probe host WIDTH HEIGHT [RRGGBB]
//                                 makes a window at (0, 0), black or of that colour
//                                 (on a true-colour screen), prints its id (hex), then
//                                 reads commands from stdin: "destroy" destroys it;
//                                 end of input ends the probe
//   x11_probe grab [X Y W H]      prints the colours of that part of the root window
//                                 (all of it by default), most frequent first, as
//                                 "rrggbb count" lines
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

int Host(xcb_connection_t* c, xcb_screen_t* screen, int width, int height, std::uint32_t pixel) {
  const xcb_window_t window = xcb_generate_id(c);
  // Override-redirect: no window manager moves it away from (0, 0).
  const std::uint32_t values[] = {pixel, 1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(c, window);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // wait for the server
  std::printf("0x%x\n", window);
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "destroy") {
      xcb_destroy_window(c, window);
      free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      std::printf("destroyed\n");
      std::fflush(stdout);
    }
  }
  return 0;
}

int Grab(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) {
    width = screen->width_in_pixels;
    height = screen->height_in_pixels;
  }
  std::map<std::uint32_t, long> counts;
  // Strips of rows keep each reply within the server's request size.
  const int rowsPerStrip = std::max(1, 262144 / width);
  for (int top = y; top < y + height; top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, y + height - top);
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(rows), ~0u),
        &error);
    if (image == nullptr || image->depth != 24) {
      std::fprintf(stderr, "x11_probe: cannot read the screen (needs depth 24)\n");
      free(error);
      free(image);
      return 1;
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    for (int i = 0; i < width * rows; ++i) ++counts[pixels[i] & 0xFFFFFFu];
    free(image);
  }
  std::vector<std::pair<std::uint32_t, long>> sorted(counts.begin(), counts.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [color, count] : sorted) std::printf("%06x %ld\n", color, count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "x11_probe: no display\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const std::string command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (command == "host" && (argc == 4 || argc == 5)) {
    const std::uint32_t pixel = argc == 5 ? static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 16)) : screen->black_pixel;
    result = Host(c, screen, std::atoi(argv[2]), std::atoi(argv[3]), pixel);
  } else if (command == "grab" && (argc == 2 || argc == 6)) {
    result = argc == 2 ? Grab(c, screen, 0, 0, 0, 0)
                       : Grab(c, screen, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  } else {
    std::fprintf(stderr, "usage: x11_probe host W H [RRGGBB] | x11_probe grab [X Y W H]\n");
  }
  xcb_disconnect(c);
  return result;
}
