// The dialog's load and store sequences over the settings store.
#include "dialog/FormStore.h"

#include "dialog/ControlRanges.h"
#include "settings/SettingsStore.h"

namespace sq {
namespace {

PairChoice Pair(bool isSpeed) { return isSpeed ? PairChoice::Speed : PairChoice::Initial; }

// Reads values with their defaults. A value that cannot be read takes its default and
// loading goes on, so that one bad value costs no other setting; the first failure's
// message is kept for the error box.
class Loader {
 public:
  explicit Loader(ValueStore& store) : store_(store) {}

  std::int32_t Int(std::string_view name, std::int32_t defaultValue) {
    return Guarded(defaultValue, [&] { return ReadIntValue(store_, kConfigSection, name, defaultValue); });
  }
  bool Bool(std::string_view name, bool defaultValue) {
    return Guarded(defaultValue, [&] { return ReadBoolValue(store_, kConfigSection, name, defaultValue); });
  }
  std::string Text(std::string_view name, std::string_view defaultValue) {
    return Guarded(std::string(defaultValue),
                   [&] { return ReadTextValue(store_, kConfigSection, name, defaultValue); });
  }

  std::optional<std::string> firstError;

 private:
  template <typename T, typename Read>
  T Guarded(T defaultValue, Read read) {
    try {
      return read();
    } catch (const StoreError& e) {
      if (!firstError) firstError = e.what();
      return defaultValue;
    }
  }

  ValueStore& store_;
};

std::optional<std::string> LoadControls(ValueStore& store, FormState& form) {
  const TSQOption def = DefaultOptions();
  Loader in(store);

  form.tbrWarpSpeed = ClampTrackBar(kWarpSpeedRange, in.Int("WarpSpeed", def.WarpSpeed));
  form.tbrRotSpeed = ClampTrackBar(kRotSpeedRange, in.Int("RotSpeed", def.RotSpeed));
  form.CameraTurn = Pair(in.Bool("IsRotSpeed", def.IsRotSpeed));
  form.tbrMirelRadius = ClampTrackBar(kMirelRadiusRange, in.Int("MirelRadius", def.MirelRadius));
  form.tbrMirelRot = ClampTrackBar(kMirelRotRange, in.Int("MirelRotSpd", def.MirelRotSpd));
  form.rgpFlightChar = ClampFlightChar(in.Int("FlyingChars", def.FlyingChars));
  form.CharOrbit = Pair(in.Bool("IsMirelRot", def.IsMirelRot));
  form.shpBackColor =
      static_cast<std::uint32_t>(in.Int("BackColor", static_cast<std::int32_t>(def.BackColor)));
  form.shpLineColor =
      static_cast<std::uint32_t>(in.Int("LineColor", static_cast<std::int32_t>(def.LineColor)));
  form.chkDissolve = in.Bool("Dissolve", def.Dissolve);
  form.speNumStars = SpinEditText(in.Int("NumStars", def.NumStars));
  form.cbxShake = in.Bool("CameraShake", def.CameraShake);
  form.chkShowFPS = in.Bool("ShowFPS", def.ShowFPS);
  form.chkShowTelop = in.Bool("MessageShow", def.MessageShow);
  form.edtTelopString = in.Text("MessageText", def.MessageText);
  form.tbrTextSpeed = ClampTrackBar(kTextSpeedRange, in.Int("TextSpeed", def.TextSpeed));
  TDFont font;
  font.Size = in.Int("TextSize", def.TextFont.Size);
  font.Name = in.Text("TextName", def.TextFont.Name);
  font.Charset = static_cast<std::uint8_t>(in.Int("TextSet", def.TextFont.Charset) & 0xFF);
  font.Style = static_cast<std::uint8_t>(in.Int("TextStyle", def.TextFont.Style) &
                                         (fsBold | fsItalic | fsUnderline | fsStrikeOut));
  SetDlgFont(form, font);
  return in.firstError;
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

std::optional<std::string> LoadForm(ValueStore& store, FormState& form) { return LoadControls(store, form); }

std::optional<std::string> StoreForm(ValueStore& store, const FormState& form) {
  try {
    StoreControls(store, form);
  } catch (const StoreError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace sq
