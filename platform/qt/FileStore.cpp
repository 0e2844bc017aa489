// The INI file store over QSettings.
#include "platform/qt/FileStore.h"

#include <QStandardPaths>
#include <QVariant>

namespace sq {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Key(std::string_view section, std::string_view name) { return FromUtf8(section) + u'/' + FromUtf8(name); }

}  // namespace

FileStore::FileStore(const QString& filePath) : filePath_(filePath), settings_(filePath, QSettings::IniFormat) {}

QString FileStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Miravane/Starquill.ini");
}

ReadStatus FileStore::Read(std::string_view section, std::string_view name, StoredValue& out) {
  const QVariant value = settings_.value(Key(section, name));
  if (value.typeId() != QMetaType::QString) return ReadStatus::Missing;
  out.type = ValueType::String;
  out.data = value.toString().toStdString();
  return ReadStatus::Ok;
}

bool FileStore::CreateSection(std::string_view) {
  // An INI group exists through its keys; here it only matters that the file can be
  // written, its folder created first where it is missing.
  return settings_.isWritable();
}

bool FileStore::OpenSection(std::string_view) { return true; }

bool FileStore::WriteString(std::string_view section, std::string_view name, std::string_view text) {
  if (pending_.empty()) firstPendingName_ = std::string(name);
  pending_.emplace_back(Key(section, name), FromUtf8(text));
  settings_.setValue(pending_.back().first, pending_.back().second);
  return true;
}

bool FileStore::Commit(std::string& firstUnsaved) {
  if (pending_.empty()) return true;
  settings_.sync();
  // QSettings keeps the first error it met, reading included, so the file itself is
  // asked whether the batch arrived.
  QSettings written(filePath_, QSettings::IniFormat);
  bool arrived = true;
  for (const auto& [key, text] : pending_) {
    const QVariant value = written.value(key);
    arrived = arrived && value.typeId() == QMetaType::QString && value.toString() == text;
  }
  pending_.clear();
  if (!arrived) firstUnsaved = firstPendingName_;
  return arrived;
}

}  // namespace sq
