// Runs the Qt shell's tests inside a QApplication, on the offscreen platform unless a
// display test asks for another.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Starquill"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
