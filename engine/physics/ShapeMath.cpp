/*
 * Answers ray, containment, closest-point and overlap queries by switching on the shape's kind.
 * Boxes and hulls are tested in the shape's own frame, and the results are turned back by its
 * rotation; spheres and capsules are handled in world space as a centre or segment plus a radius.
 * Overlap settles pairs with a sphere and capsule pairs directly and leaves the rest to GJK on the
 * Bullet shapes. BuildHull makes the outward planes that the hull tests rely on.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kParallel = 1e-8f;

Vector3 AxisVector(int axis) { return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up()); }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A capsule with no straight part has both ends in one place; returning early avoids dividing by
  // zero.
  if (len2 < 1e-12f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (after Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const float eps = 1e-12f;
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= eps && e <= eps) return r.sqrMagnitude();
  if (a <= eps) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= eps) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments make denom zero; any s will do as a start, so 0 is taken and t follows
      // from it.
      s = denom != 0 ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Clamping t moved the point on the second segment to its start, so s is solved again for
        // that end. The t > 1 branch does the same for the other end.
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

void CapsuleEnds(const WorldShape& s, Vector3& a, Vector3& b) {
  Vector3 axis = s.AxisDirection() * s.halfSegment;
  a = s.origin - axis;
  b = s.origin + axis;
}

// Entry distance into the side of a finite cylinder (axis a→b, radius r) from outside.
bool RayCylinderSide(const Vector3& pa, const Vector3& pb, float r, const Vector3& o, const Vector3& d, float& t) {
  Vector3 ba = pb - pa, oa = o - pa;
  float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
  float rdoa = Vector3::Dot(d, oa), oaoa = Vector3::Dot(oa, oa);
  // Assumes d has unit length. The equation is scaled by baba, the squared axis length, so the
  // axis needs no normalizing; a shrinks to 0 as the ray turns parallel to it.
  float a = baba - bard * bard;
  if (a < kParallel * baba) return false;  // along the axis: only the caps can be met
  float b = baba * rdoa - baoa * bard;
  float c = baba * oaoa - baoa * baoa - r * r * baba;
  float h = b * b - a * c;
  if (h < 0) return false;
  t = (-b - std::sqrt(h)) / a;
  // Height of the hit along the axis, scaled by its length: on an axis 2 long, a hit 1 unit up
  // gives y = 2 and baba = 4. Hits beyond either end are left to the cap spheres.
  float y = baoa + t * bard;
  return t >= 0 && y > 0 && y < baba;
}

// The small tolerance counts points a hair outside a face as inside. With no planes, every point
// would pass.
bool HullContainsLocal(const ConvexHull& h, const Vector3& p) {
  for (auto& pl : h.planes)
    if (Vector3::Dot(pl.normal, p) > pl.offset + 1e-6f) return false;
  return true;
}

}  // namespace

Vector3 WorldShape::AxisDirection() const { return rotation * AxisVector(axis); }

bool ShapeMath::RayIntoSolid(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance,
                             float& distance, Vector3& normal) {
  using K = ColliderShape::Kind;
  float t = 0;
  switch (s.kind) {
    case K::Sphere:
      // Ray handles spheres itself and forwards only other kinds, so this call cannot loop back.
      return Ray(s, o, d, maxDistance, distance, normal);
    case K::Box: {
      Vector3 lo = s.ToLocal(o);
      Vector3 ld = Quaternion::Inverse(s.rotation) * d;
      // Slab test: the ray is inside the box from the latest entry to the earliest exit over the
      // three axes. With half extents 1, a ray from x = -3 along +x enters at 2 and exits at 4.
      float tmin = 0, tmax = maxDistance;
      int enterAxis = -1;
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        float h = s.halfExtents[i];
        if (std::fabs(lo[i]) > h) inside = false;
        if (std::fabs(ld[i]) < kParallel) {
          // A ray parallel to this pair of faces misses if it starts outside them; otherwise they
          // put no limit on it, and the division is skipped.
          if (std::fabs(lo[i]) > h) return false;
          continue;
        }
        float t1 = (-h - lo[i]) / ld[i], t2 = (h - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
          tmin = t1;
          enterAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (inside || enterAxis < 0) return false;
      t = tmin;
      Vector3 n;
      // The face entered is the one that looks back against the ray, so its normal opposes ld on
      // that axis.
      n[enterAxis] = ld[enterAxis] > 0 ? -1.0f : 1.0f;
      normal = s.rotation * n;
      break;
    }
    case K::Capsule: {
      Vector3 a, b;
      CapsuleEnds(s, a, b);
      Vector3 q = ClosestOnSegment(a, b, o);
      if ((o - q).sqrMagnitude() <= s.radius * s.radius) return false;
      bool found = false;
      // Starting from maxDistance makes the same comparison enforce the range and keep the nearest
      // hit. From outside, the first entry into either cap sphere or the side is the entry into
      // the capsule.
      float best = maxDistance, ti = 0;
      if (EnterSphere(a, s.radius, o, d, ti) && ti <= best) best = ti, found = true;
      if (EnterSphere(b, s.radius, o, d, ti) && ti <= best) best = ti, found = true;
      if (RayCylinderSide(a, b, s.radius, o, d, ti) && ti <= best) best = ti, found = true;
      if (!found) return false;
      t = best;
      Vector3 p = o + d * t;
      // The nearest segment point is a cap centre or a point on the axis, so one formula gives the
      // normal for caps and side.
      normal = (p - ClosestOnSegment(a, b, p)).normalized();
      break;
    }
    case K::Convex: {
      if (!s.hull) return false;
      Vector3 lo = s.ToLocal(o);
      Vector3 ld = Quaternion::Inverse(s.rotation) * d;
      if (HullContainsLocal(*s.hull, lo)) return false;
      float tEnter = 0, tExit = maxDistance;
      Vector3 nEnter;
      bool entered = false;
      for (auto& pl : s.hull->planes) {
        // Negative when the origin is outside this plane. With offset 1 on +x, origin x = 3 and
        // direction -x, num = -2 and den = -1, so the plane is crossed at 2.
        float num = pl.offset - Vector3::Dot(pl.normal, lo);
        float den = Vector3::Dot(pl.normal, ld);
        if (std::fabs(den) < kParallel) {
          if (num < 0) return false;
          continue;
        }
        float ti = num / den;
        if (den < 0) {
          // The first plane facing the ray is taken even if its crossing lies behind the origin,
          // so nEnter is set whenever entered is; the max keeps tEnter from dropping below 0.
          if (ti > tEnter || !entered) {
            tEnter = std::max(ti, tEnter);
            nEnter = pl.normal;
            entered = true;
          }
        } else {
          tExit = std::min(tExit, ti);
        }
        if (tEnter > tExit) return false;
      }
      if (!entered) return false;
      t = tEnter;
      normal = s.rotation * nEnter;
      break;
    }
    case K::None:
      return false;
  }
  distance = t;
  return true;
}

bool ShapeMath::Contains(const WorldShape& s, const Vector3& p) {
  using K = ColliderShape::Kind;
  switch (s.kind) {
    case K::Sphere:
      return (p - s.origin).sqrMagnitude() <= s.radius * s.radius;
    case K::Box: {
      Vector3 l = s.ToLocal(p);
      return std::fabs(l.x) <= s.halfExtents.x && std::fabs(l.y) <= s.halfExtents.y && std::fabs(l.z) <= s.halfExtents.z;
    }
    case K::Capsule: {
      Vector3 a, b;
      CapsuleEnds(s, a, b);
      return (p - ClosestOnSegment(a, b, p)).sqrMagnitude() <= s.radius * s.radius;
    }
    case K::Convex:
      return s.hull && HullContainsLocal(*s.hull, s.ToLocal(p));
    case K::None:
      return false;
  }
  return false;
}

Vector3 ShapeMath::ClosestPoint(const WorldShape& s, const Vector3& p) {
  using K = ColliderShape::Kind;
  switch (s.kind) {
    case K::Sphere: {
      Vector3 d = p - s.origin;
      float m = d.magnitude();
      // Points inside come back unchanged, which also keeps a centre point, where m is 0, out of
      // the division.
      return m <= s.radius ? p : s.origin + d * (s.radius / m);
    }
    case K::Box: {
      Vector3 l = s.ToLocal(p);
      for (int i = 0; i < 3; ++i) l[i] = Mathf::Clamp(l[i], -s.halfExtents[i], s.halfExtents[i]);
      return s.ToWorld(l);
    }
    case K::Capsule: {
      Vector3 a, b;
      CapsuleEnds(s, a, b);
      Vector3 q = ClosestOnSegment(a, b, p);
      Vector3 d = p - q;
      float m = d.magnitude();
      return m <= s.radius ? p : q + d * (s.radius / m);
    }
    case K::Convex: {
      if (!s.hull || !s.shape || Contains(s, p)) return p;
      // GJK compares two shapes, so the point is passed as a sphere of radius 0; witness 1 is then
      // the nearest point on the hull.
      btSphereShape point(0);
      btTransform at(btQuaternion::getIdentity(), ToBt(p));
      btGjkEpaSolver2::sResults r;
      if (btGjkEpaSolver2::Distance(&point, at, s.shape, s.pose, ToBt(s.origin - p), r)) return FromBt(r.witnesses[1]);
      return p;  // GJK gave up: the point is on the surface to within its tolerance
    }
    case K::None:
      return s.origin;
  }
  return p;
}

bool ShapeMath::OverlapsSphere(const WorldShape& s, const Vector3& center, float radius) {
  // ClosestPoint gives the origin for an empty shape, which could pass for a real contact, so this
  // kind is ruled out first.
  if (s.kind == ColliderShape::Kind::None) return false;
  return (ClosestPoint(s, center) - center).sqrMagnitude() <= radius * radius;
}

bool ShapeMath::Overlap(const WorldShape& a, const WorldShape& b) {
  using K = ColliderShape::Kind;
  if (a.kind == K::None || b.kind == K::None) return false;
  if (a.kind == K::Sphere) return OverlapsSphere(b, a.origin, a.radius);
  if (b.kind == K::Sphere) return OverlapsSphere(a, b.origin, b.radius);
  if (a.kind == K::Capsule && b.kind == K::Capsule) {
    Vector3 a0, a1, b0, b1;
    CapsuleEnds(a, a0, a1);
    CapsuleEnds(b, b0, b1);
    float r = a.radius + b.radius;
    // Capsules touch when their segments are no further apart than both radii together: 0.5 and 1
    // allow 1.5, compared squared as 2.25.
    return SegmentSegmentDistance2(a0, a1, b0, b1) <= r * r;
  }
  if (!a.shape || !b.shape) return false;
  // GJK on the shapes' cores (a capsule's core is its segment, its radius the margin); it stops at
  // "the cores intersect" and never runs the penetration solver.
  btGjkEpaSolver2::sResults r;
  btVector3 guess = ToBt(b.origin - a.origin);
  // Coinciding origins give no starting direction for the search, so the x axis stands in.
  if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
  if (!btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, guess, r)) return true;
  // The distance is measured between cores without their margins, so both margins are allowed for
  // here.
  return r.distance <= a.shape->getMargin() + b.shape->getMargin();
}

// Callers must go by the return value: a set of points rejected as flat can still leave vertices
// and planes in out.
bool ShapeMath::BuildHull(const std::vector<Vector3>& points, ConvexHull& out) {
  out = ConvexHull{};
  if (points.size() < 4) return false;
  std::vector<float> coords;
  coords.reserve(points.size() * 3);
  for (auto& p : points) coords.insert(coords.end(), {p.x, p.y, p.z});
  btConvexHullComputer hc;
  hc.compute(coords.data(), 3 * sizeof(float), (int)points.size(), 0, 0);
  if (hc.vertices.size() < 4 || hc.faces.size() < 4) return false;
  Vector3 centroid;
  for (int i = 0; i < hc.vertices.size(); ++i) {
    out.vertices.push_back(FromBt(hc.vertices[i]));
    centroid += out.vertices.back();
  }
  centroid /= (float)out.vertices.size();
  for (int f = 0; f < hc.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &hc.edges[hc.faces[f]];
    std::vector<Vector3> face;
    const btConvexHullComputer::Edge* e = first;
    // Walks the edge ring once around the face; the size limit ends the walk if it never gets back
    // to the first edge.
    do {
      face.push_back(out.vertices[e->getSourceVertex()]);
      e = e->getNextEdgeOfFace();
    } while (e != first && face.size() < 1024);
    // The first three vertices that are not in one line give the plane.
    Vector3 n;
    for (size_t i = 2; i < face.size() && n.sqrMagnitude() < 1e-12f; ++i)
      n = Vector3::Cross(face[1] - face[0], face[i] - face[0]);
    if (n.sqrMagnitude() < 1e-12f) continue;
    n = n.normalized();
    // The centroid lies on the inner side of every face, so a normal pointing towards it is
    // flipped, whatever the winding of the face.
    if (Vector3::Dot(n, centroid - face[0]) > 0) n = -n;
    float offset = -Mathf::Infinity;
    // Taking the furthest vertex keeps the whole face within its plane despite rounding.
    for (auto& v : face) offset = std::max(offset, Vector3::Dot(n, v));
    out.planes.push_back({n, offset});
  }
  // A flat set of points has no inside.
  for (auto& pl : out.planes)
    if (pl.offset - Vector3::Dot(pl.normal, centroid) < 1e-6f) return false;
  // Four faces, a tetrahedron, are the fewest that can enclose a volume; skipped sliver faces may
  // have left fewer.
  return out.planes.size() >= 4;
}

}  // namespace eng
