// The settings form as Qt widgets: built from the shared layout table, filled and read
// through FormState, with the model doing the loading and storing.
#include "platform/qt/SettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <vector>

#include "dialog/ControlValues.h"
#include "dialog/FormStore.h"
#include "dialog/IdleStart.h"
#include "dialog/RadioGroups.h"
#include "platform/qt/DialogWidgets.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/IdleRow.h"
#include "platform/qtbase/FileStore.h"
#include "platform/qtbase/FontStyle.h"
#include "platform/qtbase/Utf.h"
#include "settings/SettingTable.h"
#include "text/UiText.h"

namespace sq::qt {
namespace {

using enum ControlId;

// The right edge of what a parent's children may cover: inside a group box's frame.
int InnerRight(const QWidget* parent) {
  const auto* box = qobject_cast<const QGroupBox*>(parent);
  if (box == nullptr) return parent->width();
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box).right() - 2;
}

// The radio group's columns: an item whose caption needs more than its column pushes
// the next ones right, as far as the group's frame allows.
void FitRadioColumns(const std::vector<QWidget*>& items) {
  int next = 0;
  for (QWidget* item : items) {
    const int left = std::max(item->x(), next);
    const int room = InnerRight(item->parentWidget()) + 1 - left;
    item->setGeometry(left, item->y(), std::min(std::max(item->width(), item->sizeHint().width()), room),
                      item->height());
    next = left + item->width();
  }
}

// The width up to the next control of the same parent on the same line.
int RoomToTheRight(const ControlSpec& c) {
  int room = kFormClientWidth;
  for (const ControlSpec& other : FormControls()) {
    const bool sameLine = other.rect.top < c.rect.top + c.rect.height && c.rect.top < other.rect.top + other.rect.height;
    if (other.parent == c.parent && sameLine && other.rect.left > c.rect.left) {
      room = std::min(room, other.rect.left - c.rect.left);
    }
  }
  return std::max(room, c.rect.width);
}

// Checks or clears one button of an exclusive set; a set may have none checked.
void SetRadio(QWidget* widget, bool on) {
  auto* button = static_cast<QRadioButton*>(widget);
  if (button->isChecked() == on) return;
  if (on) {
    button->setChecked(true);
    return;
  }
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

bool IsChecked(QWidget* widget) { return static_cast<QAbstractButton*>(widget)->isChecked(); }

// The index of the group's checked button, -1 when none is.
std::int32_t CheckedIndex(const std::vector<QWidget*>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (IsChecked(buttons[i])) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Only the group's tab stop takes the focus from Tab; a click reaches any button.
void UpdateRadioTabStops(const RadioGroup& group, const std::vector<QWidget*>& buttons) {
  const ControlId stop = RadioTabStop(group, CheckedIndex(buttons));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setFocusPolicy(group.buttons[i] == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

QFont ToQFont(const TDFont& font) {
  QFont f(FromUtf8(font.Name));
  if (font.Size > 0) f.setPointSize(font.Size);
  ApplyFontStyle(f, font.Style);
  return f;
}

// The character set has no meaning here and stays as it was.
TDFont ToTDFont(const QFont& f, std::uint8_t charset) {
  TDFont font;
  font.Name = f.family().toStdString();
  font.Size = f.pointSize() > 0 ? f.pointSize() : (f.pixelSize() * 72 + 48) / 96;
  font.Style = static_cast<std::uint8_t>((f.weight() >= QFont::Bold ? FontStyle::kBold : 0) | (f.italic() ? FontStyle::kItalic : 0) |
                                         (f.underline() ? FontStyle::kUnderline : 0) | (f.strikeOut() ? FontStyle::kStrikeOut : 0));
  font.Charset = charset;
  return font;
}

std::optional<TDFont> RunFontDialog(QWidget* parent, const TDFont& font) {
  QFontDialog dialog(ToQFont(font), parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setFont(parent->font());
  // No effects: the group of underline and strike-out boxes is hidden, so those two
  // styles come back as they went in.
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToTDFont(dialog.selectedFont(), font.Charset);
}

// The space a group box's caption takes on its frame line, as FormStyle draws it.
int GroupCaptionWidth(const QGroupBox* box) {
  return box->title().isEmpty() ? 0 : box->fontMetrics().horizontalAdvance(box->title()) + 2 * kGroupCaptionIndent + 4;
}

}  // namespace


DialogServices DialogServices::System() {
  DialogServices s;
  s.openStore = [] { return std::make_unique<FileStore>(); };
  s.showCredits = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    // A box is a window of its own, which takes no font from its parent unasked.
    if (parent != nullptr) box.setFont(parent->font());
    box.exec();
  };
  s.showError = [](std::string_view message) { ShowErrorBox(message); };
  s.chooseColor = [](QWidget* parent, std::uint32_t color) -> std::optional<std::uint32_t> {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), parent);
    if (!chosen.isValid()) return std::nullopt;
    return ToColorRef(chosen);
  };
  s.chooseFont = RunFontDialog;
  s.runIdleSwitch = RunIdleSwitch;
  s.probeIdle = ProbeIdleSurroundings;
  return s;
}

// Labels fit their text, from their place in the layout; one that would then cross its
// group's frame moves left by as much.
void SettingsForm::SetLabelText(ControlId id, const QString& text) {
  auto* label = static_cast<QLabel*>(Control(id));
  label->setText(text);
  const QSize hint = label->sizeHint();
  label->resize(hint.width(), std::max(hint.height(), geometry_.Rect(id).height));
  const int left = std::min(geometry_.Rect(id).left, InnerRight(label->parentWidget()) - hint.width());
  label->move(std::max(left, 0), label->y());
}

QFont SettingsForm::FormFont(Language language) {
  if (language == Language::English) return QApplication::font();
  const QString face = FromUtf8(kFormFontFace);
  if (!QFontDatabase::hasFamily(face)) QFont::insertSubstitution(face, QStringLiteral("IPAPGothic"));
  QFont font(face);
  font.setPixelSize(kFormFontPixels);
  return font;
}

SettingsForm::SettingsForm(DialogServices services, Language language, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), language_(language), style_(std::make_unique<FormStyle>()) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(FromUtf8(Text(TextId::FormCaption, language_)));
  setFont(FormFont(language_));
  setStyle(style_.get());
  CreateControls();
  if (language_ == Language::English) FitCaptions();
  idleRow_ = new IdleRow(this, style_.get(), language_);
  // Below the form's last tab stop, in the order it is seen.
  setTabOrder(Control(CancelButton), idleRow_->Box());
  setTabOrder(idleRow_->Box(), idleRow_->Minutes());
  connect(idleRow_, &IdleRow::NoteChanged, this, &SettingsForm::PlaceIdleRow);
  PlaceIdleRow();
  ShowState(FormState{});
}

void SettingsForm::PlaceIdleRow() {
  const int width = std::max(geometry_.clientWidth, idleRow_->NeededWidth());
  setFixedSize(width, idleRow_->Place(geometry_.clientHeight, width));
}

// The controls go before the style they use.
SettingsForm::~SettingsForm() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

void SettingsForm::CreateControls() {
  const std::vector<ControlId> order = CreationOrder();
  for (ControlId id : order) {
    const ControlSpec& c = ControlOf(id);
    QWidget* parent = c.parent == None ? this : Control(c.parent);
    const QString caption = FromUtf8(CaptionOf(id, language_));
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::GroupBox:
      case ControlKind::RadioGroup:
        w = new QGroupBox(caption, parent);
        break;
      case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
      }
      case ControlKind::TrackBar:
        w = new TrackBar(TrackBarRangeOf(id), parent);
        break;
      case ControlKind::CheckBox:
        w = new QCheckBox(caption, parent);
        break;
      case ControlKind::RadioButton:
        w = new QRadioButton(caption, parent);
        break;
      case ControlKind::SpinEdit:
        w = new SpinEditBox(SettingOfControl(id)->range, parent);
        break;
      case ControlKind::Shape:
        w = new ColorSwatch(parent);
        break;
      case ControlKind::Button:
        w = new QPushButton(caption, parent);
        break;
      case ControlKind::Edit:
        w = new QLineEdit(caption, parent);
        break;
    }
    w->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
    w->setStyle(style_.get());
    for (QWidget* inner : w->findChildren<QWidget*>()) inner->setStyle(style_.get());
    // The installed fonts can be wider than the system's: a caption that would be cut
    // off widens its box, as far as the next control on its line.
    if (language_ == Language::Japanese && (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) &&
        (c.parent == None || ControlOf(c.parent).kind != ControlKind::RadioGroup)) {
      w->resize(std::clamp(w->sizeHint().width(), c.rect.width, RoomToTheRight(c)), w->height());
    }
    widgets_[static_cast<std::size_t>(id)] = w;
  }
  for (const RadioGroup& group : RadioGroups()) {
    if (language_ == Language::Japanese &&
        ControlOf(ControlOf(group.buttons.front()).parent).kind == ControlKind::RadioGroup) {
      FitRadioColumns(RadioButtons(group));
    }
  }

  // Access keys of labels lead to their focus controls; the tab order is the layout's.
  QWidget* previousStop = nullptr;
  for (ControlId id : order) {
    const ControlSpec& c = ControlOf(id);
    if (c.focusControl != None) static_cast<QLabel*>(Control(id))->setBuddy(Control(c.focusControl));
    // Sized once the buddy is set: without one, "&" counts as a character.
    if (c.kind == ControlKind::Label) SetLabelText(id, FromUtf8(CaptionOf(id, language_)));
    if (!IsTabStop(c)) continue;
    if (previousStop) setTabOrder(previousStop, Control(id));
    previousStop = Control(id);
  }

  // The ticker's check box is the title of its group: drawn over the group's frame.
  Control(ShowMessageBox)->setAutoFillBackground(true);
  Control(ShowMessageBox)->raise();
  Control(ShowFpsBox)->installEventFilter(this);

  for (const RadioGroup& group : RadioGroups()) {
    const std::vector<QWidget*> buttons = RadioButtons(group);
    for (QWidget* button : buttons) {
      connect(static_cast<QAbstractButton*>(button), &QAbstractButton::toggled, this,
              [&group, buttons] { UpdateRadioTabStops(group, buttons); });
    }
    UpdateRadioTabStops(group, buttons);
  }

  auto* ok = static_cast<QPushButton*>(Control(OkButton));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &SettingsForm::StoreAndClose);
  connect(static_cast<QPushButton*>(Control(CancelButton)), &QPushButton::clicked, this, &QDialog::reject);
  for (const SettingRow& row : SettingTable()) {
    if (row.control.binding != DialogBinding::ColorSwatch) continue;
    connect(static_cast<QPushButton*>(Control(row.control.picker)), &QPushButton::clicked, this,
            [this, &row] { ChangeColor(row.control.id); });
  }
  connect(static_cast<QPushButton*>(Control(FontButton)), &QPushButton::clicked, this, &SettingsForm::ChangeFont);
}

