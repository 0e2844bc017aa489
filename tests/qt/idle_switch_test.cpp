// Running the switch starquill-idle: found on PATH, its arguments passed as they are
// (no shell), its output on success, its last stderr line or how it ended on failure.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/qt/IdleSwitch.h"

namespace sq::qt {
namespace {

using Outcome = IdleSwitchRun::Outcome;

class IdleSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin.isValid());
    oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
  }
  void TearDown() override { qputenv("PATH", oldPath); }

  // A switch on PATH with this body.
  void Install(const QByteArray& script) {
    QFile file(bin.path() + QStringLiteral("/starquill-idle"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QTemporaryDir bin;
  QByteArray oldPath;
};

TEST_F(IdleSwitchTest, OutcomesAsTheSwitchEnds) {
  const struct {
    QByteArray script;
    Outcome outcome;
    std::string output, failure;
  } cases[] = {
      {"echo 'on 300'\n", Outcome::Done, "on 300\n", ""},
      {"echo 'starquill-idle: on' >&2\necho off\n", Outcome::Done, "off\n", ""},
      {"echo first >&2\necho 'starquill-idle: cannot write the settings' >&2\nexit 1\n", Outcome::Failed, "",
       "starquill-idle: cannot write the settings"},
      {"exit 2\n", Outcome::Failed, "", "starquill-idle: exit code 2"},
      {"kill -9 $$\n", Outcome::Failed, "", "starquill-idle: ended by a signal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.toStdString());
    Install(c.script);
    const IdleSwitchRun run = RunIdleSwitch({"status"});
    EXPECT_EQ(run.outcome, c.outcome);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.failure, c.failure);
  }
}

// What a shell would split, expand or run arrives as one argument each.
TEST_F(IdleSwitchTest, ArgumentsArriveAsTheyAreAndAMissingSwitchIsMissing) {
  Install("for a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
  const IdleSwitchRun run = RunIdleSwitch({"on", "300; touch x", "$HOME", "a b"});
  EXPECT_EQ(run.outcome, Outcome::Done);
  EXPECT_EQ(run.output, "[on][300; touch x][$HOME][a b]");

  QFile::remove(bin.path() + QStringLiteral("/starquill-idle"));
  qputenv("PATH", bin.path().toUtf8());
  EXPECT_EQ(RunIdleSwitch({"status"}).outcome, Outcome::Missing);
}

}  // namespace
}  // namespace sq::qt
