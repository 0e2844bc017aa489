// Puts new contents in a file's place whole or not at all, and says which. Qt's
// QSaveFile cannot be trusted with this: on a full file system it links its temporary
// file in place even when the last buffered write failed, and reports success.
#pragma once

#include <span>
#include <string>

namespace sq::qt {

// Writes `bytes` to a new file beside `path`, syncs it and renames it over `path`. On
// any failure it removes the new file, leaves `path` as it was, and returns false. A
// file that existed keeps its permissions; a new one gets 0666 less the umask.
bool ReplaceFile(const std::string& path, std::span<const char> bytes);

}  // namespace sq::qt
