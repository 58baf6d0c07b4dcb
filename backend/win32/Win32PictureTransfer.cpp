/*
 * Puts a picture on the Windows clipboard and asks the user where to save a file. A copy is
 * encoded both as PNG and as a device-independent bitmap, and each form is handed over in its own
 * block of global memory; one accepted form is enough for success. The save question is translated
 * into the common dialog's structure, and the chosen path comes back as narrow text.
 */
#include "Win32Backend/Win32PictureTransfer.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/PngEncoder.h"
#include "Win32Backend/Win32Text.h"

namespace Win32Backend {

namespace {

std::wstring FilterOf(const Toolkit::TSaveFileQuestion& question) {
  // For each type the name shown, then the pattern, each ended by a null, and one more null at
  // the end.
  std::wstring filter;
  // The name "Picture" with the extension "png" adds "Picture (*.png)", a null, "*.png" and a
  // null.
  const auto add = [&filter](const std::string& name, const std::string& extension) {
    const std::wstring pattern = L"*." + Widen(extension);
    filter += Widen(name) + L" (" + pattern + L")";
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
  };
  add(question.TypeName, question.Extension);
  for (const Toolkit::TSaveFileType& type : question.MoreTypes) add(type.Name, type.Extension);
  // The list's closing null is not in the string itself: it is the terminator that c_str()
  // supplies after the contents.
  return filter;
}

// Memory the clipboard takes over once it has the data.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  // SetClipboardData needs movable memory, so the block must be locked to get an address to write
  // to.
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
  // A positive height declares that the rows run from the bottom up, which the copying loop below
  // must match.
  header.biHeight = bitmap.Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // Rows of a DIB are padded to four bytes; with 32-bit pixels they need no padding, so a width of
  // 3 takes exactly 12 bytes.
  const auto rowBytes = static_cast<std::size_t>(bitmap.Width()) * 4;
  std::vector<std::uint8_t> dib(sizeof header +
                                rowBytes * static_cast<std::size_t>(bitmap.Height()));
  std::memcpy(dib.data(), &header, sizeof header);
  // With a height of 3, row 0 lands in row 2 of the DIB and row 2 in row 0. The target is counted
  // in bytes, the source in pixels.
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    std::memcpy(
        dib.data() + sizeof header + rowBytes * static_cast<std::size_t>(bitmap.Height() - 1 - y),
        bitmap.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()),
        rowBytes);
  }
  return dib;
}

}  // namespace

UINT PngClipboardFormat() noexcept {
  // Registering the same name gives the same number in every program, so one registration is kept
  // for the life of the process.
  static const UINT format = RegisterClipboardFormatW(L"PNG");
  return format;
}

void CopyPicture(HWND owner, const Toolkit::TBitmap& bitmap) {
  // Both forms are made before the clipboard is opened, so an exception thrown while encoding
  // cannot leave it open.
  const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
  const std::vector<std::uint8_t> dib = DibOf(bitmap);
  // The clipboard cannot be opened while another program holds it open.
  if (!OpenClipboard(owner)) {
    throw Toolkit::Exception(
        "The picture could not be put on the clipboard, which another program holds open");
  }
  EmptyClipboard();
  bool placed = false;
  // PNG goes first because the clipboard lists formats in the order they were placed, and some
  // readers take the first they know.
  for (const auto& [format, bytes] :
       {std::pair{PngClipboardFormat(), &png}, std::pair{UINT{CF_DIB}, &dib}}) {
    HGLOBAL memory = GlobalCopy(bytes->data(), bytes->size());
    // Once SetClipboardData succeeds the system owns the block, and it must not be freed here;
    // after a failure it is still ours to free.
    if (memory != nullptr && SetClipboardData(format, memory) != nullptr) {
      placed = true;
    } else if (memory != nullptr) {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
  if (!placed) throw Toolkit::Exception("The picture could not be put on the clipboard");
}

std::string AskSavePath(HWND owner, const Toolkit::TSaveFileQuestion& question) {
  std::wstring file(32768, L'\0');
  const std::wstring proposed = Widen(question.FileName);
  // One character is held back, so even a proposed name that is too long leaves a null at the end
  // of the buffer.
  proposed.copy(file.data(), std::min(proposed.size(), file.size() - 1));
  const std::wstring folder = Widen(question.Folder);
  const std::wstring filter = FilterOf(question);
  const std::wstring title = Widen(question.Title);
  const std::wstring extension = Widen(question.Extension);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  // Cancelling and a failure of the dialog both give an empty path.
  if (!GetSaveFileNameW(&dialog)) return {};
  return Narrow(file.c_str());
}

}  // namespace Win32Backend
