#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/ResourcePath.h"

namespace eng {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>> r;
  return r;
}
struct Ids {
  std::map<std::string, int> byName;
  std::vector<std::string> names;
};
Ids& PropertyIds() {
  static Ids ids;
  return ids;
}
}  // namespace

void Shader::Register(std::shared_ptr<Shader> shader) {
  if (shader) Registry()[shader->name] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  BuiltinShaders::EnsureRegistered();
  auto& r = Registry();
  if (auto it = r.find(name); it != r.end()) return it->second;
  if (ResourcePath::FirstReport("Shader", name)) Log::Error(Format("shader '%s' not found", name.c_str()));
  return nullptr;
}

int Shader::PropertyToID(const std::string& name) {
  Ids& ids = PropertyIds();
  auto [it, added] = ids.byName.emplace(name, (int)ids.names.size());
  if (added) ids.names.push_back(name);
  return it->second;
}

const std::string& Shader::IDToName(int id) {
  static const std::string none;
  const Ids& ids = PropertyIds();
  return id >= 0 && id < (int)ids.names.size() ? ids.names[id] : none;
}

}  // namespace eng
