// The engine's log: information, warning and error lines to stderr and to a log file under the
// user's state directory ($XDG_STATE_HOME/<product>/game.log). Tests capture lines with LogCapture.
#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Opens the log file for appending, after renaming the previous run's to game.log.1; without it
  // lines go to stderr only.
  static void OpenFile();
  static void CloseFile();
  // Tests: no file, and information lines stay off stderr so test output stays readable.
  static void ConfigureForTests();
  static void SetQuiet(bool quiet);  // information off stderr (headless runs print their own lines)
  static std::string FilePath();
  // The folder the log and the preference store keep under the user's directories; the app names it
  // before it opens either ("game" until then).
  static void SetProductName(const std::string& name);
  static const std::string& productName();

  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& lines() const { return lines_; }
  int count(LogLevel level) const;
  bool contains(const std::string& fragment, LogLevel level) const;
  bool contains(const std::string& fragment) const;
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

// printf-style formatting into a std::string (GCC 12 has no <format>).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

}  // namespace eng
