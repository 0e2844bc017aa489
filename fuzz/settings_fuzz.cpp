// The settings rules over the in-memory store: any types, texts and store faults for
// every setting of the table. Reading never crashes; the dialog's load and store reach a fixed
// point after one round (what OK stores, the next load and OK store again unchanged).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/FormState.h"
#include "dialog/FormStore.h"
#include "fuzz/FuzzInput.h"
#include "settings/MemoryStore.h"
#include "settings/SettingTable.h"
#include "settings/SettingsStore.h"

namespace {

// The stored name of a setting the input picks.
std::string_view PickKey(FuzzedDataProvider& data) {
  const std::span<const sq::SettingRow> rows = sq::SettingTable();
  return rows[data.ConsumeIntegralInRange<std::size_t>(0, rows.size() - 1)].key;
}

// Loads into a form and stores it with OK; the options read back, or nothing on a
// store error.
std::optional<sq::TSQOption> RoundTrip(sq::MemoryStore& from, sq::MemoryStore& to) {
  sq::FormState form;
  if (sq::LoadForm(from, form).has_value()) return std::nullopt;
  if (sq::StoreForm(to, form).has_value()) return std::nullopt;
  return sq::LoadOptions(to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  sq::MemoryStore store;
  store.unreachable = data.ConsumeBool() && data.ConsumeBool();
  if (data.ConsumeBool()) store.sizeFails.emplace(PickKey(data));
  if (data.ConsumeBool()) store.readFails.emplace(PickKey(data));
  for (const sq::SettingRow& row : sq::SettingTable()) {
    if (!data.ConsumeBool()) continue;
    const auto type = static_cast<sq::ValueType>(data.ConsumeIntegralInRange<int>(0, 2));
    store.Put(sq::kConfigSection, row.key, type, data.ConsumeRandomLengthString(48));
  }

  try {
    sq::LoadOptions(store);
  } catch (const sq::StoreError& error) {
    SQ_FUZZ_CHECK(!sq::ErrorBoxText(error.what()).empty());
  }
  sq::MemoryStore first, second;
  if (const auto once = RoundTrip(store, first)) {
    const auto twice = RoundTrip(first, second);
    SQ_FUZZ_CHECK(twice.has_value() && *twice == *once);
  }
  return 0;
}
