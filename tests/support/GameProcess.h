// Runs the game's executable as a user would: arguments passed as they are (no shell), stdout and
// stderr kept apart, the exit code (128 + the signal when it was killed).
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace test_support {

struct GameOutcome {
  int code = -1;
  std::string out, err;
};

inline GameOutcome RunGame(const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  const TempDir dir("game-process");
  const fs::path out = fs::path(dir.path()) / "out", err = fs::path(dir.path()) / "err";
  pid_t child = fork();
  if (child == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    std::string binary = GAME_BINARY;
    std::vector<std::string> copy = args;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  GameOutcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read(out);
  r.err = read(err);
  return r;
}

}  // namespace test_support
