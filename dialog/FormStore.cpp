// The dialog's load and store sequences over the settings store.
#include "dialog/FormStore.h"

#include "dialog/ControlRanges.h"
#include "settings/SettingsStore.h"

namespace sq {
namespace {

PairChoice Pair(bool isSpeed) { return isSpeed ? PairChoice::Speed : PairChoice::Initial; }

void LoadControls(ValueStore& store, FormState& form) {
  const TSQOption def = DefaultOptions();
  const std::string_view s = kConfigSection;

  form.tbrWarpSpeed = ClampTrackBar(kWarpSpeedRange, ReadIntValue(store, s, "WarpSpeed", def.WarpSpeed));
  form.tbrRotSpeed = ClampTrackBar(kRotSpeedRange, ReadIntValue(store, s, "RotSpeed", def.RotSpeed));
  form.CameraTurn = Pair(ReadBoolValue(store, s, "IsRotSpeed", def.IsRotSpeed));
  form.tbrMirelRadius =
      ClampTrackBar(kMirelRadiusRange, ReadIntValue(store, s, "MirelRadius", def.MirelRadius));
  form.tbrMirelRot = ClampTrackBar(kMirelRotRange, ReadIntValue(store, s, "MirelRotSpd", def.MirelRotSpd));
  form.rgpFlightChar = ClampFlightChar(ReadIntValue(store, s, "FlyingChars", def.FlyingChars));
  form.CharOrbit = Pair(ReadBoolValue(store, s, "IsMirelRot", def.IsMirelRot));
  form.shpBackColor = static_cast<std::uint32_t>(
      ReadIntValue(store, s, "BackColor", static_cast<std::int32_t>(def.BackColor)));
  form.shpLineColor = static_cast<std::uint32_t>(
      ReadIntValue(store, s, "LineColor", static_cast<std::int32_t>(def.LineColor)));
  form.chkDissolve = ReadBoolValue(store, s, "Dissolve", def.Dissolve);
  form.speNumStars = SpinEditText(ReadIntValue(store, s, "NumStars", def.NumStars));
  form.cbxShake = ReadBoolValue(store, s, "CameraShake", def.CameraShake);
  form.chkShowFPS = ReadBoolValue(store, s, "ShowFPS", def.ShowFPS);
  form.chkShowTelop = ReadBoolValue(store, s, "MessageShow", def.MessageShow);
  form.edtTelopString = ReadTextValue(store, s, "MessageText", def.MessageText);
  form.tbrTextSpeed = ClampTrackBar(kTextSpeedRange, ReadIntValue(store, s, "TextSpeed", def.TextSpeed));
  form.DlgFont.Size = ReadIntValue(store, s, "TextSize", def.TextFont.Size);
  form.DlgFont.Name = ReadTextValue(store, s, "TextName", def.TextFont.Name);
  form.DlgFont.Charset =
      static_cast<std::uint8_t>(ReadIntValue(store, s, "TextSet", def.TextFont.Charset) & 0xFF);
  form.DlgFont.Style = static_cast<std::uint8_t>(ReadIntValue(store, s, "TextStyle", def.TextFont.Style) &
                                                 (fsBold | fsItalic | fsUnderline | fsStrikeOut));
  // The labels change only once every value has been read.
  SetDlgFont(form, form.DlgFont);
}

void StoreControls(ValueStore& store, const FormState& form) {
  const std::string_view s = kConfigSection;
  WriteIntValue(store, s, "WarpSpeed", form.tbrWarpSpeed);
  WriteIntValue(store, s, "RotSpeed", form.tbrRotSpeed);
  WriteBoolValue(store, s, "IsRotSpeed", form.CameraTurn == PairChoice::Speed);
  WriteIntValue(store, s, "MirelRadius", form.tbrMirelRadius);
  WriteIntValue(store, s, "MirelRotSpd", form.tbrMirelRot);
  WriteIntValue(store, s, "FlyingChars", form.rgpFlightChar);
  WriteBoolValue(store, s, "IsMirelRot", form.CharOrbit == PairChoice::Speed);
  WriteIntValue(store, s, "BackColor", static_cast<std::int32_t>(form.shpBackColor));
  WriteIntValue(store, s, "LineColor", static_cast<std::int32_t>(form.shpLineColor));
  WriteBoolValue(store, s, "Dissolve", form.chkDissolve);
  WriteIntValue(store, s, "NumStars", SpinEditValue(form.speNumStars));
  WriteBoolValue(store, s, "CameraShake", form.cbxShake);
  WriteBoolValue(store, s, "MessageShow", form.chkShowTelop);
  WriteTextValue(store, s, "MessageText", form.edtTelopString);
  WriteIntValue(store, s, "TextSpeed", form.tbrTextSpeed);
  WriteIntValue(store, s, "TextSize", form.DlgFont.Size);
  WriteTextValue(store, s, "TextName", form.DlgFont.Name);
  WriteIntValue(store, s, "TextSet", form.DlgFont.Charset);
  WriteIntValue(store, s, "TextStyle", form.DlgFont.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
  WriteBoolValue(store, s, "ShowFPS", form.chkShowFPS);
  CommitWrites(store);
}

}  // namespace

std::optional<std::string> FormShow(ValueStore& store, FormState& form) {
  try {
    LoadControls(store, form);
  } catch (const StoreError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

std::optional<std::string> btnOKClick(ValueStore& store, const FormState& form) {
  try {
    StoreControls(store, form);
  } catch (const StoreError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace sq
