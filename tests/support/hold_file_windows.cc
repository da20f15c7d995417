// Holds a file open without sharing, as another program (an editor, the catalogue itself) may
// hold "000.ISO": hold_file FILE SIGNAL RELEASE. Once the file is held it creates SIGNAL, then
// keeps the file until RELEASE exists (two minutes at most).
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: hold_file FILE SIGNAL RELEASE\n", stderr);
    return 2;
  }
  const HANDLE held = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  const HANDLE signal = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (signal == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(signal);
  for (int i = 0; i < 2400 && GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES; ++i) {
    Sleep(50);
  }
  CloseHandle(held);
  return 0;
}
