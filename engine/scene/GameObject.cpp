/*
 * Builds scene objects, owns their components, and handles activation, messages and look-ups by
 * name, tag or type. Create hands a new object to the World, and from then on activation and added
 * components are reported there; an object outside it changes its own state without those reports.
 * The active flag is cached per object and pushed down the tree on a change, so the searches can
 * test it cheaply.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(const std::string& n) : name(n) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components die before the object so their handles are gone first.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

GameObject* GameObject::Create(const std::string& n) {
  auto obj = std::make_unique<GameObject>(n);
  GameObject* raw = obj.get();
  World::Adopt(std::move(obj));
  return raw;
}

void GameObject::MarkTemplate() {
  isTemplate_ = true;
  // Set directly rather than through RefreshActiveTree, so marking a tree sends the World no
  // activity change.
  activeInHierarchy_ = false;
  for (Transform* t : transform_->children()) t->gameObject()->MarkTemplate();
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

void GameObject::RefreshActiveTree() {
  const GameObject* up = parentObject();
  const bool now = !isTemplate_ && activeSelf_ && (!up || up->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below can change either
  // Must be stored before the recursion, because each child computes its own flag from this one.
  activeInHierarchy_ = now;
  if (inWorld_) World::OnActiveInHierarchyChanged(this);
  for (Transform* t : transform_->children()) t->gameObject()->RefreshActiveTree();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The whole subtree is brought up to date before the World is told. Under an inactive parent,
  // activeSelf_ changes but the cached flag stays false.
  RefreshActiveTree();
  if (!inWorld_) return;
  if (active) World::OnActivated(this);
  else World::OnDeactivated(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("cannot add component " + type.name + " to " + name + ": the type cannot be created");
    return nullptr;
  }
  // An object has one Transform, made by the constructor; asking for another returns that one.
  if (&type == &Transform::StaticType()) return transform_;
  std::unique_ptr<Component> c(type.create());
  c->gameObject_ = this;
  c->transform_ = transform_;
  Component* raw = c.get();
  // The owner pointers and phase bits are in place before the World hears of the component.
  phases_ |= type.phases;
  components_.push_back(std::move(c));
  World::HierarchyChanged();
  if (inWorld_) World::OnComponentAdded(raw);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::CollectComponentsInChildren(const TypeInfo* type, bool includeInactive,
                                             std::vector<Component*>& out, bool firstOnly) const {
  // An inactive object ends the descent, as nothing below it can be active. Templates read as
  // inactive throughout, so they are judged by their own activeSelf_ at each level instead.
  if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
  if (!includeInactive && isTemplate_ && !activeSelf_) return;
  for (auto& c : components_) {
    if (!c->destroyed() && c->GetType().IsA(*type)) {
      out.push_back(c.get());
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectComponentsInChildren(type, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

void GameObject::SendMessage(const std::string& method, const std::any* arg) const {
  // Copy: a receiver may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (auto& r : targets) {
    // A component freed by an earlier receiver reads as null here; one that is marked but not yet
    // freed is caught by destroyed().
    Component* c = r.get();
    if (!c || c->destroyed()) continue;
    if (const MethodInfo* m = c->GetType().FindMethod(method)) {
      World::SafeCall(c, method.c_str(), [&] { m->invoke(c, arg); });
    }
  }
}

void GameObject::BroadcastMessage(const std::string& method, const std::any* arg) const {
  SendMessage(method, arg);
  // Gathered after this object's own receivers have run, so children they added are included. The
  // Refs skip a child that dies while its siblings are being called.
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.get()) g->BroadcastMessage(method, arg);
}

GameObject* GameObject::Find(const std::string& n) {
  // A path "a/b" names a child below a root.
  auto slash = n.find('/');
  if (slash != std::string::npos) {
    std::string rootName = n.substr(0, slash);
    for (GameObject* g : World::objects())
      if (!g->isDestroyed() && !g->transform()->parent() && g->name == rootName && g->activeInHierarchy()) {
        // For "a/b/c" the root is "a" and the Transform searches for "b/c". If this root has no
        // active match, the next root of the same name is tried.
        Transform* t = g->transform()->Find(n.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    return nullptr;
  }
  for (GameObject* g : World::objects())
    if (!g->isDestroyed() && g->name == n && g->activeInHierarchy()) return g;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  for (GameObject* g : World::objects())
    if (!g->isDestroyed() && g->tag == t && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  for (GameObject* g : World::objects())
    if (!g->isDestroyed() && g->tag == t && g->activeInHierarchy()) out.push_back(g);
  return out;
}

}  // namespace eng
