// A stand-in for the system's MPR.DLL, placed beside the program under test. It logs
// to mpr.log in its own folder: "attach", each password-change call with its
// arguments, and "detach freed" or "detach exit" (unloaded by FreeLibrary, or only
// when the process ended). Built with and without the password-change function.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HMODULE self = nullptr;

void Log(const std::string& line) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  std::string logPath(path, length);
  logPath = logPath.substr(0, logPath.find_last_of("\\/") + 1) + "mpr.log";
  if (FILE* log = std::fopen(logPath.c_str(), "ab")) {
    std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    self = instance;
    Log("attach");
  } else if (reason == DLL_PROCESS_DETACH) {
    Log(reserved ? "detach exit" : "detach freed");
  }
  return TRUE;
}

#ifdef FAKE_MPR_WITH_PASSWORD_CHANGE
extern "C" __declspec(dllexport) DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND parent, DWORD reserved1,
                                                                  DWORD reserved2) {
  Log(std::string("PwdChangePasswordA ") + (provider ? provider : "(null)") + " " +
      std::to_string(reinterpret_cast<std::intptr_t>(parent)) + " " + std::to_string(reserved1) + " " +
      std::to_string(reserved2));
  return 0;
}
#else
// Something to export, so the library is a normal DLL without the function.
extern "C" __declspec(dllexport) DWORD WINAPI WNetGetLastErrorA(LPDWORD, LPSTR, DWORD, LPSTR, DWORD) { return 0; }
#endif
