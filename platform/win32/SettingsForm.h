// The Windows settings dialog's state, shared by the files that make its controls
// (FormControls), fit them to their captions (FormCaptions), give them their font
// (FormFont), move them to another dpi (FormDpi), show and read their values
// (FormValues) and answer the dialog's messages (SettingsForm.cpp).
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "dialog/FormGeometry.h"
#include "dialog/FormState.h"
#include "text/UiText.h"

namespace sq::win32 {

// The dialog item id of each control is this plus its ControlId, but for OK and Cancel.
inline constexpr int kControlIdBase = 1000;
inline constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME;

struct SettingsForm {
  Language language = Language::Japanese;
  FormGeometry geometry = TableGeometry();
  int dpi = 96;
  HFONT font = nullptr;
  bool ownsFont = false;
  std::array<HWND, static_cast<std::size_t>(ControlId::Count)> controls{};
  // The arrows of each spin edit, by the edit's id.
  std::array<HWND, static_cast<std::size_t>(ControlId::Count)> upDowns{};
  // The swatch colours and the message font, which no control holds; the rest of the
  // state lives in the controls.
  FormState state;

  HWND operator[](ControlId id) const { return controls[static_cast<std::size_t>(id)]; }
  int Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }
};

}  // namespace sq::win32
