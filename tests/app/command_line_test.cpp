// The executable as a user meets it: its options, its answers and its exit codes.
#include <gtest/gtest.h>
#include <signal.h>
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

// The game started with `args` (no shell: each argument reaches it as it is), stdout and stderr
// into files of their own.
struct Running {
  pid_t pid = -1;
  fs::path dir, out, err;
};

Running Start(const std::vector<std::string>& args) {
  static int counter = 0;
  Running g;
  g.dir = FreshTempPath("command-line-" + std::to_string(counter++));
  fs::create_directories(g.dir);
  g.out = g.dir / "out";
  g.err = g.dir / "err";
  g.pid = fork();
  if (g.pid == 0) {
    if (!freopen(g.out.c_str(), "w", stdout) || !freopen(g.err.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> argv;
    std::string binary = GAME_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return g;
}

Outcome Collect(int status, const Running& g) {
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(g.out);
  r.err = ReadFile(g.err);
  fs::remove_all(g.dir);
  return r;
}

Outcome Game(const std::vector<std::string>& args) {
  const Running g = Start(args);
  int status = 0;
  waitpid(g.pid, &status, 0);
  return Collect(status, g);
}

// Waits until `file` holds `text`; false if the game ended first or the text did not come within
// five minutes (then the game is killed).
bool AwaitText(const Running& g, const fs::path& file, const std::string& text) {
  for (int i = 0; i < 300 * 50; ++i) {
    if (ReadFile(file).find(text) != std::string::npos) return true;
    if (waitpid(g.pid, nullptr, WNOHANG) != 0) return false;
    usleep(20000);
  }
  kill(g.pid, SIGKILL);
  waitpid(g.pid, nullptr, 0);
  return false;
}

// The game's end after a signal. One that does not end within `patience` seconds (far more than a
// frame and the tear-down take) ignored the signal; it is killed and reads as the code -1.
Outcome AwaitEnd(const Running& g, int patience) {
  int status = 0;
  for (int i = 0; i < patience * 50; ++i) {
    if (waitpid(g.pid, &status, WNOHANG) == g.pid) return Collect(status, g);
    usleep(20000);
  }
  kill(g.pid, SIGKILL);
  waitpid(g.pid, &status, 0);
  Outcome r = Collect(status, g);
  r.code = -1;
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
  struct Row {
    std::vector<std::string> args;
    std::string message;  // a part of the message on stderr
  };
  // The runs that would start name a scene that does not exist, so a bad value let through ends
  // with 1 instead of playing on.
  const std::vector<std::string> noScene = {"--headless", "--scene", "NoSuchScene"};
  auto with = [&noScene](std::vector<std::string> args) {
    args.insert(args.begin(), noScene.begin(), noScene.end());
    return args;
  };
  const Row rows[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--seconds", "soon"}, "--seconds needs a positive number, not 'soon'"},
      {{"--seed", "-"}, "--seed needs a whole number"},
      {{"--scene"}, "--scene needs a value"},
      {with({"--seconds", "nan"}), "--seconds needs a positive number, not 'nan'"},
      {with({"--seconds", "inf"}), "not 'inf'"},
      {with({"--seconds", "infinity"}), "not 'infinity'"},
      {with({"--seconds", "1e39"}), "not '1e39'"},  // past a float: inf
      {with({"--seconds", "0"}), "not '0'"},
      {with({"--seed", "-1"}), "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
      {with({"--seed", "1234567890123456789012345"}), "not '1234567890123456789012345'"},
      {with({"--seed", "18446744073709551616"}), "not '18446744073709551616'"},
      {with({"--seed", "+5"}), "not '+5'"},
      {with({"--seed", " 5"}), "not ' 5'"},
      {with({"--frames", "10"}), "--frames counts a window's frames"},
      {with({"--screenshot", "a.png"}), "--screenshot needs a window"},
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const std::string& a : row.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const Outcome r = Game(row.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  }
}

TEST(CommandLine, SigintAndSigtermEndAHeadlessRunWithTheReportSoFar) {
  for (const auto& [sig, code] : std::vector<std::pair<int, int>>{{SIGINT, 130}, {SIGTERM, 143}}) {
    SCOPED_TRACE(strsignal(sig));
    const Running g = Start({"--headless", "--scene", "SolarWargame", "--seconds", "100000", "--seed", "1"});
    ASSERT_TRUE(AwaitText(g, g.out, "headless: scene SolarWargame")) << ReadFile(g.err);
    kill(g.pid, sig);
    const Outcome r = AwaitEnd(g, 120);
    EXPECT_EQ(r.code, code) << r.err;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(r.out, summary, std::regex(R"(\[ *([0-9.]+)\] summary: pursuits \d+)"))) << r.out;
    EXPECT_LT(std::stod(summary[1]), 100000) << "the run did not stop early";
    EXPECT_NE(r.err.find(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM")), std::string::npos)
        << r.err;
  }
}

// A window already quits on either signal as on being closed: the title screen ends normally.
TEST(CommandLine, SigtermClosesTheWindowedGame) {
  const Running g = Start({});
  ASSERT_TRUE(AwaitText(g, g.err, "[info] window ")) << ReadFile(g.err);
  kill(g.pid, SIGTERM);
  const Outcome r = AwaitEnd(g, 120);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("stopped by"), std::string::npos) << r.err;
}

TEST(CommandLine, EverySeedFromZeroToTheLargestIsTakenAsWritten) {
  for (const auto& [text, seed] : std::vector<std::pair<std::string, uint64_t>>{
           {"0", 0}, {"1", 1}, {"007", 7}, {"18446744073709551615", 18446744073709551615ull}}) {
    SCOPED_TRACE(text);
    GameOptions options;
    std::string error;
    ASSERT_TRUE(GameOptions::Parse({"--seed", text}, options, error)) << error;
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, seed);
  }
}

}  // namespace
