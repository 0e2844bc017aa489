// What the settings dialog's controls hold, apart from any widget: one field per
// control that carries a setting, starting with the contents the form has before
// anything is loaded into it.
#pragma once

#include <cstdint>
#include <string>

#include "settings/Options.h"

namespace sq {

// The selection of a pair of radio buttons that share a group box. The form starts
// with neither selected; loading selects one of them.
enum class PairChoice : std::uint8_t { Neither, Speed, Initial };

struct FormState {
  std::int32_t tbrWarpSpeed = 0;
  std::int32_t tbrRotSpeed = 0;
  PairChoice CameraTurn = PairChoice::Neither;  // rdbIsSpeed / rdbIsInitial
  std::int32_t tbrMirelRadius = 0;
  std::int32_t tbrMirelRot = 0;
  std::int32_t rgpFlightChar = -1;             // item index, -1 when none is selected
  PairChoice CharOrbit = PairChoice::Neither;  // rdbChrSpeed / rdbChrInitial
  std::uint32_t shpBackColor = 0xFFFFFF;       // swatch colours, 0x00BBGGRR
  std::uint32_t shpLineColor = 0xFFFFFF;
  bool chkDissolve = false;
  bool cbxShake = false;
  std::string speNumStars = "100";  // the spin edit's text, as typed
  bool chkShowFPS = false;
  bool chkShowTelop = false;
  std::string edtTelopString = "edtTelopString";
  std::int32_t tbrTextSpeed = 1;
  TDFont DlgFont;  // zero and empty until loaded
  std::string lblFontName = "lblFontName";
  std::string lblFontSize = "lblFontSize";
};

// Puts a font chosen in the font dialog into the state and its two labels.
void SetDlgFont(FormState& form, const TDFont& font);

}  // namespace sq
