// The usage text of the Linux build.
#include "platform/qt/Usage.h"

#include "launcher/OptionUsage.h"

namespace sq::qt {

// Builds the whole text and returns it; printing is left to the caller. The modes are written out
// here by hand, while the lines about settings come from SettingOptionsUsage(), so a new mode has
// to be added here and a new setting there. The adjacent literals join into one string on each
// side of that call, and each line carries its own newline: the first part ends with one, so the
// options start on a fresh line. Descriptions start at column 26, and a switch too long for that
// puts its description on the next line. Limits such as 1 to 86400 are only words here and check
// nothing.
std::string UsageText() {
  return "Usage: starquill [MODE] [OPTION...]\n"
         "Starquill, a screen saver: stars streak past a turning camera while Mirel and Tovi\n"
         "circle the centre.\n"
         "\n"
         "Modes:\n"
         "  /s                      the saver, full screen\n"
         "  /p ID                   the saver inside the X11 window ID (decimal)\n"
         "  /c, or nothing          the settings dialog (it edits the stored settings)\n"
         "  --root                  the saver in $XSCREENSAVER_WINDOW, else in the root window\n"
         "  --window-id ID          the saver inside the X11 window ID (0x... or decimal)\n"
         "  --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]\n"
         "                          one frame as a PNG file, without a display\n"
         "  --display NAME          the X display to use (default $DISPLAY)\n"
         "  --wayland, --x11        where /s runs: as a native Wayland client, or on the X\n"
         "                          display; without either, on Wayland when $WAYLAND_DISPLAY\n"
         "                          is set. The other modes always use X11\n"
         "  --idle SECONDS          watch the session, with no window: after SECONDS (1 to\n"
         "                          86400) without input, show the saver full screen as /s\n"
         "                          would, with the setting options that follow. Held off\n"
         "                          by org.freedesktop.ScreenSaver inhibits (served by\n"
         "                          Starquill where the desktop has none), gnome-session's\n"
         "                          and KDE PowerDevil's inhibits, logind's idle inhibitors\n"
         "                          and the Wayland compositor's idle inhibitors\n"
         "  --help, --version       this text, the version\n"
         "\n"
         "Settings for this run, after the mode in any order (nothing is stored; without an\n"
         "option the stored setting counts):\n" +
         SettingOptionsUsage() +
         "\n"
         "A #RRGGBB colour must be quoted in a shell or an xscreensaver programs line, where\n"
         "'#' begins a comment: --background '#000080'. Colour names need no quotes.\n";
}

}  // namespace sq::qt