// Each caption's width as its widget measures it.
void SettingsForm::FitCaptions() {
  geometry_ = sq::FitCaptions([this](const ControlSpec& c, CaptionPlace place) {
    QWidget* w = Control(c.id);
    return place == CaptionPlace::GroupFrame ? GroupCaptionWidth(static_cast<QGroupBox*>(w)) : w->sizeHint().width();
  });
  for (const ControlSpec& c : FormControls()) {
    const ControlRect& r = geometry_.Rect(c.id);
    if (c.kind == ControlKind::Label) {
      Control(c.id)->move(r.left, r.top);
    } else {
      Control(c.id)->setGeometry(r.left, r.top, r.width, r.height);
    }
  }
}

void SettingsForm::ShowState(const FormState& form) {
  for (const SettingRow& row : SettingTable()) ShowSetting(row, form);
  messageFont_ = MessageFont(form);
  SetLabelText(FontNameLabel, QString::fromStdString(form.fontNameLabel));
  SetLabelText(FontSizeLabel, QString::fromStdString(form.fontSizeLabel));
}

void SettingsForm::ShowSetting(const SettingRow& row, const FormState& form) {
  const SettingValue& value = form.Shown(row);
  QWidget* control = Control(row.control.id);
  switch (row.control.binding) {
    case DialogBinding::TrackBar:
      static_cast<QSlider*>(control)->setValue(value.number);
      break;
    case DialogBinding::SpinEdit:
      static_cast<SpinEditBox*>(control)->SetText(QString::fromStdString(value.text));
      break;
    case DialogBinding::CheckBox:
      static_cast<QCheckBox*>(control)->setChecked(value.number != 0);
      break;
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: {
      const RadioGroup& group = RadioGroupOf(row);
      const std::int32_t selected = group.Selected(form);
      for (std::size_t i = 0; i < group.buttons.size(); ++i) {
        SetRadio(Control(group.buttons[i]), static_cast<std::int32_t>(i) == selected);
      }
      break;
    }
    case DialogBinding::ColorSwatch:
      static_cast<ColorSwatch*>(control)->SetColor(static_cast<std::uint32_t>(value.number));
      break;
    case DialogBinding::TextEdit: {
      // The length limit binds typing only: a longer stored text is kept whole.
      auto* edit = static_cast<QLineEdit*>(control);
      const QString text = QString::fromStdString(value.text);
      edit->setMaxLength(std::max<int>(row.range.high, static_cast<int>(text.size())));
      edit->setText(text);
      edit->setCursorPosition(0);
      break;
    }
    case DialogBinding::FontDialog:  // the labels show the font
      break;
  }
}

