/*
 * Puts a bitmap on the clipboard or writes it to a PNG file the user names. Copying prepares the
 * PNG and the DIB first and opens the clipboard only then; it reports failure by returning false.
 * Saving asks for a path, through a replaceable question or the system dialog, then encodes and
 * writes inside a handler call, where failures are thrown as exceptions carrying the system's
 * reason. The writing goes to a temporary file that takes the target's place once it is complete.
 */
#include "Win32Backend/Win32PictureTransfer.h"

#include <commdlg.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/PngEncoder.h"
#include "Win32Backend/Win32Text.h"

namespace Win32Backend {

namespace {

// Built on first use, so a question can be set at any time, even while other statics are being
// initialised.
TSaveFileQuestion& SaveFileQuestion() {
  static TSaveFileQuestion question;
  return question;
}

// Cancelling and a dialog that fails both give an empty string, which the caller takes as nothing
// to save.
std::wstring AskWithTheDialog(HWND owner) {
  wchar_t file[MAX_PATH] = L"sunflower.png";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The list of filters ends at two nulls: the written one and the one the literal adds.
  dialog.lpstrFilter = L"PNG pictures (*.png)\0*.png\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = L"Save Picture As";
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  return GetSaveFileNameW(&dialog) ? std::wstring(file) : std::wstring();
}

// The system's words for an error code, without the line break they end with.
std::string ReasonOf(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A code the system has no words for still gives a readable reason, such as "error 1234".
  std::wstring reason =
      length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  if (text != nullptr) LocalFree(text);
  // The full stop goes too: "Access is denied." and its line break become "Access is denied".
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L'.' || reason.back() == L' ')) {
    reason.pop_back();
  }
  return Narrow(reason);
}

// The code is passed in because clean-up calls made before this one could change GetLastError.
[[noreturn]] void Fail(const std::wstring& path, DWORD error) {
  throw Toolkit::Exception("cannot write '" + Narrow(path) + "': " + ReasonOf(error));
}

// Memory the clipboard takes over once it has the data.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  // The clipboard requires movable memory, which has to be locked to get an address to write to.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  return memory;
}

// The bitmap as a CF_DIB: a 32-bit header and rows from the bottom, as every reader takes them.
std::vector<std::uint8_t> DibOf(const Toolkit::TBitmap& bitmap) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = bitmap.Width();
  header.biHeight = bitmap.Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // Four bytes a pixel keep each row a multiple of four, as a DIB needs, without padding: a width
  // of 3 gives 12 bytes.
  const auto rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
  std::vector<std::uint8_t> dib(sizeof header +
                                rowBytes * static_cast<std::size_t>(bitmap.Height()));
  std::memcpy(dib.data(), &header, sizeof header);
  // A positive biHeight means the bottom row comes first. With a height of 2, row 0 is copied to
  // row 1 of the DIB and row 1 to row 0.
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    std::memcpy(
        dib.data() + sizeof header + rowBytes * static_cast<std::size_t>(bitmap.Height() - 1 - y),
        bitmap.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()),
        rowBytes);
  }
  return dib;
}

}  // namespace

// Programs that register the same name get the same number, which is how they exchange this
// format.
UINT PngClipboardFormat() noexcept {
  static const UINT format = RegisterClipboardFormatW(L"PNG");
  return format;
}

bool CopyPicture(HWND owner, const Toolkit::TBitmap& bitmap) {
  const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
  const std::vector<std::uint8_t> dib = DibOf(bitmap);
  if (!OpenClipboard(owner)) return false;
  // This also makes the owner window the clipboard's owner, which must happen before data is set.
  EmptyClipboard();
  bool placed = false;
  for (const auto& [format, bytes] :
       {std::pair{PngClipboardFormat(), &png}, std::pair{UINT{CF_DIB}, &dib}}) {
    HGLOBAL memory = GlobalCopy(bytes->data(), bytes->size());
    // After a successful SetClipboardData the memory belongs to the system and must not be freed;
    // after a failure it is still ours. One format placed is enough for success.
    if (memory != nullptr && SetClipboardData(format, memory) != nullptr) {
      placed = true;
    } else if (memory != nullptr) {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
  return placed;
}

void ReplaceFileWith(const std::wstring& path, const std::string& bytes) {
  // The new file goes in the target's own folder, so that it takes the target's place in one
  // step on the same volume.
  wchar_t full[MAX_PATH] = {};
  wchar_t* name = nullptr;
  if (GetFullPathNameW(path.c_str(), MAX_PATH, full, &name) == 0 || name == nullptr) {
    Fail(path, GetLastError());
  }
  const std::wstring folder(full, static_cast<std::size_t>(name - full));
  wchar_t temporary[MAX_PATH] = {};
  // With 0 as its number this call also creates the file, so each failure from here on has to
  // delete it.
  if (GetTempFileNameW(folder.c_str(), L"vnt", 0, temporary) == 0) Fail(path, GetLastError());
  HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary);
    Fail(path, error);
  }
  DWORD written = 0;
  // A short write counts as a failure, and the flush puts the bytes on the disk before the old
  // file is given up.
  const bool complete =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(file);
  DWORD error = complete ? ERROR_SUCCESS : GetLastError();
  // The file was opened without sharing, so it must be closed before it can be renamed.
  CloseHandle(file);
  if (complete) {
    // ReplaceFileW needs an existing target and keeps its attributes and access rights; a new name
    // takes a plain move.
    const bool exists = GetFileAttributesW(full) != INVALID_FILE_ATTRIBUTES;
    const bool placed = exists
                            ? ReplaceFileW(full, temporary, nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                            : MoveFileExW(temporary, full, MOVEFILE_WRITE_THROUGH) != 0;
    if (placed) return;
    error = GetLastError();
  }
  DeleteFileW(temporary);
  Fail(path, error);
}

// The handler holds the bitmap by reference, so the bitmap must live until the handler has run.
void SavePictureAs(HWND owner, const Toolkit::TBitmap& bitmap) {
  const TSaveFileQuestion& question = SaveFileQuestion();
  const std::wstring path = question ? question(owner) : AskWithTheDialog(owner);
  if (path.empty()) return;
  // The handler may wait beyond the nesting limit: it keeps the path itself.
  Toolkit::Application->CallHandler([&bitmap, path] {
    const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
    ReplaceFileWith(path, std::string(png.begin(), png.end()));
  });
}

// An empty question brings the system dialog back.
void SetSaveFileQuestion(TSaveFileQuestion question) {
  SaveFileQuestion() = std::move(question);
}

}  // namespace Win32Backend
