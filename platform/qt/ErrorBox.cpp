// The standard error box on Qt widgets.
#include "platform/qt/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "settings/SettingsStore.h"

namespace sq::qt {

void ShowErrorBox(std::string_view message) {
  const std::string text = ErrorBoxText(message);
  QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace sq::qt