FormState SettingsForm::State() const {
  FormState form;
  SetMessageFont(form, messageFont_);
  for (const SettingRow& row : SettingTable()) ReadSetting(row, form);
  form.fontNameLabel = static_cast<QLabel*>(Control(FontNameLabel))->text().toStdString();
  form.fontSizeLabel = static_cast<QLabel*>(Control(FontSizeLabel))->text().toStdString();
  return form;
}

void SettingsForm::ReadSetting(const SettingRow& row, FormState& form) const {
  SettingValue& value = form.Shown(row);
  QWidget* control = Control(row.control.id);
  switch (row.control.binding) {
    case DialogBinding::TrackBar:
      value.number = static_cast<QSlider*>(control)->value();
      break;
    case DialogBinding::SpinEdit:
      value.text = static_cast<SpinEditBox*>(control)->text().toStdString();
      break;
    case DialogBinding::CheckBox:
      value.number = IsChecked(control);
      break;
    case DialogBinding::RadioPair:
    case DialogBinding::RadioGroup: {
      const RadioGroup& group = RadioGroupOf(row);
      group.Select(form, CheckedIndex(RadioButtons(group)));
      break;
    }
    case DialogBinding::ColorSwatch:
      value.number = static_cast<std::int32_t>(static_cast<ColorSwatch*>(control)->Color());
      break;
    case DialogBinding::TextEdit:
      value.text = static_cast<QLineEdit*>(control)->text().toStdString();
      break;
    case DialogBinding::FontDialog:  // held in messageFont_
      break;
  }
}

