// Runs the settings dialog in this process, in the user's UI language, and reads back
// what its windows show:
//   dialog_text_probe   prints "title=TEXT", then one line for each control whose text
//                       is not its caption of the table ("text ID: SHOWN") and for each
//                       whose caption is wider than its box leaves room for ("clipped ID:
//                       WIDTH > ROOM"), then "checked N" and cancels
#include <windows.h>

#include <string>

#include "dialog/FormLayout.h"
#include "platform/win32/UiLanguage.h"
#include "platform/win32/Utf.h"
#include "tests/wine/probes/DialogDriver.h"
#include "tests/wine/probes/ProbeOutput.h"

namespace {

using sq::ControlId;
using sq::ControlKind;
using sq::probe::PrintLine;

HWND ControlWindow(HWND dialog, ControlId id) {
  if (id == ControlId::OkButton) return GetDlgItem(dialog, IDOK);
  if (id == ControlId::CancelButton) return GetDlgItem(dialog, IDCANCEL);
  return GetDlgItem(dialog, 1000 + static_cast<int>(id));
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The room a control's own drawing leaves its caption: a check box's square and the
// gap after it, a button's edges, a group's frame ends around its caption.
int RoomFor(ControlKind kind, int width) {
  switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return width - 16;
    case ControlKind::Button: return width - 2;
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup: return width - 12;
    default: return width;
  }
}

int TextWidth(HWND hwnd, const std::wstring& text, bool prefix) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return extent.right;
}

void Drive() {
  HWND dialog = sq::probe::WaitForSettingsDialog();
  if (!dialog) {
    PrintLine("no dialog");
    return;
  }
  PrintLine("title=" + sq::win32::Narrow(WindowText(dialog)));
  int checked = 0;
  for (const sq::ControlSpec& c : sq::FormControls()) {
    const std::string_view caption = sq::CaptionOf(c.id, sq::win32::UiLanguage());
    // The font labels and the message show settings once loaded.
    if (caption.empty() || c.id == ControlId::FontNameLabel || c.id == ControlId::FontSizeLabel ||
        c.kind == ControlKind::Edit)
      continue;
    HWND hwnd = ControlWindow(dialog, c.id);
    const std::wstring shown = WindowText(hwnd);
    const std::string id = std::to_string(static_cast<int>(c.id));
    if (sq::win32::Narrow(shown) != caption) PrintLine("text " + id + ": " + sq::win32::Narrow(shown));
    RECT box{};
    GetClientRect(hwnd, &box);
    const bool prefix = c.kind != ControlKind::Label || (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOPREFIX) == 0;
    const int width = TextWidth(hwnd, shown, prefix);
    const int room = RoomFor(c.kind, box.right);
    if (width > room) PrintLine("clipped " + id + ": " + std::to_string(width) + " > " + std::to_string(room));
    ++checked;
  }
  PrintLine("checked " + std::to_string(checked));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

int wmain() {
  sq::probe::UseBinaryStdout();
  return sq::probe::RunSettingsDialogDrivenBy(Drive);
}
