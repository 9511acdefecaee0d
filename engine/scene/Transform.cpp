/*
 * Works out world poses on demand from local ones and edits the transform tree. A write or a new
 * parent sends a mark down through MarkMovedBelow, which gives each newly marked transform a fresh
 * version. A later read runs Settle up the chain, then fills the value asked for and sets its bit
 * in `have_`. World-space setters convert into the parent's space and end in the local setters, so
 * they mark in the same way. Settle must come before RebuildWorld and RebuildRotation, which do
 * not test the mark.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#endif

#include "engine/scene/World.h"

namespace eng {

// Content and copies write the local pose through these addresses: asking for one counts as a
// write, so the world pose is rebuilt from whatever is stored there.
ENG_REGISTER(Transform, Component) {
  t.field("localPosition", &Transform::localPosition_);
  t.field("localRotation", &Transform::localRotation_);
  t.field("localScale", &Transform::localScale_);
  for (FieldInfo& f : t.info().fields) {
    // Wraps a copy of the original accessor and drops the cached values before the address is
    // handed out. The caller must store before the pose is read, or that read caches the old
    // value.
    f.access = [read = f.access](void* owner) -> void* {
      static_cast<Transform*>(static_cast<Component*>(owner))->LocalChanged();
      return read(owner);
    };
  }
}

namespace {
uint64_t NextVersion() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Transform::Transform() : version_(NextVersion()) {}

void Transform::MarkMoved() {
  have_ &= kLocal;
  if (!moved_) MarkMovedBelow();  // else so is everything below, and nothing there has been read since
}

void Transform::MarkMovedBelow() {
  moved_ = true;
  version_ = NextVersion();
  if (unmarkedCount_ == kAllUnmarked) {
    for (Transform* c : children_) c->MarkMoved();
  } else {
    for (uint8_t i = 0; i < unmarkedCount_; ++i) unmarked_[i]->MarkMoved();
  }
  unmarkedCount_ = 0;
}

void Transform::NoteUnmarked(const Transform* child) const {
  if (unmarkedCount_ == kAllUnmarked) return;
  // Three children fit; a fourth note switches to kAllUnmarked, and the next move visits all of
  // `children_`. A child noted twice costs just a visit that stops at its mark.
  if (unmarkedCount_ < kUnmarkedKept) unmarked_[unmarkedCount_++] = const_cast<Transform*>(child);
  else unmarkedCount_ = kAllUnmarked;
}

void Transform::Settle() const {
  // Nothing above an unmarked ancestor is marked, so the walk can stop there. Each cleared
  // transform is noted in its parent, or the parent's next move would pass it by and leave stale
  // world values.
  for (const Transform* t = this; t && t->moved_; t = t->parent_) {
    t->moved_ = false;
    if (t->parent_) t->parent_->NoteUnmarked(t);
  }
}

void Transform::RebuildOwn() const {
  local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  have_ |= kLocal;
}

const Matrix4x4& Transform::RebuildWorld() const {
  // Needs a parent; callers answer for a root first. SettledWorld recurses up to the nearest
  // ancestor with a kept matrix: if that is the grandparent, two products are made.
  world_ = parent_->SettledWorld().TimesTRS(OwnMatrix());
  have_ |= kMatrix;
  return world_;
}

const Matrix4x4& Transform::BuildInverse() const {
  if (moved_) Settle();
  if (!(have_ & kInverse)) {
    inverse_ = World().inverse();
    have_ |= kInverse;
  }
  return inverse_;
}

const Vector3& Transform::BuildPosition() const {
  if (moved_) Settle();
  if (!(have_ & kPosition)) {
    // Own rotation and scale play no part here, which is why their setters can keep kPosition.
    worldPosition_ = parent_->SettledWorld().MultiplyPoint3x4(localPosition_);
    have_ |= kPosition;
  }
  return worldPosition_;
}

void Transform::set_position(const Vector3& p) {
  set_localPosition(parent_ ? parent_->Inverse().MultiplyPoint3x4(p) : p);
}

const Quaternion& Transform::BuildRotation() const {
  if (moved_) Settle();
  return RebuildRotation();
}

const Quaternion& Transform::RebuildRotation() const {
  if (!(have_ & kRotation)) {
    worldRotation_ = parent_->SettledRotation() * localRotation_;
    have_ |= kRotation;
  }
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
  // With the parent turned 90 degrees about y and 120 wanted, the local turn is 30.
  set_localRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized());
}

const Vector3& Transform::BuildScale() const {
  if (moved_) Settle();
  if (!(have_ & kScale)) {
    worldScale_ = Vector3::Scale(localScale_, parent_->lossyScale());
    have_ |= kScale;
  }
  return worldScale_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return World().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Inverse().MultiplyPoint3x4(p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return World().MultiplyVector(v); }

void Transform::Translate(const Vector3& d, Space space) {
  set_position(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) set_localRotation((localRotation_ * q).normalized());
  else set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) set_localRotation((localRotation_ * q).normalized());
  else set_rotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  for (Transform* t = p; t; t = t->parent_)
    if (t == this) return;  // would make a loop
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // Read while the old parent is still linked; later reads would give the pose under the new one.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // kAllUnmarked is no length, so the array is compacted only for a real count. An entry left
    // behind would have the old parent marking a child it no longer has.
    if (parent_->unmarkedCount_ != kAllUnmarked) {
      Transform** noted = parent_->unmarked_;
      uint8_t& count = parent_->unmarkedCount_;
      count = (uint8_t)(std::remove(noted, noted + count, this) - noted);
    }
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    p->NoteUnmarked(this);
  }
  World::HierarchyChanged();
  MarkMoved();
  if (GameObject* g = gameObject()) g->RefreshActiveTree();
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    // World scale 6 under a parent scale of 2 becomes local 3; where the parent's is 0, the world
    // value is stored undivided.
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    set_localScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
  }
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  // Siblings may share a name: if the first "a" has no "b", the path "a/b" is tried on the next
  // "a".
  for (Transform* c : children_) {
    if (c->gameObject()->name != head || c->gameObject()->isDestroyed()) continue;
    if (slash == std::string::npos) return c;
    if (Transform* r = c->Find(path.substr(slash + 1))) return r;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return (int)(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The list is one shorter by now, so with three children an index of 5 becomes 2, the last
  // place.
  i = std::clamp(i, 0, (int)s.size());
  s.insert(s.begin() + i, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex((int)parent_->children_.size());
}

bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

void Transform::DetachChildren() {
  // Loops over a copy, because SetParent erases from `children_`.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace eng
