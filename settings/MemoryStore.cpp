// The in-memory store: plain maps, with failures switched on by name.
#include "settings/MemoryStore.h"

namespace sq {

void MemoryStore::Put(std::string_view section, std::string_view name, std::string_view text) {
  Put(section, name, ValueType::String, text);
}

void MemoryStore::Put(std::string_view section, std::string_view name, ValueType type, std::string_view data) {
  sections[std::string(section)][std::string(name)] = StoredValue{type, std::string(data)};
}

const StoredValue* MemoryStore::Find(std::string_view section, std::string_view name) const {
  const auto s = sections.find(section);
  if (s == sections.end()) return nullptr;
  const auto v = s->second.find(name);
  return v == s->second.end() ? nullptr : &v->second;
}

ReadStatus MemoryStore::Read(std::string_view section, std::string_view name, StoredValue& out) {
  // An unreachable store reports every value as Missing, so a reader falls back to its defaults.
  const StoredValue* value = unreachable ? nullptr : Find(section, name);
  if (!value) return ReadStatus::Missing;
  if (sizeFails.contains(name)) return ReadStatus::SizeFailed;
  // The size fault wins over the read fault, and empty data still reads as Ok because there are no
  // bytes to fail on. The caller's out is assigned only on Ok.
  if (readFails.contains(name) && !value->data.empty()) return ReadStatus::ReadFailed;
  out = *value;
  return ReadStatus::Ok;
}

bool MemoryStore::CreateSection(std::string_view section) {
  if (unreachable) return false;
  sections.try_emplace(std::string(section));
  return true;
}

bool MemoryStore::OpenSection(std::string_view section) {
  return !unreachable && !openForWriteFails && sections.contains(section);
}

bool MemoryStore::WriteString(std::string_view section, std::string_view name, std::string_view text) {
  // Noted before the fault check, so a refused write is listed as well.
  written.emplace_back(name);
  if (writeFails.contains(name)) return false;
  const StoredValue* before = Find(section, name);
  // The old value must be copied before Put overwrites it; an empty before means the name was
  // absent and an undo erases it.
  pending_.push_back({std::string(section), std::string(name),
                      before ? std::optional<StoredValue>(*before) : std::nullopt});
  Put(section, name, text);
  return true;
}

bool MemoryStore::Commit(std::string& firstUnsaved) {
  // With nothing pending, a commit succeeds even when commitFails is set.
  const bool ok = !commitFails || pending_.empty();
  if (!ok) {
    firstUnsaved = pending_.front().name;
    // Undone newest first: after writes taking "1" to "2" to "3", restoring "2" and then "1" ends
    // at the original.
    for (auto p = pending_.rbegin(); p != pending_.rend(); ++p) {
      if (p->before) {
        sections[p->section][p->name] = *p->before;
      } else {
        sections[p->section].erase(p->name);
      }
    }
  }
  pending_.clear();
  return ok;
}

}  // namespace sq
