// Where a picture's bytes go: a file that is replaced only by a complete new one, or standard
// output, for pipes. A file is written beside its target under a temporary name and renamed over
// the target once it is complete and flushed, so a failed write leaves whatever was at the target
// untouched and no temporary file behind. A target that is a symbolic link is written through:
// the file it names is replaced, in that file's own folder, and the link stays. An existing
// target must be a regular file that the user may write (the rename alone would let anyone with
// a writable folder replace a read-only file), and the new file gets its owner, where the user
// may give it, and its permission bits. On Windows the same holds with the system's calls: the
// new file takes the target's place with ReplaceFileW, keeping its attributes and access
// rights, and a read-only target is refused; the reasons are the system's own words.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace Toolkit {

/// Raised when a picture cannot be written; the message names the file and the reason
/// ("cannot write 'p.png': Permission denied"), which are kept apart too, for a sentence of the
/// caller's own.
class EWriteError : public std::runtime_error {
 public:
  /// An empty name stands for standard output.
  EWriteError(const std::string& name, const std::string& reason);
  const std::string& Name() const noexcept { return FName; }
  const std::string& Reason() const noexcept { return FReason; }

 private:
  std::string FName;
  std::string FReason;
};

/// The reason that errno gives for a failed call, or "write error" when it left none.
std::string SystemReason();

class TOutputFile {
 public:
  /// Starts a new file that is to replace `path`; throws EWriteError when it cannot.
  explicit TOutputFile(const std::string& path);
  /// Writes to the process's standard output, which is neither closed nor replaced.
  static TOutputFile StandardOutput();

  TOutputFile(TOutputFile&& other) noexcept;
  TOutputFile& operator=(TOutputFile&&) = delete;
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  /// Removes the new file again unless Commit succeeded.
  ~TOutputFile();

  std::FILE* Stream() const noexcept { return FStream; }

  /// Throws the EWriteError for this output with the given reason.
  [[noreturn]] void Fail(const std::string& reason) const;
  /// Flushes everything written and, for a file, puts it in the target's place; throws
  /// EWriteError.
  void Commit();

 private:
  TOutputFile() = default;
  /// Flushes the new file to the disk and puts it in the target's place, the system's own way.
  void CommitFile();

  std::string FName;       // as the user gave it, for messages
  std::string FTarget;     // the file that is replaced, symbolic links followed
  std::string FTemporary;  // empty for standard output
  std::FILE* FStream = nullptr;
  bool FCommitted = false;
};

}  // namespace Toolkit
