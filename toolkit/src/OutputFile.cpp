// What the output file is alike on every system; the making, the replacing and the cleaning up
// are OutputFilePosix.cpp's and OutputFileWindows.cpp's.
#include "Toolkit/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace Toolkit {

EWriteError::EWriteError(const std::string& name, const std::string& reason)
    : std::runtime_error(name.empty() ? "cannot write to standard output: " + reason
                                      : "cannot write '" + name + "': " + reason),
      FName(name),
      FReason(reason) {}

std::string SystemReason() {
  // A failed call that left no errno behind still gets a reason that says something.
  return errno != 0 ? std::strerror(errno) : "write error";
}

TOutputFile TOutputFile::StandardOutput() {
  TOutputFile output;
  output.FStream = stdout;
  return output;
}

TOutputFile::TOutputFile(TOutputFile&& other) noexcept
    : FName(std::move(other.FName)),
      FTarget(std::move(other.FTarget)),
      FTemporary(std::move(other.FTemporary)),
      FStream(other.FStream),
      FCommitted(other.FCommitted) {
  other.FStream = nullptr;
  other.FTemporary.clear();
  other.FCommitted = true;
}

void TOutputFile::Fail(const std::string& reason) const {
  throw EWriteError(FName, reason);
}

void TOutputFile::Commit() {
  errno = 0;
  if (FTemporary.empty()) {
    // A pipe cannot be synced to a disk; the bytes only have to have left the process.
    if (std::fflush(FStream) != 0 || std::ferror(FStream) != 0) Fail(SystemReason());
  } else {
    CommitFile();
  }
  FCommitted = true;
}

}  // namespace Toolkit
