// The switch run as a child of the dialog, with a bounded wait.
#include "platform/qt/IdleSwitch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace sq::qt {
namespace {

// The switch answers at once; a wait this long only catches one that hangs.
constexpr int kSwitchWaitMs = 15000;

// Empty when the file beside the program is missing or not executable and PATH has none either.
QString SwitchProgram() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/starquill-idle");
  if (QFileInfo(beside).isExecutable()) return beside;
  return QStandardPaths::findExecutable(QStringLiteral("starquill-idle"));
}

// Trimming the whole text first drops the final newline, so "a\nb\n" gives "b" and not an empty
// last piece. Blank text gives an empty string, which the caller replaces with words of its own.
std::string LastLine(const QByteArray& text) {
  const QList<QByteArray> lines = text.trimmed().split('\n');
  return lines.isEmpty() ? std::string() : lines.last().trimmed().toStdString();
}

}  // namespace

IdleSwitchRun RunIdleSwitch(const std::vector<std::string>& arguments) {
  IdleSwitchRun run;
  const QString program = SwitchProgram();
  // The outcome is still Missing here, its initial value.
  if (program.isEmpty()) return run;
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess process;
  process.setProgram(program);
  process.setArguments(list);
  // A switch that reads its input gets end of file at once instead of waiting on a pipe.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  // Set ahead of the checks, so that each early return below only has to fill in the failure text.
  run.outcome = IdleSwitchRun::Outcome::Failed;
  if (!process.waitForStarted(kSwitchWaitMs)) {
    run.failure = "starquill-idle: " + process.errorString().toStdString();
    return run;
  }
  if (!process.waitForFinished(kSwitchWaitMs)) {
    // The second wait collects the killed child before the QProcess is destroyed. Each wait has
    // the full limit to itself.
    process.kill();
    process.waitForFinished(kSwitchWaitMs);
    run.failure = "starquill-idle: no answer";
    return run;
  }
  const std::string said = LastLine(process.readAllStandardError());
  // Checked before the exit code, which means nothing after a crash.
  if (process.exitStatus() != QProcess::NormalExit) {
    run.failure = said.empty() ? "starquill-idle: ended by a signal" : said;
    return run;
  }
  if (process.exitCode() != 0) {
    run.failure = said.empty() ? "starquill-idle: exit code " + std::to_string(process.exitCode()) : said;
    return run;
  }
  run.outcome = IdleSwitchRun::Outcome::Done;
  run.output = process.readAllStandardOutput().toStdString();
  return run;
}

}  // namespace sq::qt
