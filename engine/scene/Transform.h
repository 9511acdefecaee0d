// Position, rotation and scale of a GameObject, relative to its parent. World values are cached:
// each read checks the local pose and parent the cache was built from, up the chain (a few
// compares), and rebuilds only what changed, so a write through the public fields can never leave
// a stale value. A rebuild computes exactly what a walk of the chain would, to the last bit.
// Children keep their order; the first child is index 0.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

enum class Space { World, Self };

class Transform : public Component {
  ENG_COMPONENT(Transform)
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = Vector3::up());
  void LookAt(const Transform* target, const Vector3& up = Vector3::up()) { if (target) LookAt(target->position(), up); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default: an object put under another stays where it was.
  void SetParent(Transform* p, bool worldPositionStays = true);
  void set_parent(Transform* p) { SetParent(p, true); }
  Transform* root() const;
  int childCount() const { return (int)children_.size(); }
  Transform* GetChild(int i) const { return (i >= 0 && i < (int)children_.size()) ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path "a/b/c" below this transform.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* t) const;
  void DetachChildren();

 private:
  friend class GameObject;
  friend class World;
  Transform* parent_ = nullptr;  // the hierarchy is engine-owned and kept consistent on destroy
  std::vector<Transform*> children_;

  // The world pose cache. `seen*` is what it was built from; `stamp_` changes on every rebuild, so
  // a child knows whether its parent's values are still the ones it used.
  enum : uint8_t { kLocal = 1, kMatrix = 2, kInverse = 4, kPosition = 8, kRotation = 16, kScale = 32 };
  void Check() const;
  mutable bool checked_ = false;
  mutable uint8_t have_ = 0;
  mutable Vector3 seenPosition_;
  mutable Quaternion seenRotation_;
  mutable Vector3 seenScale_;
  mutable const Transform* seenParent_ = nullptr;
  mutable uint64_t seenParentStamp_ = 0;
  mutable uint64_t stamp_ = 0;
  mutable Matrix4x4 local_;
  mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
};

}  // namespace eng
