// Position, rotation and scale of a GameObject, relative to its parent. The local pose is written
// through setters, which tell the children: a write marks this transform and everything below it
// as moved (stopping at a part already marked), and a world value is rebuilt on its next read as
// the parent's world × own, so a clean read is a flag test and a rebuild one product per level.
// Children keep their order; the first child is index 0.
#pragma once
#include <cstdint>
#include <cstring>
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
  Transform();

  // A write that changes no bit is not a move. Each keeps the world values it does not enter: a
  // turn leaves the world position and scale as they were, a move the world rotation and scale.
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) {
    if (Store(localPosition_, p)) LocalChanged(kRotation | kScale);
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) {
    if (Store(localRotation_, q)) LocalChanged(kPosition | kScale);
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) {
    if (Store(localScale_, s)) LocalChanged(kPosition | kRotation);
  }

  // A read of a pose already worked out is a test of two flags.
  Vector3 position() const {
    if (!parent_) return localPosition_;
    return !moved_ && (have_ & kPosition) ? worldPosition_ : BuildPosition();
  }
  void set_position(const Vector3& p);
  Quaternion rotation() const { return WorldRotation(); }
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const {
    if (!parent_) return localScale_;
    return !moved_ && (have_ & kScale) ? worldScale_ : BuildScale();
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  // Inline: a caller that reads the kept matrix copies it without a call.
  Matrix4x4 localToWorldMatrix() const { return World(); }
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = Vector3::up());
  void LookAt(const Transform* target, const Vector3& up = Vector3::up()) { if (target) LookAt(target->position(), up); }

  // Changes whenever this transform's world pose may have changed since it was last asked: a write
  // to its own or an ancestor's local pose (one that changes a bit), or a new parent. Never repeats
  // across transforms, so a cache keyed on it cannot mistake one object for another.
  uint64_t version() const {
    if (moved_) Settle();
    return version_;
  }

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
  // Together, so that a read of a pose worked out touches little memory, and so does marking a
  // moved tree: it goes only to the children named in `unmarked_`.
  mutable bool moved_ = false;
  mutable uint8_t have_ = 0;
  // How many of `unmarked_` are in use, or kAllUnmarked: any child may be.
  mutable uint8_t unmarkedCount_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  // The children read (so no longer marked) or come since this transform last marked them; the
  // others are still marked, with their world values dropped, and a move need not visit them.
  static constexpr uint8_t kUnmarkedKept = 3, kAllUnmarked = 0xff;
  mutable Transform* unmarked_[kUnmarkedKept];
  mutable uint64_t version_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  mutable Vector3 worldScale_;
  std::vector<Transform*> children_;

  // The world pose cache. `moved_` marks a transform whose world pose changed since it was last
  // read; a marked transform has all of its children marked and their world values dropped, so a
  // write stops going down at a part already marked. A read clears the mark on itself and its
  // ancestors (`Settle`); a marked transform keeps the world values its own last write left good.
  enum : uint8_t { kLocal = 1, kMatrix = 2, kInverse = 4, kPosition = 8, kRotation = 16, kScale = 32 };
  // Writes `v` over `field`; false when no bit changed. Done on integers so that a pose just
  // computed goes from registers into the transform without a detour through the stack.
  template <class T>
  static bool Store(T& field, const T& v) {
    static_assert(sizeof(T) == 12 || sizeof(T) == 16);
    if constexpr (sizeof(T) == 16) {
      struct Bits {
        uint64_t head, tail;
      } now, was;
      std::memcpy(&now, &v, 16);
      std::memcpy(&was, &field, 16);
      if (now.head == was.head && now.tail == was.tail) return false;
      std::memcpy(static_cast<void*>(&field), &now, 16);
    } else {
      uint64_t head, wasHead;
      uint32_t tail, wasTail;
      std::memcpy(&head, &v, 8);
      std::memcpy(&tail, reinterpret_cast<const char*>(&v) + 8, 4);
      std::memcpy(&wasHead, &field, 8);
      std::memcpy(&wasTail, reinterpret_cast<const char*>(&field) + 8, 4);
      if (head == wasHead && tail == wasTail) return false;
      std::memcpy(static_cast<void*>(&field), &head, 8);
      std::memcpy(reinterpret_cast<char*>(&field) + 8, &tail, 4);
    }
    return true;
  }
  // `keeps`: the world values of this transform that the write leaves as they were.
  void LocalChanged(uint8_t keeps = 0) {
    have_ &= keeps;
    if (!moved_) MarkMovedBelow();
  }
  void MarkMoved();
  void MarkMovedBelow();
  void Settle() const;
  void NoteUnmarked(const Transform* child) const;
  const Vector3& BuildPosition() const;
  const Vector3& BuildScale() const;
  // By reference, so that a chain's product reads its parent's rotation from where it is kept
  // rather than through registers.
  const Quaternion& WorldRotation() const {
    if (!parent_) return localRotation_;
    return !moved_ && (have_ & kRotation) ? worldRotation_ : BuildRotation();
  }
  const Quaternion& BuildRotation() const;
  // For the ancestors of a transform just settled, which are settled too (a mark reaches every
  // child, so an unmarked transform has no marked ancestor): no test of the mark.
  const Quaternion& SettledRotation() const {
    if (!parent_) return localRotation_;
    return have_ & kRotation ? worldRotation_ : RebuildRotation();
  }
  const Quaternion& RebuildRotation() const;
  // Inline, so that a read of a kept matrix (as most are: a rebuild keeps each part's on its way
  // down) costs no call.
  const Matrix4x4& OwnMatrix() const {
    if (!(have_ & kLocal)) RebuildOwn();
    return local_;
  }
  const Matrix4x4& World() const {
    if (!parent_) return OwnMatrix();
    if (moved_) Settle();
    return have_ & kMatrix ? world_ : RebuildWorld();
  }
  void RebuildOwn() const;
  const Matrix4x4& SettledWorld() const {
    if (!parent_) return OwnMatrix();
    return have_ & kMatrix ? world_ : RebuildWorld();
  }
  const Matrix4x4& RebuildWorld() const;
  const Matrix4x4& Inverse() const { return !moved_ && (have_ & kInverse) ? inverse_ : BuildInverse(); }
  const Matrix4x4& BuildInverse() const;
  // Each on a line of its own (the transform starts on one), the world matrix first: a child's
  // rebuild reads it.
  alignas(64) mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable Matrix4x4 local_;
};

}  // namespace eng
