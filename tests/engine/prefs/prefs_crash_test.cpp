// A child process saves one big slot again and again, each save one transaction, and is killed with
// SIGKILL at a random (seeded) moment. The file it leaves must hold exactly one whole save: the last
// one the child reported, or the one it was about to report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

constexpr int kRounds = 20;

int KeyCount(int generation) { return 1500 + (generation * 53) % 500; }  // saves differ in size
std::string Key(int i) { return Format("s0_key_%04d", i); }
PrefValue Value(int generation, int i) {
  switch (i % 3) {
    case 0: return generation * 100000 + i;
    case 1: return float(generation) + float(i) / 4096.0f;  // exact in a float
    default: return Format("第%d代-%d", generation, i);
  }
}

// Like the game's save: remove the slot's keys, then write the new ones, all in one transaction.
void SaveGeneration(int generation) {
  Prefs::RunTransaction([generation] {
    for (const std::string& key : Prefs::KeysWithPrefix("s0_")) Prefs::DeleteKey(key);
    for (int i = 0; i < KeyCount(generation); ++i) Prefs::Store().Set(Key(i), Value(generation, i));
    Prefs::SetInt("s0_generation", generation);
  });
}

[[noreturn]] void SaveUntilKilled(const std::string& path, int reportFd) {
  try {
    if (!Prefs::Open(path)) _exit(2);
    const char opened = 'o';
    if (write(reportFd, &opened, 1) != 1) _exit(4);
    for (int generation = Prefs::GetInt("s0_generation") + 1;; ++generation) {
      SaveGeneration(generation);
      if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
  } catch (...) {
    _exit(3);
  }
}

// The generation in the open store, after checking that every key of it and no other is there.
int WholeGeneration() {
  const int generation = Prefs::GetInt("s0_generation");
  const std::vector<std::string> keys = Prefs::KeysWithPrefix("s0_");
  if (generation == 0) {
    EXPECT_TRUE(keys.empty()) << "keys without a generation";
    return 0;
  }
  EXPECT_EQ(keys.size(), size_t(KeyCount(generation) + 1)) << "generation " << generation;
  int wrong = 0;
  for (int i = 0; i < KeyCount(generation); ++i) wrong += Prefs::Store().Get(Key(i)) != Value(generation, i);
  EXPECT_EQ(wrong, 0) << "keys not of generation " << generation;
  return generation;
}

}  // namespace

TEST(PrefsCrash, AKilledSaveLeavesTheOldOrTheNewSaveWhole) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  ASSERT_TRUE(Prefs::Open(path));
  Prefs::RunTransaction([] {
    for (int i = 0; i < 200; ++i) Prefs::SetString(Format("s1_key_%d", i), Format("另一个存档 %d", i));
  });
  const auto otherSlot = Prefs::Snapshot();
  Prefs::OpenMemory();  // the child must not share a connection with the parent

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 80000);
  int last = 0;
  int advanced = 0;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    char opened = 0;
    ASSERT_EQ(read(fds[0], &opened, 1), 1) << "the child died before opening the store";
    // Every other round waits for one whole save first, so that the saves advance however slow the
    // machine is; the kill then lands anywhere in a later save (or in the first one).
    int reported = last;
    if (round % 2 == 1) {
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), ssize_t(sizeof reported));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
    for (int g; read(fds[0], &g, sizeof g) == sizeof g;) reported = g;
    close(fds[0]);

    ASSERT_TRUE(Prefs::Open(path));
    const int found = WholeGeneration();
    // Killed between a commit and its report, the file is one save ahead of the reports.
    EXPECT_TRUE(found == reported || found == reported + 1)
        << "round " << round << ": found generation " << found << ", last reported " << reported;
    EXPECT_EQ(Prefs::KeysWithPrefix("s1_").size(), 200u);
    for (const auto& [key, value] : otherSlot) EXPECT_EQ(Prefs::Store().Get(key), value) << key;
    advanced += found > last;
    last = found;
    Prefs::OpenMemory();
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  EXPECT_GE(advanced, kRounds / 2) << "every other round waits for a save before the kill";
}
