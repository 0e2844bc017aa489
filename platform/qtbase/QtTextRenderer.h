// Text on the back buffer with QPainter: the ticker's and the readout's font from a
// TDFont, measured with QFontMetrics and drawn onto a QImage over the Surface's memory.
//
// The size in points becomes the character height the Windows build gives GDI
// (FontHeightFor) at the dots per inch the renderer is made with (the screen's logical
// DPI: on X11 the Xft.dpi resource when the desktop sets one, else 96, as on Windows):
// an em height for a positive size, a cell height for a negative one. A face that is
// not installed falls back by the character set (FaceForCharset), as on Windows.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/TextRenderer.h"

namespace sq::qt {

// Maps the Windows Japanese gothic face names to the IPA gothic faces, which
// fontconfig does not alias. Once per process, before the first font is made.
void InstallFontSubstitutes();

class QtTextRenderer final : public TextRenderer {
 public:
  explicit QtTextRenderer(double dotsPerInch);

  void SetFont(const TDFont& font, std::uint32_t color) override;
  void SetFontSize(std::int32_t points) override;
  TextExtent Measure(std::string_view text) override;
  PixelRect Draw(Surface& surface, std::int32_t x, std::int32_t y, std::string_view text) override;
  TextExtent Prepare(std::string_view text) override;
  PixelRect DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) override;

  const QFont& Font() const { return font_; }
  // The pixel size (em height) a size in points gets in the current face.
  std::int32_t PixelSize(std::int32_t points) const;

 private:
  void ApplySize(std::int32_t points);

  std::int32_t pixelsPerInch_;
  QFont font_;
  QFontMetrics metrics_;
  std::uint32_t rgb_ = 0;
  // The last text measured: the ticker measures "A" at the end of every pass.
  std::string measuredText_;
  TextExtent measured_{};
  bool measuredValid_ = false;

  // The texts drawn lately (the readout, short messages) in Qt's form, with the
  // rectangle their pixels may reach: a frame converts and measures nothing again.
  struct CachedText {
    std::string text;
    QString qtext;
    QRect reach;
    QStaticText laidOut;
    bool staticMatches = false;  // laidOut draws what drawText draws
    bool valid = false;
  };
  const CachedText& Cached(std::string_view text);
  CachedText cached_[3];
  std::size_t nextCached_ = 0;

  QPainter& PainterOn(const Surface& surface);
  QImage canvas_;     // over the back buffer's memory
  QPainter painter_;  // on canvas_, kept from frame to frame
  bool painterStyled_ = false;

  // The prepared text: its glyphs where the whole text's layout puts them, one run per
  // font, cut into blocks of consecutive glyphs with their horizontal span, so that a
  // frame draws only the blocks near the surface (through a run that points into the
  // glyph arrays, so drawing allocates nothing). Underline and strike-out lines, which
  // glyph runs do not draw as drawText does, take the cut points below; control
  // characters, and decorated right-to-left text, the plain path.
  struct PreparedRun {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QGlyphRun piece;  // the run's font and flags; its glyphs are set per block
  };
  struct GlyphBlock {
    std::size_t run = 0;
    qsizetype first = 0, count = 0;
    double left = 0, right = 0;
  };
  std::vector<PreparedRun> preparedRuns_;
  std::vector<GlyphBlock> preparedBlocks_;
  std::string preparedPlain_;  // the text, when it takes the plain path
  // Decorated text is drawn with drawText, as a piece that starts and ends at cut
  // points well outside the surface: characters whose shape and advance do not depend
  // on their neighbours, at their offsets in the whole text.
  QString preparedText_;
  std::vector<qsizetype> cutIndex_;  // ascending character indexes
  std::vector<double> cutOffset_;    // their offsets from the text's left edge
  bool preparedByGlyphs_ = false;
  TextExtent preparedExtent_{};
  QRect preparedReach_;       // pixels it may change, relative to its cell's corner
  double preparedBaseline_ = 0;  // from the cell's top to the layout's baseline
};

}  // namespace sq::qt
