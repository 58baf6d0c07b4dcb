// Starts a program with a given show state in its STARTUPINFO, as a shortcut set to "Minimised"
// does, waits for it and ends with its exit code. Wine's `start /min` asks for minimised with
// activation; this can ask for any state, minimised without activation among them.
//
// Usage: start-with-show-state.exe SHOW_COMMAND PROGRAM.exe
#include <cstdio>
#include <cwchar>
#include <string>

#include "Win32Backend/Win32Api.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: start-with-show-state SHOW_COMMAND PROGRAM.exe\n", stderr);
    return 2;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(std::wcstol(argv[1], nullptr, 10));
  std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "could not start the program: error %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
