// A ValueStore held in memory, for tests and for the offline renderer. It can be set up
// with values of any type and made to fail in each of the ways a real store can.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ValueStore.h"

namespace sq {

class MemoryStore : public ValueStore {
 public:
  // Sections by name, each with its values by name.
  using Section = std::map<std::string, StoredValue, std::less<>>;
  std::map<std::string, Section, std::less<>> sections;

  // Faults to play.
  bool unreachable = false;        // the product key can be neither opened nor created
  bool openForWriteFails = false;  // a section is created but cannot then be opened
  bool commitFails = false;        // the writes since the last commit are lost
  std::set<std::string, std::less<>> sizeFails;   // value names whose size cannot be had
  std::set<std::string, std::less<>> readFails;   // value names whose data cannot be read
  std::set<std::string, std::less<>> writeFails;  // value names that cannot be set

  // Every value name written, in order, committed or not.
  std::vector<std::string> written;

  // Puts a string value, or one of any type and data.
  void Put(std::string_view section, std::string_view name, std::string_view text);
  void Put(std::string_view section, std::string_view name, ValueType type, std::string_view data);

  // The stored value, or null when it is missing.
  const StoredValue* Find(std::string_view section, std::string_view name) const;

  ReadStatus Read(std::string_view section, std::string_view name, StoredValue& out) override;
  bool CreateSection(std::string_view section) override;
  bool OpenSection(std::string_view section) override;
  bool WriteString(std::string_view section, std::string_view name, std::string_view text) override;
  bool Commit(std::string& firstUnsaved) override;

 private:
  struct Pending {
    std::string section, name;
    std::optional<StoredValue> before;  // what a failed commit restores
  };
  std::vector<Pending> pending_;
};

}  // namespace sq
