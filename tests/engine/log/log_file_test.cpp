// The log file across runs: each start keeps the previous run's file and never truncates a file
// that another instance may still be writing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = FreshTempPath("log_file_test");
    fs::remove_all(root_);
    const char* old = std::getenv("XDG_STATE_HOME");
    hadState_ = old != nullptr;
    if (old) oldState_ = old;
    ::setenv("XDG_STATE_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    eng::Log::CloseFile();
    if (hadState_) ::setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(root_);
  }
  // One run of the game: open, write a line, close.
  void Run(const std::string& line) {
    eng::Log::OpenFile();
    eng::Log::Warning(line);
    eng::Log::CloseFile();
  }

  fs::path root_;
  bool hadState_ = false;
  std::string oldState_;
};

TEST_F(LogFile, EachStartKeepsThePreviousRunsLogAsDotOne) {
  Run("first run");
  const fs::path log = eng::Log::FilePath();
  EXPECT_EQ(log.filename(), "game.log");
  EXPECT_EQ(Read(log), "[warning] first run\n");
  EXPECT_FALSE(fs::exists(log.string() + ".1"));

  Run("second run");
  EXPECT_EQ(Read(log), "[warning] second run\n");
  EXPECT_EQ(Read(log.string() + ".1"), "[warning] first run\n");

  Run("third run");
  EXPECT_EQ(Read(log), "[warning] third run\n");
  EXPECT_EQ(Read(log.string() + ".1"), "[warning] second run\n");
}

TEST_F(LogFile, AnInstanceStillRunningKeepsItsLinesWhenAnotherStarts) {
  eng::Log::OpenFile();
  const std::string log = eng::Log::FilePath();
  eng::Log::Warning("before the other start");
  // Another instance starts: it moves this one's file aside and opens a new one.
  fs::rename(log, log + ".1");
  std::ofstream(log, std::ios::app) << "[info] the other instance\n";
  eng::Log::Warning("after the other start");
  eng::Log::CloseFile();
  EXPECT_EQ(Read(log + ".1"), "[warning] before the other start\n[warning] after the other start\n");
  EXPECT_EQ(Read(log), "[info] the other instance\n");
}

// The XDG rules: a state home that is not an absolute path is ignored, and the log goes under the
// home directory instead of wherever the game was started.
TEST_F(LogFile, ARelativeOrEmptyStateHomeIsIgnored) {
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const fs::path oldDir = fs::current_path();
  const fs::path home = root_ / "home", started = root_ / "started";
  fs::create_directories(home);
  fs::create_directories(started);
  fs::current_path(started);
  ::setenv("HOME", home.c_str(), 1);
  for (const char* value : {"relative/state", "state", ""}) {
    SCOPED_TRACE(value);
    ::setenv("XDG_STATE_HOME", value, 1);
    Run("a run");
    EXPECT_EQ(fs::path(eng::Log::FilePath()), home / ".local/state" / eng::Log::productName() / "game.log");
    EXPECT_TRUE(fs::is_empty(started)) << "the log was written where the game started";
  }
  ::setenv("HOME", oldHome.c_str(), 1);
  fs::current_path(oldDir);
}

}  // namespace
