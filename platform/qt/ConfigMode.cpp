// The settings dialog: the form reads the settings before it shows, and OK stores
// them; closing it ends the mode.
#include "platform/qt/SettingsForm.h"
#include "platform/qt/RunModes.h"
#include "platform/linux/UiLanguage.h"

namespace sq::qt {

void RunConfig() {
  SettingsForm form(DialogServices::System(), linux::UiLanguage());
  form.LoadSettings();
  form.exec();
}

}  // namespace sq::qt
