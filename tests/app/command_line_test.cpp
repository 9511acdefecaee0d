// The executable as a user meets it: its options, its answers and its exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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

// In the child: becomes the game, with `args` as they are (no shell).
[[noreturn]] void Exec(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = GAME_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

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
    Exec(args);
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
      // Runs that would never end, and numbers no one wrote as decimals.
      {with({"--seconds", "1e30"}), "not '1e30' (plain decimal digits, at most 100000)"},
      {with({"--seconds", "100000.5"}), "not '100000.5'"},
      {with({"--seconds", "0x10"}), "not '0x10'"},
      {with({"--seconds", " 5"}), "not ' 5'"},
      {with({"--seconds", "5 "}), "not '5 '"},
      {with({"--seconds", "1e3"}), "not '1e3'"},
      {with({"--seconds", "-5"}), "not '-5'"},
      // Without a name the title screen would open, as if nothing had been asked for.
      {{"--headless", "--scene", "", "--seconds", "1"}, "--scene needs a scene name"},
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

// The path is named as the user gave it: the game's own messages show content paths relative to
// the root's parent, which for a file given as the root reads "<file>/project.json".
TEST(CommandLine, AContentRootThatIsNoContentFolderIsNamedAsGivenAndExitsTwo) {
  const fs::path dir = FreshTempPath("command-line-content");
  fs::create_directories(dir / "empty");
  std::ofstream(dir / "plain.txt") << "not a folder\n";
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "plain.txt").string(), "is not a folder"},
      {(dir / "missing").string(), "does not exist"},
      {(dir / "empty").string(), "holds no project.json"},
  };
  for (const auto& [path, what] : cases) {
    SCOPED_TRACE(path);
    const Outcome r = Game({"--headless", "--content", path, "--scene", "SolarWargame", "--seconds", "1"});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("--content needs a content folder; '" + path + "' " + what), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  fs::remove_all(dir);
}

TEST(CommandLine, SecondsAreTakenAsPlainDecimalsUpToTheBound) {
  for (const auto& [text, seconds] :
       std::vector<std::pair<std::string, float>>{{"600", 600}, {"0.5", 0.5f}, {"007", 7}, {"100000", 100000}}) {
    SCOPED_TRACE(text);
    GameOptions options;
    std::string error;
    ASSERT_TRUE(GameOptions::Parse({"--seconds", text}, options, error)) << error;
    EXPECT_EQ(options.seconds, seconds);
  }
  for (const std::string text : {"5.", ".5", "1.2.3", "", "+5", "1,5"}) {
    SCOPED_TRACE(text);
    GameOptions options;
    std::string error;
    EXPECT_FALSE(GameOptions::Parse({"--seconds", text}, options, error));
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

// The game with its stdout on a terminal, so that every report line comes as it is printed (into
// a file the lines would wait in the buffer until the end).
struct OnTerminal {
  pid_t pid = -1;
  int terminal = -1;
  fs::path dir, err;
  std::string out;  // what the game printed so far, "\r\n" read as "\n"

  // Reads what came; false once the game has closed the terminal.
  bool Read(int timeoutMs) {
    pollfd p{terminal, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: the game has exited
    for (ssize_t i = 0; i < n; ++i)
      if (buffer[i] != '\r') out += buffer[i];
    return true;
  }
};

OnTerminal StartOnTerminal(const std::vector<std::string>& args) {
  static int counter = 0;
  OnTerminal g;
  g.dir = FreshTempPath("command-line-terminal-" + std::to_string(counter++));
  fs::create_directories(g.dir);
  g.err = g.dir / "err";
  g.terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (g.terminal < 0 || grantpt(g.terminal) != 0 || unlockpt(g.terminal) != 0) return g;
  const std::string side = ptsname(g.terminal);
  g.pid = fork();
  if (g.pid == 0) {
    const int out = open(side.c_str(), O_RDWR | O_NOCTTY);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || !freopen(g.err.c_str(), "w", stderr)) _exit(126);
    Exec(args);
  }
  return g;
}

// A pursuit of as many attackers as a system may send is made inside one physics step, which
// takes seconds; a signal that comes meanwhile ends the run there, not after the whole pursuit.
TEST(CommandLine, ASignalEndsTheRunInsideALongStep) {
  const std::string scene = "scenes/SolarWargame.json";
  const std::string original = test_support::ContentVariant::Original(scene);
  const std::string text =
      std::regex_replace(original, std::regex(R"("solarEnemyNum": \d+)"), R"("solarEnemyNum": 1000)");
  ASSERT_NE(text, original);
  const std::map<std::string, std::optional<std::string>> changes = {{scene, text}};
  test_support::ContentVariant content(changes);
  OnTerminal g = StartOnTerminal(
      {"--headless", "--content", content.root(), "--scene", "SolarWargame", "--seconds", "300", "--seed", "1"});
  ASSERT_GT(g.pid, 0);
  // A boss drawn for one of the attackers being made is announced at once: the step is under way.
  // (Seed 1 makes a group of the first pursuit, whose first attacker is no boss.)
  const std::string inside = "] message 遭遇敌方旗舰\n";
  bool open = true;
  for (int i = 0; open && i < 300 * 10 && g.out.find(inside) == std::string::npos; ++i) open = g.Read(100);
  const bool underWay = g.out.find(inside) != std::string::npos && g.out.find("] pursuit 1:") == std::string::npos;
  if (underWay) kill(g.pid, SIGTERM);
  // Once the game closes the terminal a read returns at once, so the wait is kept by the clock.
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (bool reading = true;
       waitpid(g.pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline;) {
    if (reading) reading = g.Read(100);
    else std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(g.pid, &status, WNOHANG) == 0) {
    kill(g.pid, SIGKILL);
    waitpid(g.pid, &status, 0);
    ADD_FAILURE() << "the run did not end within 120 s of the signal";
  }
  while (g.Read(0) && g.Read(50)) {
  }
  close(g.terminal);
  const std::string err = ReadFile(g.err);
  fs::remove_all(g.dir);
  ASSERT_TRUE(underWay) << "no boss announced while the first pursuit was being made:\n" << g.out.substr(0, 2000);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << err;
  std::smatch pursuit;
  ASSERT_TRUE(std::regex_search(g.out, pursuit, std::regex(R"(\] pursuit 1: (\d+) attackers)")))
      << g.out.substr(0, 2000);
  const int made = std::stoi(pursuit[1]);
  EXPECT_GT(made, 1) << "the attackers made before the signal stay";
  EXPECT_LT(made, 1000) << "the pursuit was made to its end before the signal was heard";
  EXPECT_TRUE(std::regex_search(g.out, std::regex(R"(\] summary: pursuits 1,)"))) << g.out.substr(g.out.size() - 500);
  EXPECT_NE(err.find("stopped by SIGTERM"), std::string::npos) << err;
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
