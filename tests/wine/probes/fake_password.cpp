// A stand-in for the password check "PASSWORD.CPL" of the systems outside the NT
// family, placed beside the program under test. VerifyScreenSavePwd answers with the
// number in FAKE_PASSWORD_ANSWER and logs "verify window" (or "verify null") to
// password.log in its own folder, as does "detach freed" when FreeLibrary unloads it.
// Built with and without the function.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HMODULE self = nullptr;

void Log(const char* line) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  std::string logPath(path, length);
  logPath = logPath.substr(0, logPath.find_last_of("\\/") + 1) + "password.log";
  if (FILE* log = std::fopen(logPath.c_str(), "ab")) {
    std::fprintf(log, "%s\n", line);
    std::fclose(log);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  if (reason == DLL_PROCESS_DETACH && !reserved) Log("detach freed");
  return TRUE;
}

#ifdef FAKE_PASSWORD_WITH_CHECK
extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  Log(IsWindow(window) ? "verify window" : "verify null");
  const char* answer = std::getenv("FAKE_PASSWORD_ANSWER");
  return answer ? std::atoi(answer) : 1;
}
#else
extern "C" __declspec(dllexport) BOOL WINAPI CPlApplet(HWND, UINT, LPARAM, LPARAM) { return 0; }
#endif
