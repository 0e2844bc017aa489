// Every text Starquill shows a person, in Japanese and in English: the settings
// dialog's captions, the credits, the error and warning boxes and the window titles.
// Stored keys and values are not texts of this table: they never change with the
// language. A "&" marks a dialog caption's access key; "%s" in a message stands for
// the name it reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace sq {

enum class TextId : std::uint8_t {
  None,  // a control without a caption: the empty text
  AppTitle,
  FormCaption,
  // The settings dialog's controls, in the order of the layout table.
  BackgroundGroup, WarpSpeedLabel, SlowLabel, FastLabel,
  CameraTurnGroup, CameraSpeedButton, CameraInitialButton, CameraValueLabel, LeftLabel, RightLabel,
  DissolveBox, ShakeBox, StarCountLabel, StarCountRangeLabel,
  StarColorLabel, StarColorButton, BackColorLabel, BackColorButton,
  CharactersGroup, OrbitRadiusLabel, OrbitCenterLabel, OrbitOuterLabel,
  OrbitTurnGroup, OrbitSpeedButton, OrbitInitialButton, OrbitValueLabel,
  FlyingGroup, FlyingMirelButton, FlyingToviButton, FlyingBothButton,
  ShowMessageBox, FontNameLabel, FontSizeLabel, FontButton, MessageTextLabel, MessageEdit, MessageSpeedLabel,
  ShowFpsBox, OkButton, CancelButton,
  // Boxes.
  CreditsCaption, CreditsText,
  MissingHandleCaption, MissingHandleText,
  BadTypeMessage, ReadFailedMessage, CreateFailedMessage, WriteFailedMessage,
  // The Linux dialog's "start on idle" row, its accessible names, notes and errors.
  IdleStartBox, IdleMinutesLabel, IdleStartName, IdleMinutesName,
  IdleOtherSaverNote, IdleDesktopSoonerNote, MinutesUnit, SecondsUnit,
  IdleSwitchFailedMessage, IdleSwitchMissingMessage,
  Count,
};

// The text in the language (UTF-8); the empty text for TextId::None.
std::string_view Text(TextId id, Language language);

// The text with its one "%s" replaced by `subject`.
std::string FormatText(TextId id, Language language, std::string_view subject);

// The access key a caption marks with "&" (upper case), or 0 when it has none.
char AccessKey(std::string_view caption);

}  // namespace sq
