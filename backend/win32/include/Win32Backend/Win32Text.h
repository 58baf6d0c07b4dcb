// Text between the toolkit, which keeps UTF-8, and the Windows API, which takes UTF-16.
#pragma once

#include <string>

namespace Win32Backend {

/// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring Widen(const std::string& text);
/// UTF-16 to UTF-8.
std::string Narrow(const std::wstring& text);

}  // namespace Win32Backend
