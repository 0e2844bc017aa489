// Prints the stored name of every setting in the settings table, one a line, for
// stored_keys_test.sh.
#include <cstdio>

#include "settings/SettingTable.h"

int main() {
  for (const sq::SettingRow& row : sq::SettingTable()) {
    std::printf("%.*s\n", static_cast<int>(row.key.size()), row.key.data());
  }
  return 0;
}
