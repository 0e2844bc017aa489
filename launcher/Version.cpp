// The version from the generated header.
#include "launcher/Version.h"

#include "StarquillVersion.h"

namespace sq {

std::string_view ProductVersion() { return STARQUILL_VERSION; }

std::string VersionLine() { return "starquill " + std::string(ProductVersion()); }

}  // namespace sq
