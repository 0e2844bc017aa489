// The version from the generated header.
#include "launcher/Version.h"

#include "StarquillVersion.h"

namespace sq {

std::string_view ProductVersion() { return STARQUILL_VERSION; }

std::string VersionLine() {
  // Appended rather than "starquill " + ...: GCC 12 warns falsely (-Wrestrict) on that.
  std::string line = "starquill ";
  line += ProductVersion();
  return line;
}

}  // namespace sq
