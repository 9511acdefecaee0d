#include "engine/physics/ChainPose.h"

#include <cmath>
#include <cstring>

#include "engine/scene/Transform.h"

namespace eng {

ChainPose ChainPose::Of(const Transform* t) {
  // One walk up names the chain and tells whether every scale on it is uniform.
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t key = 1469598103934665603ull;
  int n = 0;
  bool isUniform = true;
  for (const Transform* x = t; x; x = x->parent()) {
    if (n == 64) return Slow(t);
    ++n;
    const Vector3 ls = x->localScale();
    isUniform &= (ls.x == ls.y) & (ls.y == ls.z) & (ls.x > 0);
    key = (key ^ x->GetInstanceID()) * kPrime;
    key = (key ^ x->generation()) * kPrime;
  }
  ChainPose c;
  if (isUniform) {
    // The pose the transforms keep (worked out once for a ship and everything on it); the scale is
    // the chain's product, as lossyScale multiplies it.
    c.position = t->position();
    c.rotation = t->rotation();
    c.lossyScale = t->lossyScale();
    c.uniformScale = c.lossyScale.x;
    if (!(c.uniformScale > 0)) c.basis = btMatrix3x3::getIdentity();  // scales too small to multiply
  } else {
    // Any other scale needs the full basis, built down the chain.
    const Transform* chain[64];
    int at = n;
    for (const Transform* x = t; x; x = x->parent()) chain[--at] = x;
    float uniform = 1;
    bool stillUniform = true;
    c.basis = btMatrix3x3::getIdentity();
    for (int i = 0; i < n; ++i) {
      const Transform* x = chain[i];
      const Vector3 ls = x->localScale();
      if (stillUniform) {
        c.position = c.position + c.rotation * (x->localPosition() * uniform);
        if (ls.x == ls.y && ls.y == ls.z && ls.x > 0) {
          uniform *= ls.x;
        } else {
          stillUniform = false;
          c.basis = btMatrix3x3(ToBt(c.rotation)).scaled(btVector3(uniform, uniform, uniform));
        }
      } else {
        c.position = c.position + FromBt(c.basis * ToBt(x->localPosition()));
      }
      if (!stillUniform) c.basis = c.basis * btMatrix3x3(ToBt(x->localRotation())).scaled(ToBt(ls));
      c.rotation = c.rotation * x->localRotation();
      c.lossyScale = Vector3::Scale(c.lossyScale, ls);
    }
    c.uniformScale = 0;
  }
  float len2 = Quaternion::Dot(c.rotation, c.rotation);
  if (std::fabs(len2 - 1) > 1e-5f) c.rotation = c.rotation.normalized();
  c.key = key;
  return c;
}

namespace {

uint64_t IdOf(const Transform* x) { return uint64_t{x->generation()} << 32 | x->GetInstanceID(); }

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

bool Uniform(const Vector3& s) { return s.x == s.y && s.y == s.z && s.x > 0; }

}  // namespace

bool ChainPose::Recall(const Transform* t, ChainMemo& memo, ChainPose& c) {
  if (memo.levels == 0 || memo.level[0].at != t) return false;
  // Read first: that settles the chain, so reading the versions below changes nothing more (a root
  // is settled by its version(), which only has its next write mark its children again).
  c.position = t->position();
  c.rotation = t->rotation();
  const Transform* x = t;
  for (int i = 0;;) {
    ChainMemo::Level& at = memo.level[i];
    const uint64_t version = x->version();
    if (version == at.version) break;
    if (!SameBits(x->localScale(), at.scale)) return false;
    at.version = version;
    x = x->parent();
    if (++i == memo.levels) {
      if (x) return false;
      break;
    }
    if (x != memo.level[i].at || IdOf(x) != memo.level[i].id) return false;
  }
  c.lossyScale = memo.lossyScale;
  c.uniformScale = c.lossyScale.x;
  if (!(c.uniformScale > 0)) c.basis = btMatrix3x3::getIdentity();
  float len2 = Quaternion::Dot(c.rotation, c.rotation);
  if (std::fabs(len2 - 1) > 1e-5f) c.rotation = c.rotation.normalized();
  c.key = memo.key;
  return true;
}

ChainPose ChainPose::Remember(const Transform* t, ChainMemo& memo) {
  ChainPose c = Of(t);
  memo.levels = 0;
  int n = 0;
  for (const Transform* x = t; x; x = x->parent(), ++n) {
    if (n == ChainMemo::kLevels || !Uniform(x->localScale())) return c;
    memo.level[n] = {x, IdOf(x), x->version(), x->localScale()};
  }
  memo.levels = n;
  memo.lossyScale = c.lossyScale;
  memo.key = c.key;
  return c;
}

ChainPose ChainPose::Slow(const Transform* t) {
  ChainPose c;
  c.position = t->position();
  c.rotation = t->rotation();
  c.lossyScale = t->lossyScale();
  c.uniformScale = 0;
  Matrix4x4 m = t->localToWorldMatrix();
  Vector3 cx = m.MultiplyVector(Vector3::right()), cy = m.MultiplyVector(Vector3::up()),
          cz = m.MultiplyVector(Vector3::forward());
  c.basis = btMatrix3x3(cx.x, cy.x, cz.x, cx.y, cy.y, cz.y, cx.z, cy.z, cz.z);
  c.key = 0;
  for (const Transform* x = t; x; x = x->parent()) c.key = (c.key ^ x->GetInstanceID() ^ (uint64_t(x->generation()) << 32)) * 1099511628211ull;
  return c;
}

}  // namespace eng
