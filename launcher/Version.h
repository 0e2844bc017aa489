// The product's version and the line --version prints.
#pragma once

#include <string>
#include <string_view>

namespace sq {

// "X.Y.Z", the project version.
std::string_view ProductVersion();

// "starquill X.Y.Z".
std::string VersionLine();

}  // namespace sq
