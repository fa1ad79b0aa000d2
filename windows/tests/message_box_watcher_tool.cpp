// SPDX-License-Identifier: MIT
// Watches the session for message boxes while a script shows them: prints each one (caption,
// text, buttons, icon) and closes it with OK. Exits 0 once the expected number has been seen,
// 1 when the time runs out first.
//   message_box_watcher.exe <count> <seconds>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/message_box_watcher.h"

int main(int argc, char** argv) {
  using kestrance::windows::testing::narrowText;
  if (argc != 3) {
    std::fprintf(stderr, "usage: message_box_watcher <count> <seconds>\n");
    return 2;
  }
  const auto count = static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10));
  const auto seconds = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
  kestrance::windows::testing::MessageBoxWatcher watcher;
  std::printf("message box watcher: ready\n");
  std::fflush(stdout);
  const auto seen = watcher.waitFor(count, seconds * 1000);
  for (const auto& box : seen) {
    std::printf("message box: caption=\"%s\" text=\"%s\" buttons=%s icon=%s\n",
                narrowText(box.caption).c_str(), narrowText(box.text).c_str(),
                box.okOnly ? "OK" : "other", box.hasIcon ? "yes" : "none");
  }
  std::fflush(stdout);
  return seen.size() >= count ? 0 : 1;
}
