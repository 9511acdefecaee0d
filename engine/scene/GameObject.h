// A named object in the scene: a Transform plus components, a tag, a layer and an active flag.
// Objects are owned by the World (or, for templates, by the resource store); hold them through
// Ref<GameObject>. A template object is never woken or updated: it is only copied by Instantiate.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace eng {

class Component;
class Transform;
struct TypeInfo;

class GameObject : public Object {
 public:
  explicit GameObject(const std::string& name = "GameObject");
  ~GameObject() override;

  // Creates a live object in the current scene (woken at once when active).
  static GameObject* Create(const std::string& name = "GameObject");

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  // Kept current by SetActive, SetParent and template marking, so asking is free.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  bool isTemplate() const { return isTemplate_; }
  // Resource store only: marks this tree as a template (never woken, never updated).
  void MarkTemplate();
  bool isDestroyed() const { return destroyRequested_; }

  template <class T> T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  template <class T> T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The union of its components' PhaseBits (a component destroyed this frame counts until freed).
  uint8_t phases() const { return phases_; }
  GameObject* parentObject() const;

  void SendMessage(const std::string& method, const std::any* arg = nullptr) const;
  void BroadcastMessage(const std::string& method, const std::any* arg = nullptr) const;

  // Look-ups over the live scene (templates excluded); the Find forms see active objects only.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  // Recomputes the cached flag from the parent's and passes a change down the tree.
  void RefreshActiveTree();
  void CollectComponentsInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out,
                                   bool firstOnly) const;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool inWorld_ = false;
  bool destroyRequested_ = false;
  uint8_t phases_ = 0;
};

}  // namespace eng

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

template <class T> T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}
// A component type that declares its own type object (ENG_COMPONENT): a look-up compares type
// objects along the registered bases instead of asking the C++ runtime, which compares type names.
// Other types (interfaces, a subclass without its own declaration) are cast.
template <class T>
concept OwnTypeInfo = std::is_base_of_v<Component, T> && requires {
  typename T::EngComponentType;
} && std::is_same_v<typename T::EngComponentType, T>;

template <class T> T* GameObject::GetComponent() const {
  if constexpr (OwnTypeInfo<T>) {
    static const TypeInfo& type = T::StaticType();
    for (auto& c : components_)
      if (!c->destroyed() && c->GetType().IsA(type)) return static_cast<T*>(c.get());
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  }
  return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (OwnTypeInfo<T>) {
    static const TypeInfo& type = T::StaticType();
    for (auto& c : components_)
      if (!c->destroyed() && c->GetType().IsA(type)) out.push_back(static_cast<T*>(c.get()));
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  }
  return out;
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Component*> out;
  CollectComponentsInChildren(&T::StaticType(), includeInactive, out, true);
  return out.empty() ? nullptr : static_cast<T*>(out[0]);
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> all;
  CollectComponentsInChildren(&T::StaticType(), includeInactive, all, false);
  std::vector<T*> out;
  for (auto* c : all) out.push_back(static_cast<T*>(c));
  return out;
}
template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (T* c = g->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace eng
