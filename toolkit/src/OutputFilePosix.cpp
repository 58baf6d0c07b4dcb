// The output file on POSIX systems.
#include "Toolkit/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace Toolkit {

namespace {

// The file that writing to `path` replaces: `path` itself, or for a symbolic link the file at
// the end of its chain. A link that leads nowhere is refused rather than followed into a new
// file, as cp does, since such a link is how a file gets planted where its owner did not mean.
std::string ResolvedTarget(const std::string& name) {
  struct stat link {};
  if (lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return name;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(name.c_str(), nullptr),
                                                             &std::free);
  if (resolved) return resolved.get();
  if (errno == ENOENT) {
    throw EWriteError(name, "it is a symbolic link to a file that does not exist");
  }
  throw EWriteError(name, SystemReason());
}

// What an existing target is, or nothing when there is none yet. It must be a regular file that
// the user may open for writing: the rename needs only the folder's permission, which would let
// a user replace a file that is not theirs to change.
std::optional<struct stat> ExistingTarget(const std::string& name, const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw EWriteError(name, SystemReason());
  }
  if (S_ISDIR(status.st_mode)) throw EWriteError(name, std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) throw EWriteError(name, "not a regular file");
  // Opening for writing without O_TRUNC changes nothing, and asks the kernel the very question
  // (permission bits, access lists, a read-only file system) that a write in place would.
  const int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) throw EWriteError(name, SystemReason());
  close(probe);
  return status;
}

// The new file takes the old one's owner and group where the user may give them (root may;
// others only a group of their own) and its permission bits, less the set-id bits, which the
// kernel takes from a file that is written to anyway. A new target gets the usual permissions.
// Returns why that failed, or an empty string.
std::string TakeOwnerAndMode(int descriptor, const std::optional<struct stat>& existing) {
  mode_t mode = 0;
  if (existing) {
    // Where the user may not give the file away, keeping its group is the next best thing,
    // and where even that is not allowed the file has the user's own group, as any new one has.
    if (fchown(descriptor, existing->st_uid, existing->st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), existing->st_gid) != 0) {
      errno = 0;
    }
    mode = existing->st_mode & 0777u;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = static_cast<mode_t>(0666) & ~mask;
  }
  return fchmod(descriptor, mode) == 0 ? std::string() : SystemReason();
}

}  // namespace

TOutputFile::TOutputFile(const std::string& path) : FName(path), FTarget(ResolvedTarget(path)) {
  const std::optional<struct stat> existing = ExistingTarget(FName, FTarget);
  // Made beside the target, so the final rename stays within one file system and replaces
  // the target in one step. The name is short and of its own, not the target's with a suffix,
  // since a target's name may already be as long as the file system allows.
  const std::size_t slash = FTarget.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? std::string() : FTarget.substr(0, slash + 1)) +
      ".vantrelle-XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) throw EWriteError(FName, SystemReason());
  std::string reason = TakeOwnerAndMode(descriptor, existing);
  if (reason.empty() && (FStream = fdopen(descriptor, "wb")) == nullptr) reason = SystemReason();
  if (!reason.empty()) {
    close(descriptor);
    unlink(temporary.c_str());
    throw EWriteError(FName, reason);
  }
  FTemporary = std::move(temporary);
}

TOutputFile::~TOutputFile() {
  if (FCommitted || FTemporary.empty()) return;
  if (FStream != nullptr) std::fclose(FStream);
  unlink(FTemporary.c_str());
}

void TOutputFile::CommitFile() {
  const bool flushed =
      std::fflush(FStream) == 0 && std::ferror(FStream) == 0 && fsync(fileno(FStream)) == 0;
  const std::string flushReason = SystemReason();
  const int closed = std::fclose(FStream);
  FStream = nullptr;
  if (!flushed) Fail(flushReason);
  if (closed != 0) Fail(SystemReason());
  if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(SystemReason());
}

}  // namespace Toolkit
