// The saver window's life: the window class, creation, the creation step, the frames
// and destruction.
#include "platform/win32/SaverShell.h"

#include "platform/win32/ErrorBox.h"
#include "platform/win32/RunModes.h"
#include "platform/win32/UiLanguage.h"
#include "settings/SettingsStore.h"

namespace sq::win32 {

namespace {

constexpr wchar_t kClassName[] = L"StarquillSaverWindow";

// A preview also looks for its host window this often, in case no WM_DESTROY came.
constexpr DWORD kHostPollMs = 200;

ATOM RegisterSaverClass(WNDPROC procedure) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  // A DC of the window's own: each frame's copy needs no DC set-up.
  type.style = CS_OWNDC;
  type.lpfnWndProc = procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClassName;
  return RegisterClassExW(&type);
}

HWND MakeWindow(HWND previewHost, WNDPROC procedure) {
  static const ATOM registered = RegisterSaverClass(procedure);
  if (!registered) return nullptr;
  const DWORD style = previewHost ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP;
  const DWORD exStyle = previewHost ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  return CreateWindowExW(exStyle, kClassName, UiText(TextId::AppTitle).c_str(), style, 0, 0, 0, 0, previewHost, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

SaverShell::SaverShell(HWND previewHost)
    : previewHost_(previewHost),
      window_(MakeWindow(previewHost, &SaverShell::WindowProc)),
      host_(window_, previewHost),
      logic_(host_, previewHost != nullptr),
      events_([this] { return Ended(); }, previewHost ? kHostPollMs : INFINITE),
      loop_(events_, logic_, &refresh_) {
  // Messages before this point (window creation) need none of the saver's state.
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

SaverShell::~SaverShell() {
  if (!window_) return;
  display_.Stop();
  covers_.Close();
  if (!destroyed_) DestroyWindow(window_);
  if (IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

bool SaverShell::Create() {
  if (!window_) return false;
  try {
    logic_.Create();
  } catch (const StoreError& error) {
    // The window must not run half set up: report, and end the mode.
    ShowErrorBox(error.Message(UiLanguage()));
    return false;
  }
  created_ = true;
  display_.Follow(window_);
  if (previewHost_) {
    logic_.ResizeForPreview();
    ShowWindow(window_, SW_SHOWNA);
  } else {
    ShowWindow(window_, SW_SHOW);
    // The other monitors show the background while the scene runs on the primary one.
    // Their activation and input follow the rules of this window.
    covers_.Show(window_, logic_.Options().BackColor,
                 [this](HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
                   if (message == WM_ACTIVATE) HandleActivation(wParam, lParam);
                   return message != WM_ACTIVATE && HandleInput(from, message, wParam, lParam);
                 });
    SetForegroundWindow(window_);
  }
  return true;
}

void SaverShell::Run() {
  if (created_) loop_.Run();
}

bool SaverShell::Ended() const {
  if (destroyed_ || logic_.Closed()) return true;
  return previewHost_ && (!IsWindow(previewHost_) || !IsWindow(window_));
}

LRESULT CALLBACK SaverShell::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* shell = reinterpret_cast<SaverShell*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!shell) return DefWindowProcW(window, message, wParam, lParam);
  return shell->HandleMessage(message, wParam, lParam);
}

}  // namespace sq::win32
