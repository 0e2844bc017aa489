// Compares two pictures (PNG, BMP, any format Qt reads) pixel for pixel: exit 0 when
// they have the same size and the same RGB of every pixel, 1 otherwise, telling where.
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: image_equal A B\n");
    return 2;
  }
  const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  if (a.isNull() || b.isNull()) {
    std::fprintf(stderr, "image_equal: cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
    return 2;
  }
  if (a.size() != b.size()) {
    std::fprintf(stderr, "image_equal: sizes differ: %dx%d and %dx%d\n", a.width(), a.height(), b.width(), b.height());
    return 1;
  }
  long differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if ((rowA[x] & 0xFFFFFFu) == (rowB[x] & 0xFFFFFFu)) continue;
      if (differ++ < 5)
        std::fprintf(stderr, "image_equal: (%d, %d): %06X and %06X\n", x, y, rowA[x] & 0xFFFFFFu, rowB[x] & 0xFFFFFFu);
    }
  }
  if (differ) std::fprintf(stderr, "image_equal: %ld pixels differ\n", differ);
  return differ ? 1 : 0;
}
