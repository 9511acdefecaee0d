/*
 * Reads the environment afresh on each call and only builds a path; creating the directory is left
 * to the caller, as Log::OpenFile does.
 */
#include "engine/log/UserDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

std::filesystem::path UserDir(const char* variable, const char* underHome) {
  namespace fs = std::filesystem;
  if (const char* v = std::getenv(variable); v && fs::path(v).is_absolute()) return v;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return fs::path(home) / underHome;
}

}  // namespace eng
