// Where render assets are found on disk: materials under <content>/resources/materials/, textures and
// sprites under <content>/resources/. The content root defaults to the build's content folder; the
// app changes it with SetContentRoot when given one. Also remembers which missing names were reported,
// so a missing asset is logged once, not once a frame.
#pragma once
#include <string>

namespace eng {

class ResourcePath {
 public:
  static const std::string& contentRoot();
  static void SetContentRoot(const std::string& dir);
  // The first existing file among <root>/resources/<subdir>/<name><ext> and <root>/resources/<name><ext>,
  // or `name` itself when it names an existing file; empty when none exists.
  static std::string Find(const std::string& name, const std::string& subdir, const std::string& ext);
  // True the first time a (kind, name) pair is reported; the caller logs only then.
  static bool FirstReport(const std::string& kind, const std::string& name);
  static void ForgetReports();
};

}  // namespace eng
