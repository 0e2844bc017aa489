// The INI file store against the real file system, in a configuration folder of the
// test's own: texts round-trip, hand-edited and broken files give defaults, and write
// failures reach the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "platform/qt/ErrorBox.h"
#include "platform/qtbase/FileStore.h"
#include "settings/SettingsStore.h"
#include "tests/StoreErrorOf.h"
#include "tests/qt/ModalBox.h"

namespace sq::qt {
namespace {

constexpr std::string_view kSection = kConfigSection;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
  }

  QString ConfigHome() const { return home_.path(); }
  QString SettingsFile() const { return home_.path() + "/Miravane/Starquill.ini"; }

  void WriteFile(const QByteArray& bytes) const {
    ASSERT_TRUE(QDir().mkpath(home_.path() + "/Miravane"));
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

 private:
  QTemporaryDir home_;
};

TEST_F(FileStoreTest, LivesUnderTheUsersConfigurationFolder) {
  EXPECT_EQ(FileStore::DefaultPath(), SettingsFile());
}

TEST_F(FileStoreTest, MissingFileGivesDefaultsAndReadingCreatesNothing) {
  FileStore store;
  EXPECT_EQ(LoadOptions(store), DefaultOptions());
  EXPECT_FALSE(QDir(ConfigHome() + "/Miravane").exists());
}

TEST_F(FileStoreTest, TextsRoundTripThroughTheFile) {
  const std::string texts[] = {
      "",           "  leading and trailing  ", "a=b",        "semi;colon", "#hash",
      "\"quoted\"", "'single'",                 "back\\slash\\", "a, b, c",  "ＭＳ ゴシック",
      "@at",        "tab\there",                "line\nbreak", "[Config]",  "日本語のメッセージ",
  };
  {
    FileStore store;
    for (std::size_t i = 0; i < std::size(texts); ++i) WriteTextValue(store, kSection, "Text" + std::to_string(i), texts[i]);
    CommitWrites(store);
  }
  ASSERT_TRUE(QFile::exists(SettingsFile()));
  FileStore store;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(ReadTextValue(store, kSection, "Text" + std::to_string(i), "default"), texts[i]);
  }
}

TEST_F(FileStoreTest, WritesReachTheFileTogetherAtTheCommit) {
  TSQOption changed = DefaultOptions();
  FileStore writer;
  WriteIntValue(writer, kSection, "WarpSpeed", 9);
  WriteIntValue(writer, kSection, "RotSpeed", -20);
  WriteBoolValue(writer, kSection, "ShowFPS", true);
  {
    FileStore reader;
    EXPECT_EQ(LoadOptions(reader), changed);
  }
  CommitWrites(writer);
  changed.WarpSpeed = 9;
  changed.RotSpeed = -20;
  changed.ShowFPS = true;
  FileStore reader;
  EXPECT_EQ(LoadOptions(reader), changed);
}

TEST_F(FileStoreTest, StoreFreedWithoutCommitKeepsWhatWasWritten) {
  // As after an error in the middle of the dialog's writes.
  {
    FileStore store;
    WriteIntValue(store, kSection, "WarpSpeed", 9);
    WriteTextValue(store, kSection, "MessageText", "kept");
  }
  FileStore store;
  EXPECT_EQ(ReadIntValue(store, kSection, "WarpSpeed", 0), 9);
  EXPECT_EQ(ReadTextValue(store, kSection, "MessageText", ""), "kept");
}

TEST_F(FileStoreTest, HandEditedValuesFollowTheReadingRules) {
  WriteFile(
      "[Config]\n"
      "NumStars=0x10\n"
      "WarpSpeed = 7 \n"
      "TextSize=\"12 \"\n"
      "MessageText=Hello, world\n"
      "TextName=ＭＳ 明朝\n"
      "ShowFPS=@Invalid()\n"
      "Extra=@ByteArray(abc)\n"
      "RotSpeed=\n"
      "[Other]\n"
      "MirelRadius=1\n");
  FileStore store;
  TSQOption expected = DefaultOptions();
  expected.NumStars = 16;
  expected.WarpSpeed = 7;             // INI values are trimmed
  expected.TextFont.Name = "ＭＳ 明朝";  // UTF-8 as written
  const TSQOption o = LoadOptions(store);
  EXPECT_EQ(o, expected);
  // A list, an "@" form and a quoted trailing space give the defaults.
  EXPECT_EQ(o.MessageText, "Glimmerfall");
  EXPECT_EQ(o.TextFont.Size, 24);
  EXPECT_EQ(ReadTextValue(store, kSection, "Extra", "default"), "default");
  EXPECT_EQ(ReadTextValue(store, kSection, "RotSpeed", "default"), "");
}

