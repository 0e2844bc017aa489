// The message handler in front of Qt's own.
#include "platform/qtbase/RuntimeDirWarning.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace sq::qt {

namespace {

QtMessageHandler previousHandler = nullptr;
bool installed = false;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt 6 words it "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '...'".
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void DropRuntimeDirWarning() {
  // Only once, so that the previous handler is never this one.
  if (installed) return;
  installed = true;
  previousHandler = qInstallMessageHandler(FilterMessage);
}

}  // namespace sq::qt
