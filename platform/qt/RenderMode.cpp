// The offline render mode: OffscreenHost, QPainter text, PNG.
#include "platform/qt/RenderMode.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <memory>

#include "launcher/RenderArguments.h"
#include "platform/qtbase/FileStore.h"
#include "platform/qtbase/QtTextRenderer.h"
#include "platform/qt/ReplaceFile.h"
#include "saver/OffscreenHost.h"
#include "saver/OffscreenRender.h"

namespace sq::qt {

namespace {

// An offline frame's fonts are sized at the common desktop density whatever screen (if
// any) the machine has, so that a render comes out the same everywhere.
constexpr double kRenderDotsPerInch = 96.0;

// The PNG is encoded in memory first, then replaces the target whole: a full file
// system or an unwritable folder leaves no partial picture behind.
bool WritePng(const Surface& frame, const std::string& file) {
  const QImage image(reinterpret_cast<const uchar*>(frame.pixels), frame.width, frame.height,
                     static_cast<qsizetype>(frame.stride) * 4, QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return ReplaceFile(file, std::span<const char>(png.constData(), static_cast<std::size_t>(png.size())));
}

}  // namespace

int RunRenderMode(int argc, char** argv, const std::vector<std::string>& arguments,
              const std::vector<SettingChange>& changes) {
  RenderCommand command;
  std::string error;
  if (!ParseRenderCommand(arguments, command, error)) {
    std::fprintf(stderr, "starquill: %s\n", RenderArgumentsMessage(error, true).c_str());
    return kRenderFailed;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  InstallFontSubstitutes();
  QtTextRenderer text(kRenderDotsPerInch);
  MemoryImage image;
  OffscreenHost host(command.width, command.height, [] { return std::make_unique<FileStore>(); }, text, image);
  const RenderOutcome outcome = RenderToFile(host, command, WritePng, [&changes](TSQOption& options) {
    ApplySettingChanges(changes, options);
  });
  if (outcome.exitCode != 0) std::fprintf(stderr, "starquill: %s\n", outcome.message.c_str());
  return outcome.exitCode;
}

}  // namespace sq::qt
