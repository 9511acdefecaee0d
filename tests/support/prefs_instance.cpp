// A second instance of the game, as far as the preference store sees one: for the store's tests that
// start several processes on one file.
//
//   prefs_instance <store> <name> <saves>
//
// Prints "ready", waits for one byte on stdin (so that instances started side by side open the store
// together), opens the store and makes <saves> saves, each a transaction of keys under "<name>/". Prints
// "saved" and keeps the store open until stdin closes. Then prints "ok" and exits 0 when the store
// opened as a file and every save was kept; otherwise prints why (every error the store logged) and
// exits 1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

using namespace eng;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: prefs_instance <store> <name> <saves>\n");
    return 2;
  }
  const std::string path = argv[1];
  const std::string name = argv[2];
  const int saves = std::atoi(argv[3]);
  Log::ConfigureForTests();
  LogCapture log;

  std::printf("ready\n");
  std::fflush(stdout);
  char go = 0;
  if (read(STDIN_FILENO, &go, 1) != 1) return 2;

  bool kept = Prefs::Open(path);
  try {
    for (int s = 0; kept && s < saves; ++s) {
      Prefs::RunTransaction([&] {
        for (int k = 0; k < 20; ++k) Prefs::SetInt(Format("%s/save%d/key%d", name.c_str(), s, k), s * 100 + k);
        Prefs::SetInt(name + "/saves", s + 1);
      });
      Prefs::Save();
    }
  } catch (const PrefsError& e) {
    std::printf("save refused: %s\n", e.what());
    kept = false;
  }
  std::printf("saved\n");
  std::fflush(stdout);
  while (read(STDIN_FILENO, &go, 1) > 0) {
  }
  Prefs::Close();
  for (const LogLine& line : log.lines()) {
    if (line.level == LogLevel::Info) continue;
    std::printf("logged: %s\n", line.text.c_str());
    if (line.level == LogLevel::Error) kept = false;
  }
  std::printf(kept ? "ok\n" : "failed\n");
  return kept ? 0 : 1;
}
