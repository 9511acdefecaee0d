#include "engine/physics/ChainPose.h"

#include <cmath>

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
