// The screen-saver password change belongs to the system: MPR.DLL's provider is
// reached at run time, and a system without it simply has no password to change.
#include "platform/win32/RunModes.h"

namespace sq::win32 {
namespace {

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR provider, HWND parent, DWORD reserved1, DWORD reserved2);

}  // namespace

void RunChangePassword(HWND parent) {
  HMODULE mpr = LoadLibraryA("MPR.DLL");
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePasswordFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(mpr, "PwdChangePasswordA")));
  if (change) change("SCRSAVE", parent, 0, 0);
  FreeLibrary(mpr);
}

}  // namespace sq::win32
