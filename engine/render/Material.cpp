#include "engine/render/Material.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"

namespace eng {

Material::Material(const std::string& shaderName) { SetShader(shaderName); }

Material::Material(std::shared_ptr<Shader> shader) { set_shader(std::move(shader)); }

// The members are listed by hand: one left out here would silently start at its default in every
// copy.
Material::Material(const Material& o)
    : Asset(o), name(o.name), shader_(o.shader_), props_(o.props_), renderQueue_(o.renderQueue_), standIn_(o.standIn_) {}

void Material::set_shader(std::shared_ptr<Shader> s) {
  // Must run before the next line, which moves s away and leaves it empty.
  standIn_ = !s;
  shader_ = s ? std::move(s) : Shader::Find("Hidden/Missing");
}

void Material::SetShader(const std::string& shaderName) { set_shader(Shader::Find(shaderName)); }

namespace {
// An own property hides the shader's default even when its kind is wrong for the getter. If
// "_Glossiness" is set as a colour, GetFloat returns 0 rather than the default.
const ShaderProperty* Lookup(const PropertyBag& own, const Shader* shader, const std::string& name) {
  if (const ShaderProperty* p = own.Find(name)) return p;
  return shader ? shader->defaults.Find(name) : nullptr;
}
}  // namespace

float Material::GetFloat(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  return p && p->kind == ShaderProperty::Kind::Float ? p->f : 0.0f;
}

Color Material::GetColor(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  // Colours and vectors are interchangeable when read, so either kind is accepted here and in
  // GetVector.
  return p && (p->kind == ShaderProperty::Kind::Color || p->kind == ShaderProperty::Kind::Vector) ? p->color
                                                                                                  : Color::clear();
}

Vector4 Material::GetVector(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  return p && (p->kind == ShaderProperty::Kind::Color || p->kind == ShaderProperty::Kind::Vector) ? p->vector
                                                                                                  : Vector4{};
}

std::vector<Vector4> Material::GetVectorArray(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  return p && p->kind == ShaderProperty::Kind::VectorArray ? p->array : std::vector<Vector4>{};
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  return p && p->kind == ShaderProperty::Kind::Texture ? p->texture : nullptr;
}

Vector2 Material::GetTextureOffset(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  // The kind is not checked: offset and scale come from whichever property has the name.
  return p ? p->offset : Vector2{0, 0};
}

Vector2 Material::GetTextureScale(const std::string& n) const {
  const ShaderProperty* p = Lookup(props_, shader_.get(), n);
  return p ? p->scale : Vector2{1, 1};
}

// Also true for a name that only the shader's defaults hold.
bool Material::HasProperty(const std::string& n) const { return Lookup(props_, shader_.get(), n) != nullptr; }

// Replaces the whole bag, so own properties that other lacks are dropped. Shader, name and render
// queue stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) { props_ = other.props_; }

// ---- files ----

namespace {
using nlohmann::json;

// Accepts n numbers or one fewer: with n = 4, [1, 0, 0] becomes 1, 0, 0, 1. On failure out may be
// partly written, so callers must ignore it.
bool ReadNumbers(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() < n - 1 || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  if (j.size() == n - 1) out[n - 1] = 1.0f;  // [r, g, b] is opaque; [x, y, z] has w = 1
  return true;
}

// Takes an HTML colour string or an array of three or four numbers.
bool ReadColor(const json& j, Color& c) {
  if (j.is_string()) return Color::TryParseHtml(j.get<std::string>(), c);
  float v[4];
  if (!ReadNumbers(j, v, 4)) return false;
  c = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadVec2(const json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}
}  // namespace

// Text that is not a JSON object gives null. A bad entry inside a property group is logged and
// skipped, and the rest still loads.
std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& where) {
  // The false turns off exceptions, so a syntax error comes back as a discarded value, tested
  // next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(Format("%s: not a JSON object", where.c_str()));
    return nullptr;
  }
  auto bad = [&](const std::string& key) { Log::Error(Format("%s: '%s' has a bad value; skipped", where.c_str(), key.c_str())); };
  std::string shaderName = doc.value("shader", std::string("Standard"));
  auto m = std::make_shared<Material>(shaderName);
  m->name = doc.value("name", std::string());
  for (auto& [key, val] : doc.items()) {
    if (key == "shader" || key == "name") continue;
    if (key == "renderQueue") {
      // Only a JSON integer passes; 2000.0 counts as a float and is reported.
      if (val.is_number_integer()) m->set_renderQueue(val.get<int>());
      else bad(key);
    } else if (key == "floats") {
      for (auto& [p, v] : val.items()) {
        if (v.is_number()) m->SetFloat(p, v.get<float>());
        else bad(p);
      }
    } else if (key == "colors") {
      for (auto& [p, v] : val.items()) {
        Color c;
        if (ReadColor(v, c)) m->SetColor(p, c);
        else bad(p);
      }
    } else if (key == "vectors") {
      for (auto& [p, v] : val.items()) {
        float f[4];
        if (ReadNumbers(v, f, 4)) m->SetVector(p, {f[0], f[1], f[2], f[3]});
        else bad(p);
      }
    } else if (key == "vectorArrays") {
      for (auto& [p, v] : val.items()) {
        std::vector<Vector4> arr;
        bool ok = v.is_array();
        // A value that is no array loops over an empty one, so ok stays false and the property is
        // reported below.
        for (auto& e : ok ? v : json::array()) {
          float f[4];
          // One bad element rejects the whole array, since dropping it alone would shift the later
          // elements to other indices.
          if (!ReadNumbers(e, f, 4)) { ok = false; break; }
          arr.push_back({f[0], f[1], f[2], f[3]});
        }
        if (ok) m->SetVectorArray(p, std::move(arr));
        else bad(p);
      }
    } else if (key == "textures") {
      for (auto& [p, v] : val.items()) {
        std::string texName = v.is_string() ? v.get<std::string>() : (v.is_object() ? v.value("texture", std::string()) : "");
        // An object without a texture name is allowed, so a file can set just the offset or scale.
        // An empty string or another type is reported.
        if (texName.empty() && !v.is_object()) { bad(p); continue; }
        if (!texName.empty()) m->SetTexture(p, Texture2D::Find(texName));
        Vector2 o, s;
        if (v.is_object() && v.contains("offset")) {
          // A bad offset or scale is reported on its own, as "_MainTex.offset" for example, and
          // the texture set above stays.
          if (ReadVec2(v["offset"], o)) m->SetTextureOffset(p, o);
          else bad(p + ".offset");
        }
        if (v.is_object() && v.contains("scale")) {
          if (ReadVec2(v["scale"], s)) m->SetTextureScale(p, s);
          else bad(p + ".scale");
        }
      }
    } else {
      Log::Warning(Format("%s: unknown key '%s' skipped", where.c_str(), key.c_str()));
    }
  }
  return m;
}

