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
