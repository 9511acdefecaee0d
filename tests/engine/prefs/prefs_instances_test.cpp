// Several processes on one store file: instances of the game started side by side (the helper
// executable tests/support/prefs_instance.cpp stands in for each), and a damaged file that another
// instance still has open.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

extern char** environ;

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kSaves = 10;
constexpr int kKeysOfOne = kSaves * 20 + 1;  // every save's 20 keys and the count of saves

// One helper process with its stdin and its output (stdout and stderr together) on pipes.
class Instance {
 public:
  Instance(const std::string& store, const std::string& name) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string saves = std::to_string(kSaves);
    std::vector<char*> argv = {const_cast<char*>(PREFS_INSTANCE), const_cast<char*>(store.c_str()),
                               const_cast<char*>(name.c_str()), const_cast<char*>(saves.c_str()), nullptr};
    if (posix_spawn(&pid_, PREFS_INSTANCE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    go_ = in[1];
    out_ = out[0];
  }
  ~Instance() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (go_ >= 0) close(go_);
    if (out_ >= 0) close(out_);
  }
  bool started() const { return pid_ > 0; }
  // Reads the helper's next line and tells whether it is `expected`.
  bool Says(const std::string& expected) {
    std::string line;
    for (char c; read(out_, &c, 1) == 1;) {
      if (c == '\n') return line == expected;
      line += c;
    }
    return false;
  }
  // Lets the helper open the store and save; unless `hold`, it then closes the store at once.
  void Go(bool hold = false) {
    const char g = 'g';
    if (write(go_, &g, 1) != 1) ADD_FAILURE() << "cannot start the helper";
    if (!hold) Release();
  }
  void Release() {
    if (go_ >= 0) close(go_);
    go_ = -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  // Everything the helper printed after "ready", and its exit status.
  std::string Finish() {
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out_, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    waitpid(pid_, &status_, 0);
    return text;
  }
  bool succeeded() const { return status_ >= 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

 private:
  pid_t pid_ = -1;
  int go_ = -1, out_ = -1;
  int status_ = -1;
};

std::vector<std::string> DamagedCopies(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  return found;
}

// What another program might do to the file: its keys stay, under a table of another name.
void RenamePrefsTable(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE prefs RENAME TO kept", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Rows of the table `kept` in the database at `path`.
int KeptRows(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM kept", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    rows = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

}  // namespace

TEST(PrefsInstances, TwoInstancesStartingTogetherOnAFreshStoreKeepEverySave) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir.path() + "/prefs.sqlite3";
    Instance a(path, "a"), b(path, "b");
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_TRUE(a.Says("ready"));
    ASSERT_TRUE(b.Says("ready"));
    a.Go();
    b.Go();
    const std::string saidA = a.Finish(), saidB = b.Finish();  // each: "saved", then "ok"
    EXPECT_TRUE(a.succeeded()) << saidA;
    EXPECT_TRUE(b.succeeded()) << saidB;

    // What each reported kept is in the file at the next start.
    EXPECT_EQ(DamagedCopies(dir.path()), std::vector<std::string>{});
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::Store().damagedBackup().empty());
    for (const char* name : {"a", "b"}) {
      EXPECT_EQ(Prefs::GetInt(std::string(name) + "/saves"), kSaves) << name;
      int wrong = 0;
      for (int s = 0; s < kSaves; ++s)
        for (int k = 0; k < 20; ++k) wrong += Prefs::GetInt(Format("%s/save%d/key%d", name, s, k), -1) != s * 100 + k;
      EXPECT_EQ(wrong, 0) << name;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    Prefs::OpenMemory();
    if (HasFailure()) break;
  }
}

// A file that looks damaged while another instance has it open is left where it is: moving it would
// send that instance's later saves into the moved copy. Once nobody has it open, it is moved aside as
// any damaged file, with everything it held.
TEST(PrefsInstances, AStoreAnotherInstanceHasOpenIsNeverMovedAside) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  Instance other(path, "other");
  ASSERT_TRUE(other.started());
  ASSERT_TRUE(other.Says("ready"));
  other.Go(/*hold=*/true);
  ASSERT_TRUE(other.Says("saved"));
  RenamePrefsTable(path);

  {
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::IsFallback());
    EXPECT_TRUE(log.contains(path, LogLevel::Error));
    EXPECT_TRUE(log.contains("another instance of the game has it open", LogLevel::Error));
    EXPECT_EQ(DamagedCopies(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(KeptRows(path), kKeysOfOne);
  }

  other.Release();
  const std::string said = other.Finish();
  EXPECT_TRUE(other.succeeded()) << said;
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path));
  const std::string backup = Prefs::Store().damagedBackup();
  ASSERT_FALSE(backup.empty());
  EXPECT_TRUE(log.contains(backup, LogLevel::Error));
  EXPECT_EQ(KeptRows(backup), kKeysOfOne);
  Prefs::OpenMemory();
}

// An instance killed with the store open leaves its lock file behind, but no lock: the next start
// checks the file as usual, and a damaged one is moved aside.
TEST(PrefsInstances, AKilledInstanceLeavesNothingThatStopsTheNextStart) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  Instance killed(path, "killed");
  ASSERT_TRUE(killed.started());
  ASSERT_TRUE(killed.Says("ready"));
  killed.Go(/*hold=*/true);
  ASSERT_TRUE(killed.Says("saved"));
  killed.Kill();

  {
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("killed/saves"), kSaves);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    Prefs::OpenMemory();
  }

  Instance again(path, "again");
  ASSERT_TRUE(again.Says("ready"));
  again.Go(/*hold=*/true);
  ASSERT_TRUE(again.Says("saved"));
  again.Kill();
  RenamePrefsTable(path);
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_FALSE(Prefs::Store().damagedBackup().empty());
  EXPECT_EQ(KeptRows(Prefs::Store().damagedBackup()), 2 * kKeysOfOne);
  EXPECT_TRUE(Prefs::Keys().empty());
  Prefs::OpenMemory();
}
