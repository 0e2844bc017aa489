// The two saver modes: the full-screen saver and the preview in a host window.
//
// A preview handle that names no window ends the mode at once; so does a store error
// at creation, after its error box. In every case the process then ends with exit
// code 0, as after any run mode.
#include "platform/win32/RunModes.h"
#include "platform/win32/SaverShell.h"
#include "platform/win32/StandardError.h"

namespace sq::win32 {

namespace {

void RunShell(HWND previewHost) {
  SaverShell shell(previewHost);
  if (!shell.Create()) return;
  shell.Run();
  WriteStandardError(shell.Report().RequestedLine());
}

}  // namespace

void RunSaver() { RunShell(nullptr); }

void RunPreview(HWND host) {
  // Nothing to draw into: a preview left running would only burn the processor.
  if (!IsWindow(host)) return;
  RunShell(host);
}

}  // namespace sq::win32
