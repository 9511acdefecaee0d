// Reflection: each component type (and each plain record a component embeds) registers its
// serialisable fields once, under the names content files use, plus the methods that may be
// called by name (delayed calls, messages). Field access is type-erased through FieldInfo so that
// loaders and copies need no knowledge of the game's classes.
//
//   // in Health.h:   ENG_COMPONENT(Health)
//   // in Health.cpp: ENG_REGISTER(Health, eng::MonoBehaviour) {
//   //                   t.field("maxHp", &Health::maxHp);
//   //                   t.method("Die", &Health::Die); }
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider;
class Component;
class GameObject;
class Transform;
struct TypeInfo;

// Shared, non-scene resources (materials, meshes, clips, sprites...) held by fields.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string assetPath;
};

enum class FieldKind {
  Bool, Int, Float, String, Vector2, Vector3, Vector4, Quaternion, Color,
  GameObjectRef,   // Ref<GameObject>
  ComponentRef,    // Ref<T> for a component type T (Transform included)
  Asset,           // std::shared_ptr<T> for an Asset type T
  Struct,          // a plain record with its own TypeInfo
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool isList = false;              // std::vector of the kind
  bool isEnum = false;              // stored as a 32-bit int
  const TypeInfo* refType = nullptr;     // ComponentRef: the target type; Struct: the record type
  std::string assetType;            // Asset: the asset class name ("Material", "AudioClip", ...)
  std::vector<std::string> enumNames;    // enums, optional: names of the values 0, 1, 2... for content
  // Address of the member in its owner: `owner` is a Component* for component types, or the
  // record itself for plain records.
  std::function<void*(void* owner)> access;

  // Lists: element access. For a plain field these are unused.
  size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, size_t n) = nullptr;
  void* (*listAt)(void* list, size_t i) = nullptr;
  // Copies one field (or whole list) from src to dst, both pointing at the member.
  void (*copy)(const void* src, void* dst) = nullptr;
  // Asset element: stores a loaded asset if it has the right type; false otherwise.
  bool (*setAsset)(void* element, const std::shared_ptr<Asset>& a) = nullptr;
  std::shared_ptr<Asset> (*getAsset)(const void* element) = nullptr;

  void* address(void* owner) const { return access(owner); }
  const void* address(const void* owner) const { return access(const_cast<void*>(owner)); }
};

struct MethodInfo {
  std::string name;
  // Calls the method on a component; `arg` is null for a call without argument.
  std::function<void(Component*, const std::any* arg)> invoke;
};

// The per-frame and trigger calls a component type overrides; the world dispatches each only to the
// types that have it, and physics tracks no trigger pair that nobody on either side hears. A type
// whose override cannot be seen (a non-public one) counts as having it.
enum PhaseBits : uint8_t {
  kPhaseFixedUpdate = 1,
  kPhaseUpdate = 2,
  kPhaseLateUpdate = 4,
  kPhaseTriggerStay = 8,
  kPhaseTriggerEnter = 16,
  kPhaseTriggerExit = 32,
  kPhaseTriggers = kPhaseTriggerEnter | kPhaseTriggerStay | kPhaseTriggerExit,
  kAllPhases = 63,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  bool isComponent = true;
  int executionOrder = 0;   // lower wakes and updates first; the registry binds before the rest
  uint8_t phases = kAllPhases;  // PhaseBits of the per-frame calls the type overrides
  std::function<Component*()> create;        // components only
  std::function<void*()> createRecord;       // plain records only
  std::function<void(void*)> destroyRecord;  // plain records only
  std::vector<FieldInfo> fields;             // own fields, not the base's
  std::vector<MethodInfo> methods;

  // Own fields first, then the base's (so a derived type may shadow a name).
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
};

class TypeRegistry {
 public:
  static TypeInfo& Add(const std::string& name);
  static const TypeInfo* Find(const std::string& name);
  static const std::map<std::string, TypeInfo*>& All();
};

// ---- field traits: how a C++ member type maps to a FieldKind ----
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Elem = T; };
template <class T, class = void> struct HasStaticType : std::false_type {};
template <class T> struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type {};

template <class T>
void DescribeElement(FieldInfo& f) {
  if constexpr (std::is_same_v<T, bool>) f.kind = FieldKind::Bool;
  else if constexpr (std::is_enum_v<T>) { static_assert(sizeof(T) == 4); f.kind = FieldKind::Int; f.isEnum = true; }
  else if constexpr (std::is_same_v<T, int>) f.kind = FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>) f.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) f.kind = FieldKind::String;
  else if constexpr (std::is_same_v<T, Vector2>) f.kind = FieldKind::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>) f.kind = FieldKind::Vector3;
  else if constexpr (std::is_same_v<T, Vector4>) f.kind = FieldKind::Vector4;
  else if constexpr (std::is_same_v<T, Quaternion>) f.kind = FieldKind::Quaternion;
  else if constexpr (std::is_same_v<T, Color>) f.kind = FieldKind::Color;
  else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) f.kind = FieldKind::GameObjectRef;
    else { f.kind = FieldKind::ComponentRef; f.refType = &Target::StaticType(); }
  } else if constexpr (IsSharedPtr<T>::value) {
    using A = typename IsSharedPtr<T>::Elem;
    f.kind = FieldKind::Asset;
    f.assetType = A::AssetTypeName();
    f.setAsset = [](void* e, const std::shared_ptr<Asset>& a) {
      auto typed = std::dynamic_pointer_cast<A>(a);
      if (a && !typed) return false;
      *static_cast<std::shared_ptr<A>*>(e) = typed;
      return true;
    };
    f.getAsset = [](const void* e) -> std::shared_ptr<Asset> { return *static_cast<const std::shared_ptr<A>*>(e); };
  } else if constexpr (HasStaticType<T>::value) {
    f.kind = FieldKind::Struct;
    f.refType = &T::StaticType();
  } else {
    static_assert(sizeof(T) == 0, "this member type cannot be a serialised field");
  }
}

