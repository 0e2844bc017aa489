// The standard error box on Qt widgets.
#include "platform/qt/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qtbase/Utf.h"
#include "settings/SettingsStore.h"

namespace sq::qt {

void ShowErrorBox(std::string_view message) {
  const std::string text = ErrorBoxText(message);
  QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), FromUtf8(text));
}

}  // namespace sq::qt
