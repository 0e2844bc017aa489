// INI bytes through the Linux shell's file store (QSettings): any file reads as
// settings or as defaults, never a crash; a store error names a value.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "platform/qtbase/FileStore.h"
#include "settings/SettingsStore.h"

namespace {

// One file per fuzzing process, rewritten for each input.
const QString& ScratchFile() {
  static const QString path = [] {
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/starquill-ini-fuzz-XXXXXX"));
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    std::atexit([] { QFile::remove(ScratchFile()); });
    return QFile::decodeName(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  {
    QFile file(ScratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(size));
  }
  sq::qt::FileStore store(ScratchFile());
  try {
    sq::LoadOptions(store);
  } catch (const sq::StoreError& error) {
    SQ_FUZZ_CHECK(error.what()[0] != '\0');
  }
  return 0;
}
