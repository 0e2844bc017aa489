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
#include <string>

#include "scene/TextRenderer.h"

namespace sq {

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

  const QFont& Font() const { return font_; }
  // The pixel size (em height) a size in points gets in the current face.
  std::int32_t PixelSize(std::int32_t points) const;

 private:
  void ApplySize(std::int32_t points);

  std::int32_t pixelsPerInch_;
  QFont font_;
  QFontMetrics metrics_;
  std::uint32_t rgb_ = 0;
  // The last text measured: the ticker measures its message every frame.
  std::string measuredText_;
  TextExtent measured_{};
  bool measuredValid_ = false;

  // The texts drawn lately (the message and the readout) in Qt's form, with the
  // rectangle their pixels may reach: a frame converts and measures nothing again.
  struct PreparedText {
    std::string text;
    QString qtext;
    QRect reach;
    QStaticText laidOut;
    bool valid = false;
  };
  const PreparedText& Prepare(std::string_view text);
  PreparedText prepared_[3];
  std::size_t nextPrepared_ = 0;

  QPainter& PainterOn(const Surface& surface);
  QImage canvas_;     // over the back buffer's memory
  QPainter painter_;  // on canvas_, kept from frame to frame
  bool painterStyled_ = false;
};

}  // namespace sq
