// The INI file store over QSettings.
#include "platform/qtbase/FileStore.h"

#include <QFile>
#include <QStandardPaths>
#include <QVariant>

#include <sys/stat.h>

#include <optional>

#include "platform/qtbase/Utf.h"

namespace sq::qt {

namespace {

QString Key(std::string_view section, std::string_view name) { return FromUtf8(section) + u'/' + FromUtf8(name); }

// Which file a path names right now: device and inode, or nothing when there is none.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return std::pair(info.st_dev, info.st_ino);
}

// True unless the path names an existing file that is not a regular one. The check
// follows symbolic links, as opening would.
bool MayOpen(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace

FileStore::FileStore(const QString& filePath) : filePath_(filePath) {
  if (MayOpen(filePath)) settings_.emplace(filePath, QSettings::IniFormat);
}

FileStore::~FileStore() {
  std::string unused;
  Commit(unused);
}

QString FileStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Miravane/Starquill.ini");
}

ReadStatus FileStore::Read(std::string_view section, std::string_view name, StoredValue& out) {
  const QString key = Key(section, name);
  QVariant value;
  for (auto p = pending_.rbegin(); p != pending_.rend() && !value.isValid(); ++p) {
    if (p->first == key) value = p->second;
  }
  if (!value.isValid() && settings_) value = settings_->value(key);
  if (value.typeId() != QMetaType::QString) return ReadStatus::Missing;
  out.type = ValueType::String;
  out.data = value.toString().toStdString();
  return ReadStatus::Ok;
}

bool FileStore::CreateSection(std::string_view) {
  // An INI group exists through its keys; what matters is that the file can be
  // written. QSettings creates the missing folder to find out.
  return settings_ && settings_->isWritable();
}

bool FileStore::OpenSection(std::string_view) { return true; }

bool FileStore::WriteString(std::string_view section, std::string_view name, std::string_view text) {
  if (pending_.empty()) firstPendingName_ = std::string(name);
  pending_.emplace_back(Key(section, name), FromUtf8(text));
  return true;
}

bool FileStore::Commit(std::string& firstUnsaved) {
  if (pending_.empty()) return true;
  if (!settings_) {
    pending_.clear();
    firstUnsaved = firstPendingName_;
    return false;
  }
  // QSettings keeps the first error it ever met, one from reading a broken file too,
  // so its status cannot tell whether this write worked. A write that worked has put
  // a new file in the old one's place.
  const auto before = FileIdentity(filePath_);
  for (const auto& [key, text] : pending_) settings_->setValue(key, text);
  settings_->sync();
  const auto after = FileIdentity(filePath_);
  pending_.clear();
  const bool stored = after && after != before;
  if (!stored) firstUnsaved = firstPendingName_;
  return stored;
}

}  // namespace sq::qt
