// The executable as a user meets it: its options, its answers and its exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "support/ContentVariant.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

// Runs the game with `args` (no shell: each argument reaches it as it is), stdout and stderr apart.
Outcome Game(const std::vector<std::string>& args) {
  static int counter = 0;
  const fs::path dir = FreshTempPath("command-line-" + std::to_string(counter++));
  fs::create_directories(dir);
  const fs::path out = dir / "out", err = dir / "err";
  Outcome r;
  pid_t child = fork();
  if (child == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> argv;
    std::string binary = GAME_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  fs::remove_all(dir);
  return r;
}

TEST(CommandLine, HelpPrintsEveryDocumentedOptionAndExitsZero) {
  // Every option the reference documents, from the first column of its tables.
  const std::string doc = ReadFile(fs::path(SOURCE_DIR) / "docs/command-line.md");
  const std::regex option(R"(-[-a-z]+)");
  auto options = [&option](const std::string& text, std::set<std::string>& into) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
      into.insert(it->str());
  };
  std::set<std::string> documented;
  std::istringstream rows(doc);
  for (std::string row; std::getline(rows, row);)
    if (row.rfind("| `-", 0) == 0) options(row.substr(0, row.find('|', 1)), documented);
  ASSERT_GE(documented.size(), 13u);
  // The usage's lines read "  --option VALUE   what it does", or "  --long, -s   ...".
  const std::string usage = GameOptions::Usage();
  std::set<std::string> listed;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    options(line.substr(2, line.find("  ", 2) - 2), listed);
  }
  EXPECT_EQ(listed, documented);

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"--headless", "--help"}}) {
    SCOPED_TRACE(args.back());
    const Outcome r = Game(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, usage);
  }
}

TEST(CommandLine, ASceneIsANameNeverAPath) {
  const Outcome unknown = Game({"--headless", "--scene", "NoSuchScene", "--seconds", "1"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("no such scene \"NoSuchScene\""), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("scene 'NoSuchScene' did not load"), std::string::npos) << unknown.err;
  // content/scenes/../scenes/SolarWargame.json exists, and is still not a scene name.
  for (const std::string path : {"../scenes/SolarWargame", "../../x", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    const Outcome r = Game({"--headless", "--scene", path, "--seconds", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no such scene \"" + path + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scene '" + path + "' did not load"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLine, AWarGameWhoseDesignDataFailsDoesNotStartAndExitsOne) {
  const std::string design = "resources/DataAssets/GameDate0.json";
  std::string text = test_support::ContentVariant::Original(design);
  const size_t at = text.find("\"captianM_EXP\"");
  ASSERT_NE(at, std::string::npos);
  text.erase(text.rfind('\n', at) + 1, text.find('\n', at) - text.rfind('\n', at));
  const std::map<std::string, std::optional<std::string>> changes = {{design, text}};
  test_support::ContentVariant content(changes);
  const Outcome r = Game({"--headless", "--content", content.root(), "--scene", "SolarWargame", "--seconds", "5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("GameDate0.json:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("captianM_EXP"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("scene 'SolarWargame' did not load"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("pursuit"), std::string::npos) << r.out;
}

TEST(CommandLine, UnknownOptionsAndBadValuesExitTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"--seconds", "soon"}, {"--seed", "-"}, {"--scene"}}) {
    SCOPED_TRACE(args[0]);
    const Outcome r = Game(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
