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
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/qtbase/PreparedText.h"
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
  void Prepare(std::string_view text) override;
  PixelRect DrawPrepared(Surface& surface, std::int32_t x, std::int32_t y) override;
  bool PreparedNarrowerThan(std::int64_t limit) override;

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

  // The prepared text: control characters (tabs, line breaks), where a layout and
  // drawText part ways, take the plain path (drawText of the whole); any other text is
  // measured and shaped piece by piece.
  PreparedText prepared_;
  std::string preparedPlain_;
  bool preparedIsPlain_ = false;
  std::optional<std::int32_t> plainWidth_;
};

}  // namespace sq::qt
