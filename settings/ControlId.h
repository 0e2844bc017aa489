// The names of the settings form's controls, in the order of the layout table
// (dialog/FormLayout.cpp). The settings table names the control of each setting, and
// the Windows view numbers its child windows after them.
#pragma once

#include <cstdint>

namespace sq {

enum class ControlId : std::uint8_t {
  None,  // the form itself, as a parent
  BackgroundGroup, WarpSpeedLabel, WarpSlowLabel, WarpSpeedBar, WarpFastLabel,
  CameraTurnGroup, CameraSpeedButton, CameraInitialButton, CameraValueLabel, CameraLeftLabel, CameraTurnBar,
  CameraRightLabel,
  DissolveBox, ShakeBox, StarCountLabel, StarCountSpin, StarCountRangeLabel,
  StarColorLabel, StarColorSwatch, StarColorButton, BackColorLabel, BackColorSwatch, BackColorButton,
  CharactersGroup, OrbitRadiusLabel, OrbitCenterLabel, OrbitRadiusBar, OrbitOuterLabel,
  OrbitTurnGroup, OrbitSpeedButton, OrbitInitialButton, OrbitValueLabel, OrbitLeftLabel, OrbitTurnBar,
  OrbitRightLabel,
  FlyingGroup, FlyingMirelButton, FlyingToviButton, FlyingBothButton,
  ShowMessageBox, MessageGroup, FontNameLabel, FontSizeLabel, FontButton,
  MessageTextLabel, MessageEdit, MessageSpeedLabel, MessageSlowLabel, MessageSpeedBar, MessageFastLabel,
  ShowFpsBox, OkButton, CancelButton,
  Count,
};

}  // namespace sq
