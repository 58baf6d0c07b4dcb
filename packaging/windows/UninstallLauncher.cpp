// Uninstall.exe, the command that Apps & features and deployment tools run to remove Vantrelle.
// The uninstaller that NSIS writes starts a copy of itself from the temporary folder and ends
// at once with exit code 0, whatever that copy then does, so a caller would take a refusal
// for success. This makes that copy itself, starts it with the caller's arguments on this
// folder (NSIS's "_?=" with the folder, which must come last), waits for it, removes the copy
// and ends with its exit code. It shows nothing of its own but the one box when the
// uninstaller cannot be started.
#include <windows.h>

#include <string>

namespace {

// The uninstaller that the installer writes beside this program.
constexpr const wchar_t* UninstallerName = L"Uninstall-files.exe";
// Ends with this when the uninstaller is missing or cannot be started.
constexpr DWORD CannotStart = 1;

std::wstring OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L'\\'));
}

// The command line after the program's own name, which may be quoted.
std::wstring Arguments() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

bool Silent(const std::wstring& arguments) {
  return arguments == L"/S" || arguments.starts_with(L"/S ") ||
         arguments.find(L" /S ") != std::wstring::npos || arguments.ends_with(L" /S");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring folder = OwnFolder();
  const std::wstring arguments = Arguments();
  // A copy outside the folder, which the uninstaller can then empty.
  std::wstring uninstaller(MAX_PATH + 1, L'\0');
  uninstaller.resize(GetTempPathW(static_cast<DWORD>(uninstaller.size()), uninstaller.data()));
  // A folder that is some process's current one cannot be removed.
  const std::wstring temporary = uninstaller;
  SetCurrentDirectoryW(temporary.c_str());
  uninstaller += L"Vantrelle-uninstall-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  const bool copied = !folder.empty() && CopyFileW((folder + L'\\' + UninstallerName).c_str(),
                                                   uninstaller.c_str(), FALSE) != FALSE;
  std::wstring command = L'"' + uninstaller + L"\" ";
  if (!arguments.empty()) command += arguments + L' ';
  command += L"_?=" + folder;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!copied || !CreateProcessW(uninstaller.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, temporary.c_str(), &startup, &process)) {
    if (!Silent(arguments)) {
      const std::wstring text = L"The uninstaller " + uninstaller + L" could not be started.";
      MessageBoxW(nullptr, text.c_str(), L"Vantrelle", MB_OK | MB_ICONSTOP);
    }
    if (copied) DeleteFileW(uninstaller.c_str());
    return static_cast<int>(CannotStart);
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = CannotStart;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  DeleteFileW(uninstaller.c_str());
  return static_cast<int>(code);
}
