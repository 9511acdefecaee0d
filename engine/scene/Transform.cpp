#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

namespace eng {

ENG_REGISTER(Transform, Component) {
  t.field("localPosition", &Transform::localPosition);
  t.field("localRotation", &Transform::localRotation);
  t.field("localScale", &Transform::localScale);
}

namespace {
uint64_t NextStamp() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void Transform::Check() const {
  const bool sameLocal = checked_ && std::memcmp(&seenPosition_, &localPosition, sizeof(Vector3)) == 0 &&
                         std::memcmp(&seenRotation_, &localRotation, sizeof(Quaternion)) == 0 &&
                         std::memcmp(&seenScale_, &localScale, sizeof(Vector3)) == 0;
  bool same = sameLocal && parent_ == seenParent_;
  if (parent_) {
    parent_->Check();
    same = same && parent_->stamp_ == seenParentStamp_;
  }
  if (same) return;
  checked_ = true;
  have_ = sameLocal ? (have_ & kLocal) : 0;
  stamp_ = NextStamp();
  seenPosition_ = localPosition;
  seenRotation_ = localRotation;
  seenScale_ = localScale;
  seenParent_ = parent_;
  seenParentStamp_ = parent_ ? parent_->stamp_ : 0;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition;
  Check();
  if (!(have_ & kPosition)) {
    worldPosition_ = parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition);
    have_ |= kPosition;
  }
  return worldPosition_;
}

void Transform::set_position(const Vector3& p) {
  localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation;
  Check();
  if (!(have_ & kRotation)) {
    Quaternion q = localRotation;
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation * q;
    worldRotation_ = q;
    have_ |= kRotation;
  }
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  Check();
  if (!(have_ & kScale)) {
    Vector3 s = localScale;
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale);
    worldScale_ = s;
    have_ |= kScale;
  }
  return worldScale_;
}

// The product runs from this transform up, as the chain would be walked; only each link's own
// matrix is kept between rebuilds.
Matrix4x4 Transform::localToWorldMatrix() const {
  Check();
  if (!(have_ & kMatrix)) {
    auto own = [](const Transform* t) -> const Matrix4x4& {
      if (!(t->have_ & kLocal)) {
        t->local_ = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
        t->have_ |= kLocal;
      }
      return t->local_;
    };
    Matrix4x4 m = own(this);
    for (Transform* t = parent_; t; t = t->parent_) m = own(t) * m;
    world_ = m;
    have_ |= kMatrix;
  }
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  Check();
  if (!(have_ & kInverse)) {
    inverse_ = localToWorldMatrix().inverse();
    have_ |= kInverse;
  }
  return inverse_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

void Transform::Translate(const Vector3& d, Space space) {
  set_position(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) localRotation = (localRotation * q).normalized();
  else set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) localRotation = (localRotation * q).normalized();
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
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  checked_ = false;
  if (p) p->children_.push_back(this);
  if (GameObject* g = gameObject()) g->RefreshActiveTree();
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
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
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace eng
