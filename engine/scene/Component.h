// A behaviour attached to a GameObject. The engine calls the lifecycle methods below at fixed
// moments (see docs/engine.md): Awake and OnEnable when the object first becomes active, Start
// before its first Update, then FixedUpdate per physics step and Update/LateUpdate per frame,
// OnDisable/OnDestroy on deactivation and destruction. Every call is made through SafeCall, so a
// callback that throws is logged with the object's and component's names and the frame goes on.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct DispatchBand;

class Component : public Object {
 public:
  ~Component() override;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  static void Reflect(TypeBuilder<Component>& t);

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // Disabled components get no Update/FixedUpdate/LateUpdate; OnEnable/OnDisable on changes.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Calls a method registered by name on every component of this object (and of its children
  // for Broadcast); no receiver is fine.
  void SendMessage(const std::string& method, const std::any* arg = nullptr) const;
  void BroadcastMessage(const std::string& method, const std::any* arg = nullptr) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  // A pointer pressed on (and released over) this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseUpAsButton() {}

  // Engine bookkeeping (read by the scene's dispatcher).
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }
  uint64_t sequence() const { return sequence_; }

 protected:
  Component();

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here: most components ask for it every frame
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable has run and OnDisable has not
  bool destroyed_ = false;
  uint64_t sequence_ = 0;
  DispatchBand* band_ = nullptr;  // the world's dispatch lists it sits in, and where in each
  uint32_t slot_[3] = {0, 0, 0};
};

}  // namespace eng

#include "engine/scene/GameObject.h"

namespace eng {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace eng
