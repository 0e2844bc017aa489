// The settings store of the Linux shell: an INI file read and written with QSettings,
// $XDG_CONFIG_HOME/Miravane/Starquill.ini (~/.config when the variable is not set).
//
// A section is an INI group, a value a key in it. Reading never creates anything; the
// folder and the file appear with the first commit of a write. A file that is missing
// or cannot be read, and a hand-edited value that QSettings does not read as a single
// text (a list such as "a, b", or an "@" form), count as missing, so they give the
// defaults. Writes are gathered and stored by Commit (or, failing that, when the store
// is freed) as one replacement of the file: QSettings writes a temporary file and
// renames it over the old one, so a reader sees all of a batch of writes or none.
#pragma once

#include <QSettings>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "settings/ValueStore.h"

namespace sq {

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

 private:
  QString filePath_;
  QSettings settings_;
  // The values written since the last commit, in order, as keys and texts.
  std::vector<std::pair<QString, QString>> pending_;
  std::string firstPendingName_;
};

}  // namespace sq
