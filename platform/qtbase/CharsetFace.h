// The face a font description gets on Linux when its own face is missing: the one
// fontconfig matches for the language of the GDI character set, so that a Japanese,
// Cyrillic or symbol set falls back to a face that covers it, as Windows' font mapper
// does.
#pragma once

#include <QString>

#include <cstdint>

namespace sq::qt {

// The fontconfig language of a GDI character-set code; empty for the sets that name
// no language (DEFAULT_CHARSET, SYMBOL_CHARSET, MAC_CHARSET, OEM_CHARSET).
const char* CharsetLanguage(std::uint8_t charset);

// `face` when it is installed or substituted by an installed face; otherwise the face
// fontconfig matches for `face` in the set's language (a symbol face for
// SYMBOL_CHARSET), or `face` itself for a set without one.
QString FaceForCharset(const QString& face, std::uint8_t charset);

}  // namespace sq::qt
