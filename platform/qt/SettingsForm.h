// The settings dialog of the Linux shell: the form's controls as Qt widgets at their
// fixed places, loaded from the store and stored back by the dialog model. Everything
// that opens a store or a box of its own goes through DialogServices, so tests can
// stand in for the store and catch the boxes.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/FormGeometry.h"
#include "dialog/FormLayout.h"
#include "dialog/FormState.h"
#include "platform/qt/FormStyle.h"
#include "platform/qt/IdleSurroundings.h"
#include "platform/qt/IdleSwitch.h"
#include "settings/ValueStore.h"
#include "text/Language.h"

class QCheckBox;

namespace sq {
struct RadioGroup;
}  // namespace sq

namespace sq::qt {

class IdleRow;

struct DialogServices {
  // Opens the store for one load or one store sequence.
  std::function<std::unique_ptr<ValueStore>()> openStore;
  // The credits box: caption and text as shown, with an information icon.
  std::function<void(QWidget* parent, const QString& caption, const QString& text)> showCredits;
  // The standard error box for a store error's message.
  std::function<void(std::string_view message)> showError;
  // The colour dialog started on a colour; nothing when cancelled.
  std::function<std::optional<std::uint32_t>(QWidget* parent, std::uint32_t color)> chooseColor;
  // The font dialog started on a font; nothing when cancelled.
  std::function<std::optional<TDFont>(QWidget* parent, const TDFont& font)> chooseFont;
  // The switch starquill-idle run with the arguments given.
  std::function<IdleSwitchRun(const std::vector<std::string>& arguments)> runIdleSwitch;
  // What else on the desktop runs screen savers or blanks the screen.
  std::function<IdleSurroundings()> probeIdle;

  // The user's settings file, QMessageBox, QColorDialog, QFontDialog, the switch and
  // the desktop itself.
  static DialogServices System();
};

class SettingsForm : public QDialog {
  Q_OBJECT
 public:
  // Captions, font and boxes in `language`: the layout table as it is in Japanese; in
  // English the desktop's font, with controls widened where a caption needs it.
  SettingsForm(DialogServices services, Language language, QWidget* parent = nullptr);
  ~SettingsForm() override;

  // Reads the settings into the controls; a value the store cannot give shows its
  // default, and the first such error shows the error box once. The idle row shows
  // what the switch says is on.
  void LoadSettings();

  // The widget of a control (the group box of a radio group).
  QWidget* Control(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

  // What the controls hold now.
  FormState State() const;

  // The font of the form in the language: in Japanese the layout's face as it resolves
  // on this machine, in English the desktop's.
  static QFont FormFont(Language language);

  // Where the controls are.
  const FormGeometry& Geometry() const { return geometry_; }

  // The "start on idle" row below the controls.
  const IdleRow& Idle() const { return *idleRow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // The English form: each control as wide as its caption needs.
  void FitCaptions();
  void SetLabelText(ControlId id, const QString& text);
  std::vector<QWidget*> RadioButtons(const RadioGroup& group) const;
  void ShowState(const FormState& form);
  void ShowSetting(const SettingRow& row, const FormState& form);
  // What the row's control shows now, into `form`.
  void ReadSetting(const SettingRow& row, FormState& form) const;
  void LoadIdleStart();
  // The form's size with the idle row placed below the controls.
  void PlaceIdleRow();
  // Runs the switch when the idle row changed; the error box's text when that failed.
  std::optional<std::string> ApplyIdleStart();
  void StoreAndClose();
  void ChangeColor(ControlId swatch);
  void ChangeFont();

  DialogServices services_;
  Language language_;
  FormGeometry geometry_ = TableGeometry();
  std::unique_ptr<FormStyle> style_;
  std::array<QWidget*, static_cast<std::size_t>(ControlId::Count)> widgets_{};
  IdleRow* idleRow_ = nullptr;  // a child of the form
  TDFont messageFont_;  // what the font button picked; no control holds it
};

}  // namespace sq::qt
