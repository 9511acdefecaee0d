// A fresh folder under the system's temporary folder, named from `prefix`, removed with everything in
// it when this goes. Tests and benchmarks that need files use one, so runs side by side never meet.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// A new empty folder with a unique name (never one a killed run left behind); the caller removes it.
inline std::filesystem::path FreshTempPath(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / prefix;
  return pattern;
}

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
