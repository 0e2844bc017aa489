// The settings store of the Linux shell: an INI file read and written with QSettings,
// $XDG_CONFIG_HOME/Miravane/Starquill.ini (~/.config when the variable is not set).
//
// A section is an INI group, a value a key in it. Reading never creates anything; the
// first write creates the folder, and the file appears with the first commit. A file
// that is missing or cannot be read, and a hand-edited value that QSettings does not
// read as a single text (a list such as "a, b", or an "@" form), count as missing, so
// they give the defaults. A path that names anything but a regular file (a FIFO, a
// device, a socket, a folder) is never opened, since reading it could block or never
// end: the store is unreadable then, so reads give the defaults and the first write
// fails as a section that cannot be created.
//
// Writes are gathered and handed to QSettings only by Commit (or, when no commit comes,
// as the store is freed), which stores them as one replacement of the file: QSettings
// writes a temporary file and renames it over the old one, so another process sees all
// of a batch or none of it.
#pragma once

#include <QSettings>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/ValueStore.h"

namespace sq::qt {

class FileStore : public ValueStore {
 public:
  explicit FileStore(const QString& filePath = DefaultPath());

  // The settings file under the user's configuration folder.
  static QString DefaultPath();

  ReadStatus Read(std::string_view section, std::string_view name, StoredValue& out) override;
  bool CreateSection(std::string_view section) override;
  bool OpenSection(std::string_view section) override;
  bool WriteString(std::string_view section, std::string_view name, std::string_view text) override;
  bool Commit(std::string& firstUnsaved) override;

  // Commits what is still pending; a failure here has no one left to tell.
  ~FileStore() override;

 private:
  QString filePath_;
  // Empty when the path names something other than a regular file.
  std::optional<QSettings> settings_;
  // The values written since the last commit, in order: keys and texts.
  std::vector<std::pair<QString, QString>> pending_;
  std::string firstPendingName_;
};

}  // namespace sq::qt
