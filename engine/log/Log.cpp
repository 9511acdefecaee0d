/*
 * Sends each line to stderr, then to the log file if one is open, then to the registered sinks.
 * The logging functions share one LogState, built on first use, so a line can be written before
 * any setup. The product name is held apart from it and is read when the file is opened, so a
 * later change does not move an open log. LogCapture is a sink whose lifetime is that of the
 * object.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/log/UserDirs.h"

namespace eng {

namespace {
struct LogState {
  FILE* file = nullptr;
  std::string path;
  bool quiet = false;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    default: return "error";
  }
}
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  LogState& s = State();
  // Quiet affects stderr alone: information lines still reach the file and the sinks.
  if (!(s.quiet && level == LogLevel::Info)) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
    // Flushed line by line, so what was written before a crash is already out of the process's
    // buffer.
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    LogLine line{level, text};
    // The snapshot also means that a sink added during this loop first hears the next line.
    auto copy = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : copy) sink(line);
  }
}

void Log::OpenFile() {
  LogState& s = State();
  // A second call changes nothing until CloseFile has run; otherwise it would rename the log in
  // use.
  if (s.file) return;
  const std::filesystem::path dir = UserDir("XDG_STATE_HOME", ".local/state") / productName();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  s.path = (dir / "game.log").string();
  // The previous run's log stays as game.log.1, so a crash can still be read after the next start;
  // an instance already running keeps writing to its renamed file, never over this one.
  std::filesystem::rename(s.path, s.path + ".1", ec);
  // On a first run there is nothing to rename; that error stays in ec and append mode creates the
  // file.
  s.file = std::fopen(s.path.c_str(), "a");
  if (!s.file) std::fprintf(stderr, "[warning] cannot open log file %s\n", s.path.c_str());
}

void Log::CloseFile() {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::ConfigureForTests() { State().quiet = true; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
std::string Log::FilePath() { return State().path; }

namespace {
std::string& Product() {
  static std::string name = "game";
  return name;
}
}  // namespace
void Log::SetProductName(const std::string& name) { Product() = name; }
const std::string& Log::productName() { return Product(); }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids are not reused, so removing one twice cannot drop a later sink.
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

int LogCapture::count(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

bool LogCapture::contains(const std::string& fragment, LogLevel level) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::string FormatV(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up the argument list, hence the copy; the second pass needs the original.
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out((size_t)n, '\0');
  // n leaves out the terminator: "%d" with 42 gives n = 2, and 3 bytes are written, the last over
  // the string's own null.
  std::vsnprintf(out.data(), (size_t)n + 1, fmt, args);
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = FormatV(fmt, args);
  va_end(args);
  return s;
}

}  // namespace eng