std::vector<QWidget*> SettingsForm::RadioButtons(const RadioGroup& group) const {
  std::vector<QWidget*> buttons;
  for (ControlId id : group.buttons) buttons.push_back(Control(id));
  return buttons;
}

void SettingsForm::LoadSettings() {
  FormState form;
  std::optional<StoreError> error;
  {
    std::unique_ptr<ValueStore> store = services_.openStore();
    error = LoadForm(*store, form);
  }
  ShowState(form);
  LoadIdleStart();
  if (error) services_.showError(error->Message(language_));
}

void SettingsForm::LoadIdleStart() {
  const IdleSwitchRun run = services_.runIdleSwitch({"status"});
  std::optional<IdleStart> current;
  std::optional<std::string> problem;
  switch (run.outcome) {
    case IdleSwitchRun::Outcome::Missing:
      problem = Text(TextId::IdleSwitchMissingMessage, language_);
      break;
    case IdleSwitchRun::Outcome::Failed:
      problem = FormatText(TextId::IdleSwitchFailedMessage, language_, run.failure);
      break;
    case IdleSwitchRun::Outcome::Done:
      current = ReadIdleStatus(run.output);
      if (!current) problem = FormatText(TextId::IdleSwitchFailedMessage, language_, run.output);
      break;
  }
  idleRow_->Show(current, problem, services_.probeIdle());
}

std::optional<std::string> SettingsForm::ApplyIdleStart() {
  const std::optional<IdleStart>& current = idleRow_->Current();
  const IdleStart chosen = idleRow_->Chosen();
  if (!current || !IdleStartChanged(*current, chosen)) return std::nullopt;
  const IdleSwitchRun run = services_.runIdleSwitch(IdleSwitchArguments(chosen));
  switch (run.outcome) {
    case IdleSwitchRun::Outcome::Done:
      idleRow_->Applied(chosen);
      return std::nullopt;
    case IdleSwitchRun::Outcome::Missing:
      return std::string(Text(TextId::IdleSwitchMissingMessage, language_));
    case IdleSwitchRun::Outcome::Failed:
      break;
  }
  return FormatText(TextId::IdleSwitchFailedMessage, language_, run.failure);
}

// The idle row and the settings are applied each on its own: a failure of one keeps
// the other.
void SettingsForm::StoreAndClose() {
  const std::optional<std::string> idleError = ApplyIdleStart();
  std::optional<StoreError> error;
  {
    std::unique_ptr<ValueStore> store = services_.openStore();
    error = StoreForm(*store, State());
  }
  if (idleError) services_.showError(*idleError);
  if (error) {
    services_.showError(error->Message(language_));
    return;
  }
  accept();
}

void SettingsForm::ChangeColor(ControlId swatchId) {
  auto* swatch = static_cast<ColorSwatch*>(Control(swatchId));
  if (std::optional<std::uint32_t> chosen = services_.chooseColor(this, swatch->Color())) swatch->SetColor(*chosen);
}

void SettingsForm::ChangeFont() {
  std::optional<TDFont> chosen = services_.chooseFont(this, messageFont_);
  if (!chosen) return;
  messageFont_ = *chosen;
  SetLabelText(FontNameLabel, FromUtf8(messageFont_.Name));
  SetLabelText(FontSizeLabel, QString::number(messageFont_.Size));
}

// A press with Shift held on the FPS check box, any button, shows the credits
// instead of toggling the box.
bool SettingsForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Control(ShowFpsBox) &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier)) {
    services_.showCredits(this, FromUtf8(Text(TextId::CreditsCaption, language_)),
                          FromUtf8(Text(TextId::CreditsText, language_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace sq::qt
