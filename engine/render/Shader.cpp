/*
 * Looks shaders up by name and gives property names their numbers. Find tries the registry, which
 * the built-ins enter first, and then has LoadFile build a shader from JSON, storing it so later
 * calls share one object. Failures are not stored, so a missing or broken file is tried again on
 * each call, while ResourcePath keeps the log from repeating. Property ids belong to no shader:
 * they are handed out in order of first request.
 */
#include "engine/render/Shader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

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

// A content shader file, or null with the file and the field named.
std::shared_ptr<Shader> LoadFile(const std::string& name, const std::string& path) {
  using nlohmann::json;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The third argument turns exceptions off, so bad JSON, or the empty text of a file that did not
  // open, gives a discarded value tested below. The fourth allows comments in the file.
  json doc = json::parse(text.str(), nullptr, false, true);
  auto fail = [&](const std::string& what) {
    // Every failure returns null, but only the first for a path is logged until ForgetReports.
    if (ResourcePath::FirstReport("Shader file", path)) Log::Error(Format("%s: %s", path.c_str(), what.c_str()));
    return std::shared_ptr<Shader>();
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  if (!doc.contains("fragment") || !doc["fragment"].is_string()) return fail("\"fragment\" must be GLSL source text");
  auto s = std::make_shared<Shader>();
  s->name = name;
  s->vertexSource = BuiltinShaders::MeshVertex();
  s->fragmentSource = BuiltinShaders::FragmentHead() + doc["fragment"].get<std::string>();
  // Files have no key for textures, so the _MainTex entry is made here.
  s->defaults.SetTexture("_MainTex", nullptr);
  for (auto& [key, v] : doc.items()) {
    // Already used above; without this skip it would end in the unknown-key error.
    if (key == "fragment") continue;
    if (key == "queue") {
      if (!v.is_number_integer()) return fail("\"queue\" must be a whole number");
      s->renderQueue = v.get<int>();
    } else if (key == "blend") {
      const std::string b = v.is_string() ? v.get<std::string>() : "";
      if (b == "Opaque") s->blend = BlendMode::Opaque;
      else if (b == "Alpha") s->blend = BlendMode::Alpha;
      else if (b == "Additive") s->blend = BlendMode::Additive;
      else return fail("\"blend\" must be \"Opaque\", \"Alpha\" or \"Additive\"");
    } else if (key == "cull") {
      const std::string c = v.is_string() ? v.get<std::string>() : "";
      if (c == "Back") s->cull = CullMode::Back;
      else if (c == "Front") s->cull = CullMode::Front;
      else if (c == "Off") s->cull = CullMode::Off;
      else return fail("\"cull\" must be \"Back\", \"Front\" or \"Off\"");
    } else if (key == "zWrite" || key == "zTest" || key == "lit" || key == "grabsScene") {
      if (!v.is_boolean()) return fail("\"" + key + "\" must be true or false");
      // The condition above admits four keys, so the last arm can only be grabsScene. A new flag
      // must be added in both places.
      bool& flag = key == "zWrite" ? s->zWrite : key == "zTest" ? s->zTest : key == "lit" ? s->lit : s->grabsScene;
      flag = v.get<bool>();
    } else if (key == "floats" && v.is_object()) {
      for (auto& [n, f] : v.items()) {
        if (!f.is_number()) return fail("floats." + n + " must be a number");
        s->defaults.SetFloat(n, f.get<float>());
      }
    } else if (key == "colors" && v.is_object()) {
      for (auto& [n, c] : v.items()) {
        if (!c.is_array() || c.size() < 3 || c.size() > 4) return fail("colors." + n + " must be [r, g, b] or [r, g, b, a]");
        // Alpha starts at 1, so [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1). The size check above
        // keeps the index within these four.
        float rgba[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < c.size(); ++i) {
          if (!c[i].is_number()) return fail("colors." + n + " must be [r, g, b] or [r, g, b, a]");
          rgba[i] = c[i].get<float>();
        }
        s->defaults.SetColor(n, Color(rgba[0], rgba[1], rgba[2], rgba[3]));
      }
    } else {
      // Also reached when "floats" or "colors" is not an object, as their branches test that in
      // the condition.
      return fail("unknown key \"" + key + "\"");
    }
  }
  return s;
}

}  // namespace

void Shader::Register(std::shared_ptr<Shader> shader) {
  if (shader) Registry()[shader->name] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  // Must come before the lookup, so that a built-in wins over a file of the same name.
  BuiltinShaders::EnsureRegistered();
  auto& r = Registry();
  if (auto it = r.find(name); it != r.end()) return it->second;
  // Only the shaders folder: a template or material elsewhere with the same path is no shader.
  if (std::string path = ResourcePath::Find(name, "shaders", ".json"); path.find("/shaders/") != std::string::npos) {
    if (auto s = LoadFile(name, path)) {
      r[name] = s;
      return s;
    }
    // LoadFile has dealt with the reporting, so the "not found" message is skipped.
    return nullptr;
  }
  if (ResourcePath::FirstReport("Shader", name)) Log::Error(Format("shader '%s' not found", name.c_str()));
  return nullptr;
}

int Shader::PropertyToID(const std::string& name) {
  Ids& ids = PropertyIds();
  // emplace leaves an existing entry alone, so the size passed counts only for a new name. From
  // empty, asking for "a", "b", "a" gives 0, 1, 0, and each id is the name's index in names.
  auto [it, added] = ids.byName.emplace(name, (int)ids.names.size());
  if (added) ids.names.push_back(name);
  return it->second;
}

const std::string& Shader::IDToName(int id) {
  // Static because it is returned by reference and must outlive the call.
  static const std::string none;
  const Ids& ids = PropertyIds();
  return id >= 0 && id < (int)ids.names.size() ? ids.names[id] : none;
}

}  // namespace eng