TEST_F(FileStoreTest, GarbageFileGivesDefaultsAndIsReplacedOnWrite) {
  std::mt19937 random(12345);
  QByteArray garbage;
  for (int i = 0; i < 8192; ++i) garbage.append(static_cast<char>(random() & 0xFF));
  garbage.append("\n[Config\n=\\\n\"\\x");
  WriteFile(garbage);
  {
    FileStore store;
    EXPECT_EQ(LoadOptions(store), DefaultOptions());
    WriteIntValue(store, kSection, "NumStars", 123);
    CommitWrites(store);
  }
  FileStore store;
  EXPECT_EQ(ReadIntValue(store, kSection, "NumStars", 0), 123);
}

TEST_F(FileStoreTest, UnwritableLocationRaisesTheSectionError) {
  // A plain file where the folder should be: no one, root included, can create it.
  WriteFile("");
  QFile::remove(SettingsFile());
  ASSERT_TRUE(QDir(ConfigHome()).rmdir("Miravane"));
  QFile blocker(ConfigHome() + "/Miravane");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  FileStore store;
  EXPECT_EQ(LoadOptions(store), DefaultOptions());
  EXPECT_EQ(ErrorOf([&] { WriteIntValue(store, kSection, "WarpSpeed", 9); }), "ｷｰ Config の作成に失敗しました");
}

TEST_F(FileStoreTest, SettingsPathThatIsNoRegularFileIsNeverOpened) {
  // Opening a FIFO for reading would wait for a writer for ever; a device could give
  // endless bytes. Each reads as defaults, and OK in the dialog raises the section error.
  const struct {
    const char* name;
    std::function<bool(const QByteArray&)> make;
  } cases[] = {
      {"FIFO", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; }},
      {"device", [](const QByteArray& path) { return ::symlink("/dev/zero", path.constData()) == 0; }},
      {"folder", [](const QByteArray& path) { return QDir().mkdir(QFile::decodeName(path)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QDir().mkpath(ConfigHome() + "/Miravane"));
    const QByteArray path = QFile::encodeName(SettingsFile());
    ASSERT_TRUE(c.make(path));
    struct stat before {};
    ASSERT_EQ(::lstat(path.constData(), &before), 0);
    {
      FileStore store;
      EXPECT_EQ(LoadOptions(store), DefaultOptions());
      EXPECT_EQ(ErrorOf([&] { WriteIntValue(store, kSection, "WarpSpeed", 9); }), "ｷｰ Config の作成に失敗しました");
    }
    struct stat after {};
    ASSERT_EQ(::lstat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // left as it was
    ASSERT_TRUE(QDir(ConfigHome() + "/Miravane").removeRecursively());
  }
}

TEST_F(FileStoreTest, FailedCommitNamesTheFirstValueOfTheBatch) {
  FileStore store;
  WriteIntValue(store, kSection, "WarpSpeed", 9);
  WriteIntValue(store, kSection, "RotSpeed", 1);
  // The folder disappears behind the store's back and a file takes its place.
  ASSERT_TRUE(QDir(ConfigHome() + "/Miravane").removeRecursively());
  QFile blocker(ConfigHome() + "/Miravane");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(ErrorOf([&] { CommitWrites(store); }), "'WarpSpeed' の設定に失敗しました");
}

TEST(ErrorBox, ShowsTheMessageWithAFullStopUnderTheApplicationsName) {
  BoxSeen seen;
  CloseNextBox(seen);
  ShowErrorBox("'NumStars' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(seen.caption, QStringLiteral("Starquill"));
  EXPECT_EQ(seen.text, QStringLiteral("'NumStars' のﾃﾞｰﾀ型が不正です."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A file system with no room left: the commit fails with the error box's text, and the
// settings stored before stay whole. The settings file is small enough that its bytes
// reach the disk only as the file is closed, where a failure is easy to miss.
TEST_F(FileStoreTest, FullFileSystemKeepsTheStoredSettings) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const QString folder = ConfigHome() + "/Miravane";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray mountPoint = QFile::encodeName(folder);
  if (std::system(("mount -t tmpfs -o size=16k tmpfs '" + mountPoint + "' 2>/dev/null").constData()) != 0)
    GTEST_SKIP() << "no tmpfs could be mounted";
  struct Unmount {
    QByteArray point;
    ~Unmount() { EXPECT_EQ(std::system(("umount '" + point + "'").constData()), 0); }
  } unmount{mountPoint};
  {
    FileStore store;
    WriteIntValue(store, kSection, "NumStars", 123);
    CommitWrites(store);
  }
  QFile filler(folder + "/filler");
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
  while (filler.write(QByteArray(1024, 'x')) == 1024 && filler.flush()) {
  }
  filler.close();
  {
    FileStore store;
    WriteIntValue(store, kSection, "WarpSpeed", 9);
    EXPECT_EQ(ErrorOf([&] { CommitWrites(store); }), "'WarpSpeed' の設定に失敗しました");
  }
  FileStore store;
  EXPECT_EQ(ReadIntValue(store, kSection, "NumStars", 0), 123);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"Starquill.ini", "filler"}));
}

}  // namespace
}  // namespace sq::qt
