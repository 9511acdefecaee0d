// Named shader values: floats (integers are stored as floats, as shaders take them), colours,
// 4-vectors, arrays of 4-vectors and textures with their offset and scale. A Material holds one for
// its own values; a Shader holds one for the defaults a material without the value reads.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {

class Texture;

struct ShaderProperty {
  enum class Kind { Float, Color, Vector, VectorArray, Texture };
  Kind kind = Kind::Float;
  float f = 0;
  Color color;
  Vector4 vector;
  std::vector<Vector4> array;
  std::shared_ptr<Texture> texture;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

class PropertyBag {
 public:
  void SetFloat(const std::string& name, float v);
  void SetColor(const std::string& name, const Color& c);
  void SetVector(const std::string& name, const Vector4& v);
  void SetVectorArray(const std::string& name, std::vector<Vector4> values);
  // Copies into the array already held, so a value set again at the same length allocates nothing.
  void SetVectorArray(const std::string& name, const Vector4* values, size_t count);
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
  void SetTextureOffset(const std::string& name, Vector2 offset);
  void SetTextureScale(const std::string& name, Vector2 scale);

  const ShaderProperty* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  void Remove(const std::string& name) { props_.erase(name); }
  const std::map<std::string, ShaderProperty>& all() const { return props_; }
  uint64_t version() const { return version_; }

 private:
  ShaderProperty& Slot(const std::string& name, ShaderProperty::Kind kind);
  std::map<std::string, ShaderProperty> props_;
  uint64_t version_ = 0;
};

}  // namespace eng
