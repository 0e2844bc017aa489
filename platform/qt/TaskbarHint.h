// Keeps a top-level window out of the taskbar and the pager, as the Windows saver's
// window is: the EWMH states _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER.
#pragma once

class QWindow;

namespace sq::qt {

// Puts the two states on the window before it is first shown (a window manager reads
// _NET_WM_STATE when the window is mapped; Qt keeps states it does not manage). Does
// nothing off X11.
void SkipTaskbarAndPager(QWindow& window);

}  // namespace sq::qt
