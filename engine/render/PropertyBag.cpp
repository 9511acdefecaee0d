/*
 * Stores shader values by name in one map and counts a version up in the setters, so a reader can
 * compare versions instead of values. The setters get their entry through Slot, which creates it
 * if needed and sets its kind; texture offset and scale go there only when the name is new.
 */
#include "engine/render/PropertyBag.h"

#include "engine/render/Texture.h"

namespace eng {

// Changing the kind leaves the entry's other fields as they were.
ShaderProperty& PropertyBag::Slot(const std::string& name, ShaderProperty::Kind kind) {
  ++version_;
  ShaderProperty& p = props_[name];
  // A colour and a vector are the same four numbers to a shader: keep the value when one is set as
  // the other, so GetColor after SetVector reads what was set.
  p.kind = kind;
  return p;
}

void PropertyBag::SetFloat(const std::string& name, float v) { Slot(name, ShaderProperty::Kind::Float).f = v; }

void PropertyBag::SetColor(const std::string& name, const Color& c) {
  ShaderProperty& p = Slot(name, ShaderProperty::Kind::Color);
  p.color = c;
  p.vector = {c.r, c.g, c.b, c.a};
}

void PropertyBag::SetVector(const std::string& name, const Vector4& v) {
  ShaderProperty& p = Slot(name, ShaderProperty::Kind::Vector);
  p.vector = v;
  p.color = {v.x, v.y, v.z, v.w};
}

void PropertyBag::SetVectorArray(const std::string& name, std::vector<Vector4> values) {
  Slot(name, ShaderProperty::Kind::VectorArray).array = std::move(values);
}

void PropertyBag::SetVectorArray(const std::string& name, const Vector4* values, size_t count) {
  Slot(name, ShaderProperty::Kind::VectorArray).array.assign(values, values + count);
}

void PropertyBag::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
  Slot(name, ShaderProperty::Kind::Texture).texture = std::move(t);
}

void PropertyBag::SetTextureOffset(const std::string& name, Vector2 offset) {
  auto it = props_.find(name);
  // An existing entry keeps its kind and texture. A new one starts without a texture, so the
  // offset may be set before it; the version then rises by two, which is harmless to a comparison
  // for change.
  ShaderProperty& p = it != props_.end() ? it->second : Slot(name, ShaderProperty::Kind::Texture);
  ++version_;
  p.offset = offset;
}

void PropertyBag::SetTextureScale(const std::string& name, Vector2 scale) {
  auto it = props_.find(name);
  ShaderProperty& p = it != props_.end() ? it->second : Slot(name, ShaderProperty::Kind::Texture);
  ++version_;
  p.scale = scale;
}

// The pointer refers to the map's own entry: later setters show through it, and it is valid until
// that entry is removed or the bag goes away.
const ShaderProperty* PropertyBag::Find(const std::string& name) const {
  auto it = props_.find(name);
  return it == props_.end() ? nullptr : &it->second;
}

}  // namespace eng
