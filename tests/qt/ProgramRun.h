// Runs the built program in a process of its own, with a settings folder of the test's
// own, and gives back its exit code and output.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace sq::testing {

struct ProgramResult {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

class ProgramRunner {
 public:
  ProgramRunner() {
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    // Libraries below Qt (D-Bus, fontconfig) keep some memory to the end on purpose.
    environment_.insert(
        QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=" STARQUILL_SOURCE_DIR "/tests/qt/lsan.supp:print_suppressions=0"));
  }

  QProcessEnvironment& Environment() { return environment_; }
  QString Path(const QString& name) const { return home_.filePath(name); }

  // Stores settings in the program's settings file: "Name=value" lines of the section
  // Config.
  void StoreSettings(const QByteArray& lines) const {
    QDir().mkpath(home_.filePath(QStringLiteral("config/Miravane")));
    QFile file(home_.filePath(QStringLiteral("config/Miravane/Starquill.ini")));
    if (file.open(QIODevice::WriteOnly)) file.write("[Config]\n" + lines);
  }

  ProgramResult Run(const QStringList& arguments) const { return Run(QStringLiteral(STARQUILL_PROGRAM), arguments); }

  // Runs another program (a shell that runs this one, say) in the same environment.
  ProgramResult Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    ProgramResult result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
      process.kill();
      process.waitForFinished();
      result.err = process.readAllStandardError();
      return result;
    }
    result.code = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
  }

 private:
  QTemporaryDir home_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

}  // namespace sq::testing
