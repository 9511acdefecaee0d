// A content root that is the build's content/ with a few files replaced or removed, for tests of
// what the game does with broken content. Everything else is a symbolic link into content/, so it
// costs next to nothing; the folder goes when the object does.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include "support/TempDir.h"

namespace test_support {

class ContentVariant {
 public:
  // `changes`: path below content/ -> new text, or nullopt to leave the file out.
  explicit ContentVariant(const std::map<std::string, std::optional<std::string>>& changes) {
    namespace fs = std::filesystem;
    static int counter = 0;
    root_ = FreshTempPath("content-variant-" + std::to_string(counter++)) / "content";
    fs::create_directories(root_);
    Mirror(fs::path(ENG_CONTENT_DIR), root_, "", changes);
  }
  ~ContentVariant() {
    std::error_code ec;
    std::filesystem::remove_all(root_.parent_path(), ec);
  }
  ContentVariant(const ContentVariant&) = delete;
  ContentVariant& operator=(const ContentVariant&) = delete;

  std::string root() const { return root_.string(); }

  static std::string Original(const std::string& path) {
    std::ifstream in(std::filesystem::path(ENG_CONTENT_DIR) / path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Where the JSON value that starts at `begin` ends (one past its last character): a string, a
  // bracketed list or object (strings inside skipped), or a bare number or word.
  static size_t ValueEnd(const std::string& text, size_t begin) {
    int depth = 0;
    bool inString = false;
    for (size_t i = begin; i < text.size(); ++i) {
      const char c = text[i];
      if (inString) {
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          inString = false;
          if (depth == 0) return i + 1;
        }
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) return i;  // a bare value that closes its list
        if (--depth == 0) return i + 1;
      } else if (depth == 0 && (c == ',' || c == '\n')) {
        return i;
      }
    }
    return text.size();
  }

  // `text` with the value of the first key `key` after the first `after` replaced by `value`.
  static std::string ReplaceValue(const std::string& text, const std::string& after, const std::string& key,
                                  const std::string& value) {
    size_t at = text.find("\"" + key + "\":", text.find(after));
    if (at == std::string::npos) return text;
    at = text.find_first_not_of(" \n", text.find(':', at) + 1);
    return text.substr(0, at) + value + text.substr(ValueEnd(text, at));
  }

 private:
  // Links every entry of `from` into `to`, except the folders on the way to a change (made for real)
  // and the changed files themselves.
  static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& below,
                     const std::map<std::string, std::optional<std::string>>& changes) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
      const std::string rel = below + e.path().filename().string();
      auto change = changes.find(rel);
      if (change != changes.end()) {
        if (change->second) std::ofstream(to / e.path().filename(), std::ios::binary) << *change->second;
        continue;
      }
      bool onTheWay = false;
      for (const auto& [path, text] : changes) onTheWay |= path.rfind(rel + "/", 0) == 0;
      if (onTheWay && e.is_directory()) {
        fs::create_directory(to / e.path().filename());
        Mirror(e.path(), to / e.path().filename(), rel + "/", changes);
      } else {
        fs::create_symlink(e.path(), to / e.path().filename());
      }
    }
  }

  std::filesystem::path root_;
};

}  // namespace test_support
