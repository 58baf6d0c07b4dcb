// Finding the graphical display before Qt looks for it. Qt treats a platform that cannot start
// as a broken installation: it aborts with advice to reinstall the application. A person who
// started the program where there is no display (a text console, a remote shell without X
// forwarding) needs to hear that instead, in one line, and the process should end with a plain
// failure code.
#pragma once

#include <functional>
#include <string>

namespace QtBackend {

/// Reads an environment variable; an unset one reads as empty.
using TEnvironment = std::function<std::string(const char* name)>;

/// The process's own environment.
std::string ProcessEnvironment(const char* name);

/// Why no window can be shown, in a few words, or an empty string when a display may be there.
/// Only the platforms that Qt picks by itself, or that QT_QPA_PLATFORM names and that need a
/// display server (xcb and the wayland ones), are judged; any other platform that
/// QT_QPA_PLATFORM chooses (offscreen, vnc, a frame buffer) is Qt's own business.
std::string MissingDisplayReason(const TEnvironment& environment);

/// Ends the process with exit code 1 after one line "<program>: <reason>" on standard error
/// when MissingDisplayReason has a reason; returns otherwise.
void RequireDisplay(const std::string& programName);

/// While one lives, a fatal message from Qt, which is how Qt reports a platform that cannot
/// start, ends the process with exit code 1 and one line of the program's own after whatever
/// Qt said, instead of aborting. Every other message goes where it went before.
class TPlatformFailureGuard {
 public:
  explicit TPlatformFailureGuard(const std::string& programName);
  ~TPlatformFailureGuard();
  TPlatformFailureGuard(const TPlatformFailureGuard&) = delete;
  TPlatformFailureGuard& operator=(const TPlatformFailureGuard&) = delete;
};

}  // namespace QtBackend