// Does not cache: each call reads the file again and returns a separate material.
std::shared_ptr<Material> Material::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error(Format("cannot open material '%s'", path.c_str()));
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto m = Parse(ss.str(), path);
  if (m) m->assetPath = path;
  return m;
}

std::shared_ptr<Material> Material::Missing() {
  // Built once and shared by every name that fails to load, so a change to it shows on all of
  // them.
  static std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>(Shader::Find("Hidden/Missing"));
    x->name = "Missing";
    // Set by hand because the constructor clears the flag whenever it is given a shader that
    // exists.
    x->standIn_ = true;
    return x;
  }();
  return m;
}

std::shared_ptr<Material> Material::Load(const std::string& resName) {
  // Callers asking for one name share one material, so editing it affects them all. The cache
  // holds its entries until the process exits.
  static std::map<std::string, std::shared_ptr<Material>> cache;
  if (auto it = cache.find(resName); it != cache.end()) return it->second;
  std::string path = ResourcePath::Find(resName, "materials", ".json");
  std::shared_ptr<Material> m = path.empty() ? nullptr : LoadFile(path);
  if (!m) {
    if (ResourcePath::FirstReport("Material", resName))
      Log::Error(Format("material '%s' not found; drawn magenta", resName.c_str()));
    m = Missing();
    // Failures are cached too, so a name that was missing once is not searched for again, even if
    // its file appears later.
    cache[resName] = m;
    return m;
  }
  if (m->name.empty()) m->name = resName;
  // Replaces the file path that LoadFile stored with the resource name the caller used.
  m->assetPath = resName;
  cache[resName] = m;
  return m;
}

}  // namespace eng
