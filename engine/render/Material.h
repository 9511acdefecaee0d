// A shader plus the values it draws with, by property name (or the id Shader::PropertyToID gives).
// Renderers share materials; Renderer::material() makes the renderer its own copy first, so a value
// set through it changes one object only.
//
// Reading a value the material does not hold gives the shader's default, else 0 / clear / white
// texture, without complaint: content is free to leave values at their defaults.
//
// Files: content/resources/materials/<name>.json (see docs/render.md for the format). A material
// that cannot be found or read is reported once by name and stands in as magenta.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/PropertyBag.h"
#include "engine/render/Shader.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class Texture;

class Material : public Asset {
 public:
  static const char* AssetTypeName() { return "Material"; }
  explicit Material(const std::string& shaderName = "Standard");
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // An unknown shader name keeps the material drawable as magenta.
  void set_shader(std::shared_ptr<Shader> s);
  void SetShader(const std::string& shaderName);
  // -1 means the shader's queue.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue : 2000); }
  void set_renderQueue(int q) { renderQueue_ = q; }

  void SetFloat(const std::string& name, float v) { props_.SetFloat(name, v); }
  void SetInt(const std::string& name, int v) { props_.SetFloat(name, (float)v); }
  void SetColor(const std::string& name, const Color& c) { props_.SetColor(name, c); }
  void SetVector(const std::string& name, const Vector4& v) { props_.SetVector(name, v); }
  void SetVectorArray(const std::string& name, std::vector<Vector4> v) { props_.SetVectorArray(name, std::move(v)); }
  // Without allocating once the array is held at this length.
  void SetVectorArray(const std::string& name, const Vector4* v, size_t count) {
    props_.SetVectorArray(name, v, count);
  }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  void SetTextureOffset(const std::string& name, Vector2 o) { props_.SetTextureOffset(name, o); }
  void SetTextureScale(const std::string& name, Vector2 s) { props_.SetTextureScale(name, s); }

  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const { return (int)GetFloat(name); }
  Color GetColor(const std::string& name) const;
  Vector4 GetVector(const std::string& name) const;
  std::vector<Vector4> GetVectorArray(const std::string& name) const;
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  Vector2 GetTextureOffset(const std::string& name) const;
  Vector2 GetTextureScale(const std::string& name) const;
  // The material's own values and the shader's defaults both count.
  bool HasProperty(const std::string& name) const;

  // The same by property id.
  void SetFloat(int id, float v) { SetFloat(Shader::IDToName(id), v); }
  void SetInt(int id, int v) { SetInt(Shader::IDToName(id), v); }
  void SetColor(int id, const Color& c) { SetColor(Shader::IDToName(id), c); }
  void SetVector(int id, const Vector4& v) { SetVector(Shader::IDToName(id), v); }
  void SetVectorArray(int id, std::vector<Vector4> v) { SetVectorArray(Shader::IDToName(id), std::move(v)); }
  void SetTexture(int id, std::shared_ptr<Texture> t) { SetTexture(Shader::IDToName(id), std::move(t)); }
  float GetFloat(int id) const { return GetFloat(Shader::IDToName(id)); }
  Color GetColor(int id) const { return GetColor(Shader::IDToName(id)); }
  Vector4 GetVector(int id) const { return GetVector(Shader::IDToName(id)); }
  bool HasProperty(int id) const { return HasProperty(Shader::IDToName(id)); }

  // Shortcuts: "_Color" and "_MainTex" with its offset and scale.
  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  void CopyPropertiesFromMaterial(const Material& other);
  const PropertyBag& properties() const { return props_; }
  // Set when the shader named was not found; such a material draws magenta.
  bool standIn() const { return standIn_; }

  // Reads a material file; null and an error line when it cannot.
  static std::shared_ptr<Material> LoadFile(const std::string& path);
  // Reads material JSON text; `where` names it in error lines.
  static std::shared_ptr<Material> Parse(const std::string& json, const std::string& where);
  // A material by resource name ("MapOb" → content/resources/materials/MapOb.json), cached so every
  // caller shares it; a missing one is reported once and replaced by the magenta stand-in.
  static std::shared_ptr<Material> Load(const std::string& name);
  // The shared magenta stand-in for anything missing.
  static std::shared_ptr<Material> Missing();

 private:
  std::shared_ptr<Shader> shader_;
  PropertyBag props_;
  int renderQueue_ = -1;
  bool standIn_ = false;
};

}  // namespace eng
