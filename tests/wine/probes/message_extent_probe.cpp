// Times what the GDI text renderer does with a stored message of a megabyte before the
// saver's first frame: GetTextExtentPoint32W over the whole text (Measure), and Prepare
// (that extent and every prefix's advance, GetTextExtentExPointW), then one frame's
// DrawPrepared; in the default font, for English and Japanese text. Prints one line
// per text: "<name> <characters> chars: extent N ms, prepare N ms, frame N ms, width W".
// Run by bench/message_extent_wine.sh.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/DibSection.h"
#include "platform/win32/GdiTextRenderer.h"
#include "settings/Options.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

int wmain() {
  sq::win32::DibSection dib;
  sq::win32::GdiTextRenderer text(dib);
  dib.Resize(1024, 768);
  sq::Surface surface = dib.Pixels();
  text.SetFont(sq::DefaultOptions().TextFont, 0xFFFFFF);
  const struct {
    const char* name;
    std::string message;
    int characters;
  } messages[] = {
      {"english", Repeated("Starquill ", 104858), 1048580},
      {"japanese", Repeated("星の流れ ", 200000), 1000000},
  };
  for (const auto& m : messages) {
    LARGE_INTEGER t0, t1, t2, t3;
    QueryPerformanceCounter(&t0);
    const sq::TextExtent extent = text.Measure(m.message);
    QueryPerformanceCounter(&t1);
    text.Prepare(m.message);
    QueryPerformanceCounter(&t2);
    text.DrawPrepared(surface, 300, 100);
    QueryPerformanceCounter(&t3);
    std::printf("%s %d chars: extent %.0f ms, prepare %.0f ms, frame %.1f ms, width %d\n", m.name, m.characters,
                Milliseconds(t0, t1), Milliseconds(t1, t2), Milliseconds(t2, t3), extent.width);
  }
  return 0;
}
