// The output file on Windows. Names are UTF-8, as everywhere in the toolkit, and go to the
// system as UTF-16; a failure's reason is the system's own message for its error code.
#include "Toolkit/OutputFile.h"

// After the toolkit's headers, since windows.h's macros have the names of some of its own.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace Toolkit {

namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

// The system's words for an error code ("Access is denied."), without the line break they end
// with.
std::string ReasonOf(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 && text != nullptr ? std::wstring(text, length)
                                                      : L"Error " + std::to_wstring(error);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  return Narrow(reason);
}

std::string LastReason() {
  return ReasonOf(GetLastError());
}

}  // namespace

TOutputFile::TOutputFile(const std::string& path) : FName(path) {
  // The full path names the folder the new file goes in, beside its target, so that it takes
  // the target's place in one step on the same volume.
  const std::wstring wide = Widen(path);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(needed, L'\0');
  wchar_t* name = nullptr;
  const DWORD written =
      needed == 0 ? 0 : GetFullPathNameW(wide.c_str(), needed, full.data(), &name);
  if (written == 0 || written >= needed || name == nullptr) throw EWriteError(FName, LastReason());
  const std::wstring folder(full.data(), static_cast<std::size_t>(name - full.data()));
  full.resize(written);

  // An existing target must be a file that may be written: the replacing alone would let a
  // read-only file be replaced by anyone who may write its folder.
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // The system's answer to opening either for writing.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      throw EWriteError(FName, ReasonOf(ERROR_ACCESS_DENIED));
    }
    HANDLE probe = CreateFileW(full.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) throw EWriteError(FName, LastReason());
    CloseHandle(probe);
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    throw EWriteError(FName, LastReason());
  }

  wchar_t temporary[MAX_PATH] = {};
  if (GetTempFileNameW(folder.c_str(), L"vnt", 0, temporary) == 0) {
    throw EWriteError(FName, LastReason());
  }
  HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const std::string reason = LastReason();
    DeleteFileW(temporary);
    throw EWriteError(FName, reason);
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
  if (descriptor < 0 || (FStream = _fdopen(descriptor, "wb")) == nullptr) {
    const std::string reason = SystemReason();
    if (descriptor >= 0) {
      _close(descriptor);
    } else {
      CloseHandle(file);
    }
    DeleteFileW(temporary);
    throw EWriteError(FName, reason);
  }
  FTarget = Narrow(full);
  FTemporary = Narrow(temporary);
}

TOutputFile::~TOutputFile() {
  if (FCommitted || FTemporary.empty()) return;
  if (FStream != nullptr) std::fclose(FStream);
  DeleteFileW(Widen(FTemporary).c_str());
}

void TOutputFile::CommitFile() {
  // _commit has the system write the file's buffers to the disk (FlushFileBuffers).
  const bool flushed =
      std::fflush(FStream) == 0 && std::ferror(FStream) == 0 && _commit(_fileno(FStream)) == 0;
  const std::string reason = SystemReason();
  const int closed = std::fclose(FStream);
  FStream = nullptr;
  if (!flushed) Fail(reason);
  if (closed != 0) Fail(SystemReason());
  const std::wstring target = Widen(FTarget);
  const std::wstring temporary = Widen(FTemporary);
  // ReplaceFileW keeps the replaced file's access rights; its attributes (hidden, archive and
  // the like) are put back explicitly, as not every implementation of it keeps them. A new
  // target is simply the new file under its name.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  const bool placed =
      exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
             : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  if (placed && exists && GetFileAttributesW(target.c_str()) != attributes) {
    SetFileAttributesW(target.c_str(), attributes);
  }
  if (!placed) Fail(LastReason());
}

}  // namespace Toolkit
