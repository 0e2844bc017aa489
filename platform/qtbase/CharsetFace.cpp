// Face choice by character set through fontconfig's language matching.
#include "platform/qtbase/CharsetFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace sq::qt {
namespace {

// Resolves a missing face in stages: the character set becomes a language tag or a symbol request,
// fontconfig matches a pattern built from it and the wanted family, and the match's family name is
// the answer. Each early exit hands back the requested face unchanged. No state of its own is kept
// between calls.
constexpr std::uint8_t kSymbolCharset = 2;

// A face with an installed substitute counts as installed, because QFont applies the substitution
// itself when given the original name.
bool Installed(const QString& face) {
  if (QFontDatabase::hasFamily(face)) return true;
  for (const QString& substitute : QFont::substitutes(face)) {
    if (QFontDatabase::hasFamily(substitute)) return true;
  }
  return false;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

const char* CharsetLanguage(std::uint8_t charset) {
  switch (charset) {
    case 0: return "en";       // ANSI_CHARSET
    case 128: return "ja";     // SHIFTJIS_CHARSET
    case 129: return "ko";     // HANGUL_CHARSET
    case 130: return "ko";     // JOHAB_CHARSET
    case 134: return "zh-cn";  // GB2312_CHARSET
    case 136: return "zh-tw";  // CHINESEBIG5_CHARSET
    case 161: return "el";     // GREEK_CHARSET
    case 162: return "tr";     // TURKISH_CHARSET
    case 163: return "vi";     // VIETNAMESE_CHARSET
    case 177: return "he";     // HEBREW_CHARSET
    case 178: return "ar";     // ARABIC_CHARSET
    case 186: return "lt";     // BALTIC_CHARSET
    case 204: return "ru";     // RUSSIAN_CHARSET
    case 222: return "th";     // THAI_CHARSET
    case 238: return "pl";     // EASTEUROPE_CHARSET
    default: return "";
  }
}

QString FaceForCharset(const QString& face, std::uint8_t charset) {
  const char* language = CharsetLanguage(charset);
  const bool symbol = charset == kSymbolCharset;
  // Set 2 also has an empty language, so the symbol flag keeps it from leaving here; set 1 leaves,
  // and 128 goes on with "ja" if the face is missing.
  if ((!symbol && *language == '\0') || Installed(face)) return face;

  Pattern pattern(FcPatternCreate());
  if (!pattern) return face;
  const QByteArray name = face.toUtf8();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  if (symbol) {
    FcPatternAddBool(pattern.get(), FC_SYMBOL, FcTrue);
  } else {
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
  }
  // Both substitutions must precede the match: configuration rules first, then defaults for what
  // is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  // Points into the match's own storage, so the text is copied into a QString before the match is
  // freed on return.
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) return face;
  return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

}  // namespace sq::qt
