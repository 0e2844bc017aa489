// The offline render mode: OffscreenHost, QPainter text, PNG.
#include "platform/qt/RenderMode.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <memory>

#include "launcher/RenderCommand.h"
#include "platform/qt/FileStore.h"
#include "platform/qt/QtTextRenderer.h"
#include "saver/OffscreenHost.h"
#include "saver/OffscreenRender.h"
#include "settings/SettingsStore.h"

namespace sq {

namespace {

// An offline frame's fonts are sized at the common desktop density whatever screen (if
// any) the machine has, so that a render comes out the same everywhere.
constexpr double kRenderDotsPerInch = 96.0;

}  // namespace

int RunRender(int argc, char** argv, const std::vector<std::string>& arguments,
              const std::vector<SettingChange>& changes) {
  RenderCommand command;
  std::string error;
  if (!ParseRenderCommand(arguments, command, error)) {
    std::fprintf(stderr,
                 "starquill: %s\nusage: starquill --render FILE --size WxH [--tick T] [--seed S] "
                 "[--frames N] [--step MS] [setting options]\n",
                 error.c_str());
    return kRenderFailed;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  InstallFontSubstitutes();
  QtTextRenderer text(kRenderDotsPerInch);
  HeapPixels pixels;
  OffscreenHost host(command.width, command.height, [] { return std::make_unique<FileStore>(); }, text, pixels);
  Surface frame;
  try {
    frame = RenderFrames(host, command, [&changes](TSQOption& options) { ApplySettingChanges(changes, options); });
  } catch (const StoreError& storeError) {
    std::fprintf(stderr, "starquill: %s\n", ErrorBoxText(storeError.what()).c_str());
    return kRenderFailed;
  }
  if (frame.pixels == nullptr) {
    std::fprintf(stderr, "starquill: no memory for a %dx%d picture\n", command.width, command.height);
    return kRenderFailed;
  }

  const QImage image(reinterpret_cast<const uchar*>(frame.pixels), frame.width, frame.height,
                     static_cast<qsizetype>(frame.stride) * 4, QImage::Format_RGB32);
  if (!image.save(QString::fromStdString(command.file), "PNG")) {
    std::fprintf(stderr, "starquill: cannot write %s\n", command.file.c_str());
    return kRenderFailed;
  }
  return 0;
}

}  // namespace sq
