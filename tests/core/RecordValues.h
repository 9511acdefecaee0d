// Reflection helpers for record tests: fill every registered field of a record or component with a
// value no other field (and no other seed) gets, and compare one field with another. Copy
// operations are then checked over all fields at once, so a field forgotten by a copy shows up
// by name instead of going unnoticed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace records_test {

// Objects the filled references point at; they live in the world until the fixture clears it.
inline eng::Object* TargetFor(const eng::FieldInfo& f, int n) {
  auto* g = eng::GameObject::Create("target " + f.name + " " + std::to_string(n));
  if (f.kind == eng::FieldKind::GameObjectRef) return g;
  if (f.refType == &eng::Transform::StaticType()) return g->transform();
  return g->AddComponent(*f.refType);
}

inline void FillElement(const eng::FieldInfo& f, void* at, int n) {
  float x = (float)n + 0.25f;
  switch (f.kind) {
    case eng::FieldKind::Bool: *static_cast<bool*>(at) = true; break;  // every default is false
    case eng::FieldKind::Int: *static_cast<int*>(at) = n; break;
    case eng::FieldKind::Float: *static_cast<float*>(at) = x; break;
    case eng::FieldKind::String: *static_cast<std::string*>(at) = "值" + std::to_string(n); break;
    case eng::FieldKind::Vector2: *static_cast<eng::Vector2*>(at) = {x, -x}; break;
    case eng::FieldKind::Vector3: *static_cast<eng::Vector3*>(at) = {x, -x, 2 * x}; break;
    case eng::FieldKind::GameObjectRef:
    case eng::FieldKind::ComponentRef: static_cast<eng::RefBase*>(at)->Set(TargetFor(f, n)); break;
    case eng::FieldKind::Asset:
      if (f.assetType == "Sprite") f.setAsset(at, eng::Sprite::Create(nullptr, "sprite " + std::to_string(n)));
      break;
    default: break;  // no record of these tests holds other kinds
  }
}

// `owner` is the component (as Component*) or the record itself. Values are seed * 1000 + the
// field's index, lists get two such values.
inline void FillDistinct(const eng::TypeInfo& type, void* owner, int seed) {
  int index = 0;
  for (const eng::FieldInfo& f : type.fields) {
    int n = seed * 1000 + 10 * index++;
    void* at = f.address(owner);
    if (!f.isList) {
      FillElement(f, at, n);
      continue;
    }
    f.listResize(at, 2);
    FillElement(f, f.listAt(at, 0), n + 1);
    FillElement(f, f.listAt(at, 1), n + 2);
  }
}

inline bool SameElement(const eng::FieldInfo& f, const void* a, const void* b) {
  switch (f.kind) {
    case eng::FieldKind::Bool: return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
    case eng::FieldKind::Int: return *static_cast<const int*>(a) == *static_cast<const int*>(b);
    case eng::FieldKind::Float: return *static_cast<const float*>(a) == *static_cast<const float*>(b);
    case eng::FieldKind::String:
      return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    case eng::FieldKind::Vector2: return *static_cast<const eng::Vector2*>(a) == *static_cast<const eng::Vector2*>(b);
    case eng::FieldKind::Vector3: return *static_cast<const eng::Vector3*>(a) == *static_cast<const eng::Vector3*>(b);
    case eng::FieldKind::GameObjectRef:
    case eng::FieldKind::ComponentRef:
      return static_cast<const eng::RefBase*>(a)->object() == static_cast<const eng::RefBase*>(b)->object();
    case eng::FieldKind::Asset: return f.getAsset(a) == f.getAsset(b);
    default: return false;
  }
}

// Field `fa` of `a` against field `fb` of `b` (the same kind; an int may meet a float).
inline bool SameValue(const eng::FieldInfo& fa, const void* a, const eng::FieldInfo& fb, const void* b) {
  const void* va = fa.address(a);
  const void* vb = fb.address(b);
  if (fa.isList != fb.isList) return false;
  if (fa.kind == eng::FieldKind::Int && fb.kind == eng::FieldKind::Float)
    return (float)*static_cast<const int*>(va) == *static_cast<const float*>(vb);
  if (fa.kind != fb.kind) return false;
  if (!fa.isList) return SameElement(fa, va, vb);
  size_t n = fa.listSize(va);
  if (n != fb.listSize(vb)) return false;
  for (size_t i = 0; i < n; ++i)
    if (!SameElement(fa, fa.listAt(const_cast<void*>(va), i), fb.listAt(const_cast<void*>(vb), i))) return false;
  return true;
}

// The same values in another record of the type (references to the same objects).
inline void CopyFields(const eng::TypeInfo& type, const void* from, void* to) {
  for (const eng::FieldInfo& f : type.fields) f.copy(f.address(from), f.address(to));
}

inline std::vector<std::string> FieldNames(const eng::TypeInfo& type) {
  std::vector<std::string> names;
  for (const eng::FieldInfo& f : type.fields) names.push_back(f.name);
  return names;
}

}  // namespace records_test
