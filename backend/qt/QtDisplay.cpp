#include "QtBackend/QtDisplay.h"

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace QtBackend {
namespace {

// The name is kept where the message handler can reach it; the handler is a plain function.
std::string GuardedProgramName;
QtMessageHandler PreviousHandler = nullptr;

void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type != QtFatalMsg) {
    if (PreviousHandler != nullptr) PreviousHandler(type, context, message);
    return;
  }
  // Qt is half way through making its application object: nothing of it can be undone, and
  // no exit handler may run into it, so the process ends here at once.
  const std::string line =
      GuardedProgramName + ": cannot start: no graphical display could be opened\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  _exit(EXIT_FAILURE);
}

bool NeedsDisplayServer(const QByteArray& platform) {
  // Qt's plugin names may carry options after a colon ("xcb:nograb").
  const qsizetype colon = platform.indexOf(':');
  const QByteArray name = (colon < 0 ? platform : platform.left(colon)).trimmed();
  return name == "xcb" || name.startsWith("wayland");
}

}  // namespace

std::string ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string MissingDisplayReason(const TEnvironment& environment) {
  const QByteArray platforms = QByteArray::fromStdString(environment("QT_QPA_PLATFORM"));
  // QT_QPA_PLATFORM may list several platforms, which Qt tries in turn.
  for (const QByteArray& platform : platforms.split(';')) {
    if (!platform.trimmed().isEmpty() && !NeedsDisplayServer(platform)) return {};
  }
  if (!environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty()) return {};
  return "cannot start: a graphical display is needed, and neither DISPLAY nor "
         "WAYLAND_DISPLAY is set";
}

void RequireDisplay(const std::string& programName) {
  const std::string reason = MissingDisplayReason(ProcessEnvironment);
  if (reason.empty()) return;
  const std::string line = programName + ": " + reason + "\n";
  std::fputs(line.c_str(), stderr);
  std::exit(EXIT_FAILURE);
}

TPlatformFailureGuard::TPlatformFailureGuard(const std::string& programName) {
  GuardedProgramName = programName;
  PreviousHandler = qInstallMessageHandler(PlatformFailureHandler);
}

TPlatformFailureGuard::~TPlatformFailureGuard() {
  qInstallMessageHandler(PreviousHandler);
  PreviousHandler = nullptr;
}

}  // namespace QtBackend
