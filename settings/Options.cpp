// The defaults every setting takes while it is missing from the store.
#include "settings/Options.h"

#include "settings/SettingTable.h"

namespace sq {

TSQOption DefaultOptions() {
  TSQOption options;
  for (const SettingRow& row : SettingTable()) SetFieldValue(row, options, DefaultValue(row));
  return options;
}

}  // namespace sq