template <class Owner>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}

  template <class M>
  TypeBuilder& field(const std::string& name, M Owner::*member) {
    FieldInfo f;
    f.name = name;
    f.access = [member](void* owner) -> void* {
      if constexpr (std::is_base_of_v<Component, Owner>) {
        return &(static_cast<Owner*>(static_cast<Component*>(owner))->*member);
      } else {
        return &(static_cast<Owner*>(owner)->*member);
      }
    };
    if constexpr (IsVector<M>::value) {
      using E = typename IsVector<M>::Elem;
      f.isList = true;
      DescribeElement<E>(f);
      f.listSize = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
      f.listResize = [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); };
      f.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
    } else {
      DescribeElement<M>(f);
    }
    f.copy = [](const void* s, void* d) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    t_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& method(const std::string& name, void (Owner::*fn)()) {
    t_.methods.push_back({name, [fn](Component* c, const std::any*) { (static_cast<Owner*>(c)->*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& method(const std::string& name, void (Owner::*fn)(A)) {
    using Arg = std::decay_t<A>;
    t_.methods.push_back({name, [fn](Component* c, const std::any* a) {
                            if constexpr (std::is_same_v<Arg, std::any>) {
                              (static_cast<Owner*>(c)->*fn)(a ? *a : std::any{});
                            } else {
                              (static_cast<Owner*>(c)->*fn)(a && a->has_value() ? std::any_cast<Arg>(*a) : Arg{});
                            }
                          }});
    return *this;
  }
  // After an enum field: the names of its values 0, 1, 2..., which content may write instead.
  TypeBuilder& enumNames(std::vector<std::string> names) {
    if (!t_.fields.empty()) t_.fields.back().enumNames = std::move(names);
    return *this;
  }
  TypeBuilder& order(int executionOrder) {
    t_.executionOrder = executionOrder;
    return *this;
  }
  TypeInfo& info() { return t_; }

 private:
  TypeInfo& t_;
};

template <class T>
constexpr uint8_t PhasesOf() {
  uint8_t p = 0;
  if constexpr (!requires { &T::FixedUpdate; }) p |= kPhaseFixedUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= kPhaseFixedUpdate;
  if constexpr (!requires { &T::Update; }) p |= kPhaseUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= kPhaseUpdate;
  if constexpr (!requires { &T::LateUpdate; }) p |= kPhaseLateUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= kPhaseLateUpdate;
  if constexpr (!requires { &T::OnTriggerStay; }) p |= kPhaseTriggerStay;
  else if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)>) p |= kPhaseTriggerStay;
  if constexpr (!requires { &T::OnTriggerEnter; }) p |= kPhaseTriggerEnter;
  else if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)>)
    p |= kPhaseTriggerEnter;
  if constexpr (!requires { &T::OnTriggerExit; }) p |= kPhaseTriggerExit;
  else if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)>)
    p |= kPhaseTriggerExit;
  return p;
}

template <class T, class Base>
void DescribeType(TypeInfo& t, void (*reflect)(TypeBuilder<T>&)) {
  if constexpr (!std::is_void_v<Base>) {
    // Component look-ups trust the registered bases to be the C++ ones.
    static_assert(std::is_base_of_v<Base, T>, "a type registers under one of its own bases");
    t.base = &Base::StaticType();
    t.executionOrder = t.base->executionOrder;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    t.isComponent = true;
    t.phases = PhasesOf<T>();
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return static_cast<Component*>(new T()); };
  } else {
    t.isComponent = false;
    t.createRecord = [] { return static_cast<void*>(new T()); };
    t.destroyRecord = [](void* p) { delete static_cast<T*>(p); };
  }
  TypeBuilder<T> b(t);
  if (reflect) reflect(b);
}

template <class T, class Base>
const TypeInfo& RegisterType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
  TypeInfo& t = TypeRegistry::Add(name);
  DescribeType<T, Base>(t, reflect);
  return t;
}

}  // namespace eng

// In the class body of a component: its type object and the virtual that reports it.
#define ENG_COMPONENT(T)                                                   \
 public:                                                                   \
  using EngComponentType = T;                                              \
  static const ::eng::TypeInfo& StaticType();                              \
  const ::eng::TypeInfo& GetType() const override { return StaticType(); } \
  static void Reflect(::eng::TypeBuilder<T>& t);                           \
                                                                           \
 private:

// In the body of a plain record that components embed as a field.
#define ENG_RECORD(T)                             \
  static const ::eng::TypeInfo& StaticType();     \
  static void Reflect(::eng::TypeBuilder<T>& t);

// In the .cpp: registers the type at start-up and opens its Reflect body.
// The type is registered before it is described, so that it may hold references to its own kind.
#define ENG_REGISTER(T, Base)                                                            \
  const ::eng::TypeInfo& T::StaticType() {                                               \
    static ::eng::TypeInfo& info = ::eng::TypeRegistry::Add(#T);                         \
    static bool described = false;                                                       \
    if (!described) {                                                                    \
      described = true;                                                                  \
      ::eng::DescribeType<T, Base>(info, &T::Reflect);                                   \
    }                                                                                    \
    return info;                                                                         \
  }                                                                                      \
  static const ::eng::TypeInfo& eng_registered_##T = T::StaticType();                    \
  void T::Reflect([[maybe_unused]] ::eng::TypeBuilder<T>& t)
