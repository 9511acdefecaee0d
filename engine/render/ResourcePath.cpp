/*
 * Resolves asset names by trying candidate paths in a fixed order under a changeable content root,
 * and remembers which names were reported. Both the root and the reports are process-wide statics.
 */
#include "engine/render/ResourcePath.h"

#include <filesystem>
#include <set>

namespace eng {

namespace {
std::string& Root() {
  static std::string r = ENG_CONTENT_DIR;
  return r;
}
std::set<std::string>& Reported() {
  static std::set<std::string> s;
  return s;
}
bool IsFile(const std::string& p) {
  // With an error_code, a failed file check reads as "not a file" instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

const std::string& ResourcePath::contentRoot() { return Root(); }
void ResourcePath::SetContentRoot(const std::string& dir) { Root() = dir; }

std::string ResourcePath::Find(const std::string& name, const std::string& subdir, const std::string& ext) {
  if (name.empty()) return {};
  std::string base = Root() + "/resources/";
  if (!subdir.empty()) {
    // Find("Stone", "materials", ".json") tries resources/materials/Stone.json,
    // resources/Stone.json, resources/Stone, then plain "Stone".
    std::string p = base + subdir + "/" + name + ext;
    if (IsFile(p)) return p;
  }
  if (std::string p = base + name + ext; IsFile(p)) return p;
  if (std::string p = base + name; IsFile(p)) return p;
  if (IsFile(name)) return name;
  return {};
}

bool ResourcePath::FirstReport(const std::string& kind, const std::string& name) {
  return Reported().insert(kind + ":" + name).second;
}

void ResourcePath::ForgetReports() { Reported().clear(); }

}  // namespace eng
