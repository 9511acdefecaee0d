// Queries: rays and overlaps against the colliders in the world.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/scene/GameObject.h"

namespace eng {

using namespace physics_parts;

namespace {

struct RayCallback : btBroadphaseRayCallback {
  Vector3 origin, dir;
  float maxDistance;
  int mask;
  bool triggers;
  bool all;
  struct Hit {
    ColliderProxy* proxy;
    float distance;
    Vector3 normal;
  };
  std::vector<Hit> hits;
  Hit best{nullptr, 0, {}};

  RayCallback(const Vector3& o, const Vector3& d, float len, int m, bool t, bool a)
      : origin(o), dir(d), maxDistance(len), mask(m), triggers(t), all(a) {
    btVector3 bd = ToBt(d);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = bd[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / bd[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = len;
  }

  [[gnu::always_inline]] bool process(const btBroadphaseProxy* proxy) override {
    ColliderProxy* p = AsProxy(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p || !((mask >> (p->owner->layer & 31)) & 1)) return true;
    Collider* c = p->collider.get();
    if (!c || (c->isTrigger && !triggers)) return true;
    float limit = all || !best.proxy ? maxDistance : best.distance;
    float t;
    Vector3 n;
    if (!ShapeMath::Ray(p->world, origin, dir, limit, t, n)) return true;
    if (all) {
      hits.push_back({p, t, n});
    } else if (!best.proxy || t < best.distance || (t == best.distance && p->serial < best.proxy->serial)) {
      best = {p, t, n};
    }
    return true;
  }

  // How far a box may begin and still hold a nearer hit: past the best hit by more than the
  // rounding between a box and the shape inside it, the box is left out, so the chosen hit is the
  // same as a test of every box would give.
  float Reach(float length) const { return all || !best.proxy ? length : best.distance * 1.001f + 1e-3f; }

  // Whether the ray from `from` enters the box before `limit`, and where (Bullet's own test).
  bool Enters(const btVector3& from, const btVector3& lo, const btVector3& hi, float limit, float& t) const {
    const btVector3 bounds[2] = {lo, hi};
    return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, t, 0, limit);
  }
};

// The stack of a tree walk: what it holds is written before it is read, so nothing is cleared up
// front; a tree deeper than the inline part (its balance gone) spills onto the heap.
template <class Entry>
class WalkStack {
 public:
  bool empty() const { return depth_ == 0; }
  void push(const Entry& e) {
    if (depth_ < kInline) {
      held_[depth_] = e;
    } else {
      if (!spill_) spill_ = std::make_unique<std::vector<Entry>>();
      if (depth_ - kInline < spill_->size()) (*spill_)[depth_ - kInline] = e;
      else spill_->push_back(e);
    }
    ++depth_;
  }
  Entry pop() {
    --depth_;
    return depth_ < kInline ? held_[depth_] : (*spill_)[depth_ - kInline];
  }

 private:
  // Each visit pushes at most one more entry than it pops, so this holds a walk of a tree up to
  // this deep.
  static constexpr size_t kInline = 96;
  Entry held_[kInline];
  size_t depth_ = 0;
  std::unique_ptr<std::vector<Entry>> spill_;
};

// A leaf whose proxy names its collider's object is turned down there when the object is on
// another layer or `inBox` says the query misses the collider's own box (Bullet's, which holds the
// shape and its margin), so only the colliders it may meet are looked up.
template <class InBox>
bool MayMeet(const btBroadphaseProxy* leaf, int mask, InBox inBox) {
  const GameObject* owner = NamedOwner(leaf);
  if (!owner) return true;
  if (!((mask >> (owner->layer & 31)) & 1)) return false;
  return inBox(leaf->m_aabbMin, leaf->m_aabbMax);
}

// Walks the broadphase trees nearer boxes first and, for a nearest-hit ray, stops descending into
// boxes that begin beyond the best hit so far (Bullet's own walk keeps its length fixed): for the
// long rays that ScanLeaves leaves alone. The skipped boxes begin past the best hit by more
// than the rounding between a box and the shape inside it, so the chosen hit is the same.
void CastThrough(const btDbvt& tree, const btVector3& from, float length, RayCallback& cb) {
  if (!tree.m_root) return;
  struct Entry {
    const btDbvtNode* node;
    float t;
  };
  WalkStack<Entry> stack;
  float t0;
  if (cb.Enters(from, tree.m_root->volume.Mins(), tree.m_root->volume.Maxs(), length, t0))
    stack.push({tree.m_root, t0});
  while (!stack.empty()) {
    const auto [node, t] = stack.pop();
    const float lim = cb.Reach(length);
    if (!(t < lim)) continue;
    if (node->isleaf()) {
      const auto* leaf = static_cast<const btBroadphaseProxy*>(node->data);
      float tb;
      if (MayMeet(leaf, cb.mask,
                  [&](const btVector3& lo, const btVector3& hi) { return cb.Enters(from, lo, hi, lim, tb); }))
        cb.process(leaf);
      continue;
    }
    float ta, tb;
    const btDbvtNode* a = node->childs[0];
    const btDbvtNode* b = node->childs[1];
    const bool inA = cb.Enters(from, a->volume.Mins(), a->volume.Maxs(), lim, ta);
    const bool inB = cb.Enters(from, b->volume.Mins(), b->volume.Maxs(), lim, tb);
    if (inA && inB) {
      const bool aFirst = ta <= tb;
      stack.push(aFirst ? Entry{b, tb} : Entry{a, ta});
      stack.push(aFirst ? Entry{a, ta} : Entry{b, tb});
    } else if (inA) {
      stack.push({a, ta});
    } else if (inB) {
      stack.push({b, tb});
    }
  }
}

// Every leaf of `tree` whose box meets `box`, to `visit`, as Bullet's own box test finds them.
template <class Visit>
void LeavesIn(const btDbvt& tree, const btDbvtVolume& box, Visit visit) {
  if (!tree.m_root) return;
  WalkStack<const btDbvtNode*> stack;
  stack.push(tree.m_root);
  while (!stack.empty()) {
    const btDbvtNode* node = stack.pop();
    if (!Intersect(node->volume, box)) continue;
    if (node->isinternal()) {
      stack.push(node->childs[0]);
      stack.push(node->childs[1]);
    } else {
      visit(static_cast<const btBroadphaseProxy*>(node->data));
    }
  }
}

// A short ray (a shot looking one step ahead) meets few leaves, and the box around it tells them
// apart as well as the ray does at a third of the cost of a ray test per box. The leaves it keeps
// include every one the ray enters, and each is tested against the ray itself, whose nearest hit
// (the first by distance, then arrival) does not depend on the order they come in.
void SweepThrough(const btDbvt& tree, const btDbvtVolume& around, const btVector3& from, float length,
                  RayCallback& cb) {
  LeavesIn(tree, around, [&](const btBroadphaseProxy* leaf) {
    float t;
    if (MayMeet(leaf, cb.mask,
                [&](const btVector3& lo, const btVector3& hi) { return cb.Enters(from, lo, hi, length, t); }))
      cb.process(leaf);
  });
}

// A part of the leaf tree: a node or a leaf, and the box around it.
struct Part {
  int32_t ref;
  float lo[3], hi[3];
};

// A node over `parts`, and the part it makes.
Part AddNode(LeafBoxes& boxes, const Part* parts, int used) {
  LeafBoxes::Node& made = boxes.nodes.emplace_back();
  made.used = (1u << used) - 1;
  Part out;
  for (int k = 0; k < 4; ++k) {
    const Part& p = parts[k < used ? k : 0];
    made.child[k] = p.ref;
    for (int a = 0; a < 3; ++a) {
      made.box[0][a][k] = p.lo[a];
      made.box[1][a][k] = p.hi[a];
    }
  }
  out.ref = static_cast<int32_t>(boxes.nodes.size() - 1);
  for (int a = 0; a < 3; ++a) {
    out.lo[a] = parts[0].lo[a];
    out.hi[a] = parts[0].hi[a];
    for (int k = 1; k < used; ++k) {
      out.lo[a] = std::min(out.lo[a], parts[k].lo[a]);
      out.hi[a] = std::max(out.hi[a], parts[k].hi[a]);
    }
  }
  return out;
}

// Puts the leaves of [begin, end) before `mid` that lie lower along the axis their centres spread
// most on.
void SplitAt(std::vector<LeafBoxes::Centre>& centres, size_t begin, size_t mid, size_t end) {
  float lo[3], hi[3];
  for (int a = 0; a < 3; ++a) lo[a] = hi[a] = centres[begin].at[a];
  for (size_t i = begin + 1; i < end; ++i)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], centres[i].at[a]);
      hi[a] = std::max(hi[a], centres[i].at[a]);
    }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
  std::nth_element(centres.begin() + begin, centres.begin() + mid, centres.begin() + end,
                   [axis](const LeafBoxes::Centre& x, const LeafBoxes::Centre& y) { return x.at[axis] < y.at[axis]; });
}

// The tree over the leaves of [begin, end): halved twice into four parts, each made the same way.
Part Build(LeafBoxes& boxes, size_t begin, size_t end) {
  if (end - begin == 1) {
    const uint32_t i = boxes.centres[begin].leaf;
    const btBroadphaseProxy* leaf = boxes.leaves[i];
    Part out{~static_cast<int32_t>(i), {}, {}};
    for (int a = 0; a < 3; ++a) {
      out.lo[a] = leaf->m_aabbMin[a];
      out.hi[a] = leaf->m_aabbMax[a];
    }
    return out;
  }
  size_t cut[5] = {begin, begin + 1, begin + 2, begin + 3, end};
  int used = static_cast<int>(std::min<size_t>(end - begin, 4));
  if (end - begin > 4) {
    auto& c = boxes.centres;
    cut[2] = begin + (end - begin) / 2;
    SplitAt(c, begin, cut[2], end);
    cut[1] = begin + (cut[2] - begin) / 2;
    SplitAt(c, begin, cut[1], cut[2]);
    cut[3] = cut[2] + (end - cut[2]) / 2;
    SplitAt(c, cut[2], cut[3], end);
  }
  cut[used] = end;
  Part parts[4];
  for (int k = 0; k < used; ++k) parts[k] = Build(boxes, cut[k], cut[k + 1]);
  return AddNode(boxes, parts, used);
}

// The leaves of [begin, end) in groups that lie together: halved, at a whole number of groups,
// along the axis their centres spread most on, and each half the same way.
void Arrange(std::vector<LeafBoxes::Centre>& centres, size_t begin, size_t end) {
  constexpr size_t kGroup = LeafBoxes::kGroup;
  if (end - begin <= kGroup) return;
  const size_t mid = begin + (end - begin + kGroup - 1) / kGroup / 2 * kGroup;
  SplitAt(centres, begin, mid, end);
  Arrange(centres, begin, mid);
  Arrange(centres, mid, end);
}

// The row's leaves in that order, so that a ray enters fewer groups.
void Arrange(LeafBoxes& boxes) {
  auto& centres = boxes.centres;
  for (size_t i = 0; i < boxes.leaves.size(); ++i) {
    LeafBoxes::Centre& c = centres.emplace_back();
    c.leaf = static_cast<uint32_t>(i);
    for (int a = 0; a < 3; ++a) c.at[a] = boxes.leaves[i]->m_aabbMin[a] + boxes.leaves[i]->m_aabbMax[a];
  }
  Arrange(centres, 0, centres.size());
  boxes.arranged.clear();
  for (const LeafBoxes::Centre& c : centres) boxes.arranged.push_back(boxes.leaves[c.leaf]);
  std::swap(boxes.leaves, boxes.arranged);
}

// The leaves in the order of a walk down both trees, and (`withTree`) the tree over them, its root
// last; without the tree, the row's leaves arranged in groups that lie together.
void Build(const Broadphase& bp, LeafBoxes& boxes, bool withTree) {
  boxes.leaves.clear();
  boxes.owners.clear();
  boxes.nodes.clear();
  boxes.centres.clear();
  boxes.finite = true;
  for (const btDbvt& tree : bp.m_sets) {
    if (!tree.m_root) continue;
    WalkStack<const btDbvtNode*> stack;
    stack.push(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.pop();
      if (node->isinternal()) {
        stack.push(node->childs[0]);
        stack.push(node->childs[1]);
        continue;
      }
      // A leaf that names no collider (a dynamic body's) never gives a ray a hit.
      const auto* leaf = static_cast<const btBroadphaseProxy*>(node->data);
      const GameObject* owner = NamedOwner(leaf);
      if (!owner) continue;
      for (int a = 0; a < 3; ++a)
        boxes.finite = boxes.finite && std::isfinite(leaf->m_aabbMin[a]) && std::isfinite(leaf->m_aabbMax[a]);
      if (withTree) {
        LeafBoxes::Centre& c = boxes.centres.emplace_back();
        c.leaf = static_cast<uint32_t>(boxes.leaves.size());
        for (int a = 0; a < 3; ++a) c.at[a] = leaf->m_aabbMin[a] + leaf->m_aabbMax[a];
        boxes.owners.push_back(owner);
      }
      boxes.leaves.push_back(leaf);
    }
  }
  if (!boxes.finite || boxes.leaves.empty()) return;
  // A few groups are one test of eight however they lie.
  if (!withTree && boxes.leaves.size() > LeafBoxes::kGroup * 8) return Arrange(boxes);
  if (!withTree) return;
  const Part top = Build(boxes, 0, boxes.leaves.size());
  if (top.ref < 0) AddNode(boxes, &top, 1);
}

// The tree's boxes read again from its leaves, each node after the nodes under it.
void Refit(LeafBoxes& boxes) {
  boxes.finite = true;
  for (LeafBoxes::Node& node : boxes.nodes) {
    for (unsigned bits = node.used; bits; bits &= bits - 1) {
      const unsigned k = (unsigned)__builtin_ctz(bits);
      const int32_t ref = node.child[k];
      if (ref < 0) {
        const btBroadphaseProxy* leaf = boxes.leaves[~ref];
        for (int a = 0; a < 3; ++a) {
          const float lo = node.box[0][a][k] = leaf->m_aabbMin[a];
          const float hi = node.box[1][a][k] = leaf->m_aabbMax[a];
          boxes.finite = boxes.finite && std::isfinite(lo) && std::isfinite(hi);
        }
        continue;
      }
      const LeafBoxes::Node& under = boxes.nodes[ref];
      const unsigned first = (unsigned)__builtin_ctz(under.used);
      for (int a = 0; a < 3; ++a) {
        float lo = under.box[0][a][first], hi = under.box[1][a][first];
        for (unsigned more = under.used & (under.used - 1); more; more &= more - 1) {
          const unsigned j = (unsigned)__builtin_ctz(more);
          lo = std::min(lo, under.box[0][a][j]);
          hi = std::max(hi, under.box[1][a][j]);
        }
        node.box[0][a][k] = lo;
        node.box[1][a][k] = hi;
      }
    }
  }
}

void RebuildRow(LeafBoxes& boxes);

// The leaves as of the broadphase's last change: while no leaf came or went their order is kept and
// only their boxes are read again (the row's, or past a few hundred leaves the tree's), and they are
// gathered anew when one did and after some readings.
void Rebuild(const Broadphase& bp, LeafBoxes& boxes) {
  boxes.builtAt = bp.changes;
  const bool tree = boxes.leaves.size() >= LeafBoxes::kTreeFrom;
  if (boxes.shapedAt == bp.comings && boxes.refits < LeafBoxes::kRefits && tree == !boxes.nodes.empty()) {
    ++boxes.refits;
    if (tree) Refit(boxes);
    else RebuildRow(boxes);
    return;
  }
  Build(bp, boxes, tree);
  boxes.shapedAt = bp.comings;
  boxes.refits = 0;
}

// The leaves' boxes side by side, from the row of leaves, and whether they are all numbers.
void RebuildRow(LeafBoxes& boxes) {
  constexpr size_t kGroup = LeafBoxes::kGroup;
  const size_t count = boxes.count = boxes.leaves.size();
  const size_t groups = boxes.groups = (count + kGroup - 1) / kGroup;
  float *lo[3], *hi[3];
  // What pads the arrays to whole groups is never counted (every test masks it off), so a row of
  // the same size keeps its arrays as they are.
  for (int a = 0; a < 3; ++a) {
    boxes.lo[a].resize(groups * kGroup);
    boxes.hi[a].resize(groups * kGroup);
    boxes.groupLo[a].resize((groups + 7) & ~size_t{7});
    boxes.groupHi[a].resize((groups + 7) & ~size_t{7});
    lo[a] = boxes.lo[a].data();
    hi[a] = boxes.hi[a].data();
  }
  for (unsigned way = 0; way < 8; ++way) {
    for (int a = 0; a < 3; ++a) {
      const bool down = (way >> a) & 1;
      boxes.rowSides[way].near[a] = down ? hi[a] : lo[a];
      boxes.rowSides[way].far[a] = down ? lo[a] : hi[a];
      boxes.groupSides[way].near[a] = (down ? boxes.groupHi : boxes.groupLo)[a].data();
      boxes.groupSides[way].far[a] = (down ? boxes.groupLo : boxes.groupHi)[a].data();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const btBroadphaseProxy* leaf = boxes.leaves[i];
    for (int a = 0; a < 3; ++a) {
      lo[a][i] = leaf->m_aabbMin[a];
      hi[a][i] = leaf->m_aabbMax[a];
    }
  }
  // A bound that is not a number has every exponent bit set, which carries into the top bit here.
  uint32_t notNumber = 0;
  for (int a = 0; a < 3; ++a) {
    for (size_t g = 0; g < groups; ++g) {
      const size_t first = g * kGroup, end = std::min(first + kGroup, count);
      float glo = lo[a][first], ghi = hi[a][first];
      for (size_t i = first + 1; i < end; ++i) {
        glo = std::min(glo, lo[a][i]);
        ghi = std::max(ghi, hi[a][i]);
      }
      boxes.groupLo[a][g] = glo;
      boxes.groupHi[a][g] = ghi;
    }
    for (size_t i = 0; i < count; ++i) {
      uint32_t l, h;
      std::memcpy(&l, &lo[a][i], sizeof l);
      std::memcpy(&h, &hi[a][i], sizeof h);
      notNumber |= ((l & 0x7f800000u) + 0x00800000u) | ((h & 0x7f800000u) + 0x00800000u);
    }
  }
  boxes.finite = !(notNumber & 0x80000000u);
  boxes.rowAt = boxes.builtAt;
}

// Whether the ray enters each of four boxes before `length`, into `entry` and a bit per box: the
// steps of btRayAabb2 (the same differences, products, comparisons and selections, lane by lane),
// with the ray's own numbers in every lane once.
struct FourRays {
  static constexpr size_t kLanes = 4;
#if defined(__SSE2__)
  __m128 from[3], inv[3];
  FourRays(const float f[3], const float d[3]) {
    for (int a = 0; a < 3; ++a) {
      from[a] = _mm_set1_ps(f[a]);
      inv[a] = _mm_set1_ps(d[a]);
    }
  }
  unsigned Enter(const float* const near[3], const float* const far[3], size_t i, float length, float entry[4]) const {
    __m128 t0[3], t1[3];
    for (int a = 0; a < 3; ++a) {
      t0[a] = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(near[a] + i), from[a]), inv[a]);
      t1[a] = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(far[a] + i), from[a]), inv[a]);
    }
    __m128 tmin = t0[0], tmax = t1[0];
    __m128 out = _mm_setzero_ps();
    for (int a = 1; a < 3; ++a) {
      out = _mm_or_ps(out, _mm_or_ps(_mm_cmpgt_ps(tmin, t1[a]), _mm_cmpgt_ps(t0[a], tmax)));
      tmin = _mm_max_ps(t0[a], tmin);  // t0 > tmin ? t0 : tmin
      tmax = _mm_min_ps(t1[a], tmax);  // t1 < tmax ? t1 : tmax
    }
    const __m128 in = _mm_and_ps(_mm_cmplt_ps(tmin, _mm_set1_ps(length)), _mm_cmpgt_ps(tmax, _mm_setzero_ps()));
    _mm_storeu_ps(entry, tmin);
    return (unsigned)_mm_movemask_ps(_mm_andnot_ps(out, in));
  }
#else
  float from[3], inv[3];
  FourRays(const float f[3], const float d[3]) {
    for (int a = 0; a < 3; ++a) {
      from[a] = f[a];
      inv[a] = d[a];
    }
  }
  unsigned Enter(const float* const near[3], const float* const far[3], size_t i, float length, float entry[4]) const {
    unsigned bits = 0;
    for (int k = 0; k < 4; ++k) {
      float tmin = (near[0][i + k] - from[0]) * inv[0], tmax = (far[0][i + k] - from[0]) * inv[0];
      bool out = false;
      for (int a = 1; a < 3; ++a) {
        const float t0 = (near[a][i + k] - from[a]) * inv[a], t1 = (far[a][i + k] - from[a]) * inv[a];
        out |= tmin > t1 || t0 > tmax;
        if (t0 > tmin) tmin = t0;
        if (t1 < tmax) tmax = t1;
      }
      entry[k] = tmin;
      if (!out && tmin < length && tmax > 0) bits |= 1u << k;
    }
    return bits;
  }
#endif
};

#if defined(__SSE2__) && defined(__GNUC__)
#define ENG_EIGHT_LANES 1
// The same test on eight boxes at once, for a CPU that has the wide lanes: the same operations in
// the same order (no fused products), the comparisons ordered as in the four-lane form, and max and
// min with their operands in its order, so a lane's answer is the same bit for bit.
struct EightRays {
  static constexpr size_t kLanes = 8;
  __m256 from[3], inv[3];
  __attribute__((target("avx"))) EightRays(const float f[3], const float d[3]) {
    for (int a = 0; a < 3; ++a) {
      from[a] = _mm256_set1_ps(f[a]);
      inv[a] = _mm256_set1_ps(d[a]);
    }
  }
  __attribute__((target("avx"))) unsigned Enter(const float* const near[3], const float* const far[3], size_t i,
                                                float length, float entry[8]) const {
    __m256 t0[3], t1[3];
    for (int a = 0; a < 3; ++a) {
      t0[a] = _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(near[a] + i), from[a]), inv[a]);
      t1[a] = _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(far[a] + i), from[a]), inv[a]);
    }
    __m256 tmin = t0[0], tmax = t1[0];
    __m256 out = _mm256_setzero_ps();
    for (int a = 1; a < 3; ++a) {
      out = _mm256_or_ps(out,
                         _mm256_or_ps(_mm256_cmp_ps(tmin, t1[a], _CMP_GT_OS), _mm256_cmp_ps(t0[a], tmax, _CMP_GT_OS)));
      tmin = _mm256_max_ps(t0[a], tmin);
      tmax = _mm256_min_ps(t1[a], tmax);
    }
    const __m256 in = _mm256_and_ps(_mm256_cmp_ps(tmin, _mm256_set1_ps(length), _CMP_LT_OS),
                                    _mm256_cmp_ps(tmax, _mm256_setzero_ps(), _CMP_GT_OS));
    _mm256_storeu_ps(entry, tmin);
    return (unsigned)_mm256_movemask_ps(_mm256_andnot_ps(out, in));
  }
};

bool HasEightLanes() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}
#endif

using Sides = LeafBoxes::Sides;

// The leaves of the row whose boxes the ray enters within `length`, on a layer in `mask`, with
// where it enters them, in the row's order: groups `Rays::kLanes` at a time, then the leaves of each
// group it enters.
template <class Rays>
[[gnu::always_inline]] inline void Collect(LeafBoxes& boxes, const Rays& ray, const Sides& row, const Sides& group,
                                           float length, int mask) {
  constexpr size_t kGroup = LeafBoxes::kGroup, kLanes = Rays::kLanes;
  for (size_t g = 0; g < boxes.groups; g += kLanes) {
    float unused[kLanes];
    unsigned groups = ray.Enter(group.near, group.far, g, length, unused);
    if (boxes.groups - g < kLanes) groups &= (1u << (boxes.groups - g)) - 1;
    for (; groups; groups &= groups - 1) {
      const size_t first = (g + (unsigned)__builtin_ctz(groups)) * kGroup;
      for (size_t i = first; i < first + kGroup && i < boxes.count; i += kLanes) {
        float entry[kLanes];
        unsigned bits = ray.Enter(row.near, row.far, i, length, entry);
        if (boxes.count - i < kLanes) bits &= (1u << (boxes.count - i)) - 1;
        for (; bits; bits &= bits - 1) {
          const unsigned k = (unsigned)__builtin_ctz(bits);
          const GameObject* owner = NamedOwner(boxes.leaves[i + k]);
          if ((mask >> (owner->layer & 31)) & 1) boxes.candidates.push_back({entry[k], (uint32_t)(i + k)});
        }
      }
    }
  }
}

#if defined(ENG_EIGHT_LANES)
__attribute__((target("avx"))) void CollectEight(LeafBoxes& boxes, const float f[3], const float inv[3],
                                                 const Sides& row, const Sides& group, float length, int mask) {
  const EightRays ray(f, inv);
  Collect(boxes, ray, row, group, length, mask);
}
#endif

// The leaves whose boxes the ray enters within `length`, on a layer it wants, into the candidates
// in the row's order, with where it enters each.
[[gnu::always_inline]] inline void CollectRow(LeafBoxes& boxes, const float f[3], const float inv[3], float length, const RayCallback& cb) {
  if (boxes.rowAt != boxes.builtAt) RebuildRow(boxes);
  const unsigned way = cb.m_signs[0] | cb.m_signs[1] << 1 | cb.m_signs[2] << 2;
  const Sides &row = boxes.rowSides[way], &group = boxes.groupSides[way];
  boxes.candidates.clear();
#if defined(ENG_EIGHT_LANES)
  if (HasEightLanes() && !fourLanesForTests) return CollectEight(boxes, f, inv, row, group, length, cb.mask);
#endif
  Collect(boxes, FourRays(f, inv), row, group, length, cb.mask);
}

// A long ray against every leaf's box in a row: the leaves it enters within its length, on a layer
// it wants, are tested against the ray nearest entry first until the next one begins past the best
// hit (with the walk's margin for rounding). Those are the leaves the walk reaches and whose shapes
// the ray can meet, and the nearest hit (the first by distance, then arrival) does not depend on
// the order.
void ScanRow(LeafBoxes& boxes, const float f[3], const float inv[3], float length, RayCallback& cb) {
  CollectRow(boxes, f, inv, length, cb);
  auto& found = boxes.candidates;
  const auto nearer = [](const LeafBoxes::Candidate& a, const LeafBoxes::Candidate& b) { return a.t < b.t; };
  // A ray enters a few boxes: sorted in place, in the order the library's sort leaves so few.
  if (found.size() <= 16) {
    for (size_t i = 1; i < found.size(); ++i) {
      const LeafBoxes::Candidate c = found[i];
      size_t j = i;
      for (; j > 0 && nearer(c, found[j - 1]); --j) found[j] = found[j - 1];
      found[j] = c;
    }
  } else {
    std::sort(found.begin(), found.end(), nearer);
  }
  for (const LeafBoxes::Candidate& c : found) {
    if (!(c.t < cb.Reach(length))) break;
    cb.process(boxes.leaves[c.at]);
  }
}

// The same through the tree, nearer boxes first, leaving out those that begin past the best hit so
// far. A node's box holds its children's and the box test keeps that under rounding (its
// differences, products and comparisons keep their order), so every leaf the row would test before
// the best hit's reach is tested here, and the row can end on no other hit, provided the best hit
// lies within the reach of where its own box begins (a shape inside its box). False where it does
// not: the row decides that ray.
bool WalkTree(const LeafBoxes& boxes, const FourRays& ray, float length, RayCallback& cb) {
  WalkStack<LeafBoxes::Step> stack;
  int nearAt[3], farAt[3];
  for (int a = 0; a < 3; ++a) {
    nearAt[a] = (cb.m_signs[a] ? 12 : 0) + 4 * a;
    farAt[a] = (cb.m_signs[a] ? 0 : 12) + 4 * a;
  }
  float bestEntry = 0;
  LeafBoxes::Step step{-std::numeric_limits<float>::infinity(), static_cast<int32_t>(boxes.nodes.size() - 1)};
  for (;;) {
    const float reach = cb.Reach(length);
    if (step.t < reach) {
      if (step.ref < 0) {
        const ColliderProxy* was = cb.best.proxy;
        cb.process(boxes.leaves[~step.ref]);
        if (cb.best.proxy != was) bestEntry = step.t;
      } else {
        const LeafBoxes::Node& node = boxes.nodes[step.ref];
        const float* box = &node.box[0][0][0];
        const float* near[3] = {box + nearAt[0], box + nearAt[1], box + nearAt[2]};
        const float* far[3] = {box + farAt[0], box + farAt[1], box + farAt[2]};
        float entry[4];
        // The nearest box it enters goes next, so that the best hit comes early and leaves more out.
        bool any = false;
        for (unsigned bits = ray.Enter(near, far, 0, std::min(length, reach), entry) & node.used; bits;
             bits &= bits - 1) {
          const unsigned k = (unsigned)__builtin_ctz(bits);
          const int32_t ref = node.child[k];
          if (ref < 0 && !((cb.mask >> (boxes.owners[~ref]->layer & 31)) & 1)) continue;
          LeafBoxes::Step s{entry[k], ref};
          if (!any) {
            step = s;
            any = true;
            continue;
          }
          if (s.t < step.t) std::swap(s, step);
          stack.push(s);
        }
        if (any) continue;
      }
    }
    if (stack.empty()) break;
    step = stack.pop();
  }
  return !cb.best.proxy || bestEntry < cb.Reach(length);
}

// A ray's start and inverse direction as the row and the tree read them, with the leaves brought
// up to date. False where something is not finite (a box, the start, an inverse direction): the
// walks through Bullet's trees decide those.
struct RayNumbers {
  float from[3], inv[3];
};
[[gnu::always_inline]] inline bool Prepare(const Broadphase& bp, LeafBoxes& boxes, const btVector3& from, const RayCallback& cb, RayNumbers& ray) {
  for (int a = 0; a < 3; ++a) {
    ray.inv[a] = cb.m_rayDirectionInverse[a];
    ray.from[a] = from[a];
    if (!std::isfinite(ray.inv[a]) || !std::isfinite(ray.from[a])) return false;
  }
  if (boxes.builtAt != bp.changes) Rebuild(bp, boxes);
  return boxes.finite;
}

// A long ray through the leaves, by the tree where there is one. False, without a test, where
// Prepare says so.
bool ScanLeaves(const Broadphase& bp, LeafBoxes& boxes, const btVector3& from, float length, RayCallback& cb) {
  RayNumbers ray;
  if (raysThroughTreesForTests || !Prepare(bp, boxes, from, cb, ray)) return false;
  if (boxes.nodes.empty() || longRaysInRowForTests) {
    ScanRow(boxes, ray.from, ray.inv, length, cb);
  } else if (!WalkTree(boxes, FourRays(ray.from, ray.inv), length, cb)) {
    cb.best = {nullptr, 0, {}};
    ScanRow(boxes, ray.from, ray.inv, length, cb);
  }
  return true;
}

// A short ray against the row, while the leaves are few enough for one: every leaf it enters is
// tested, as the sweep through Bullet's trees tests them. False, without a test, where there is a
// tree over the leaves (the sweep costs less than bringing it up to date) or Prepare says so.
[[gnu::always_inline]] inline bool ShortThroughRow(const Broadphase& bp, LeafBoxes& boxes, const btVector3& from,
                                                   float length, RayCallback& cb) {
  if (boxes.leaves.size() >= LeafBoxes::kTreeFrom || raysThroughTreesForTests) return false;
  RayNumbers ray;
  if (!Prepare(bp, boxes, from, cb, ray) || !boxes.nodes.empty()) return false;
  CollectRow(boxes, ray.from, ray.inv, length, cb);
  for (const LeafBoxes::Candidate& c : boxes.candidates) cb.process(boxes.leaves[c.at]);
  return true;
}

constexpr float kShortRay = 16;

[[gnu::always_inline]] inline void Cast(const Broadphase& bp, LeafBoxes& boxes, const Vector3& origin, const Vector3& dir, float length,
          RayCallback& cb) {
  if (length <= kShortRay) {
    if (ShortThroughRow(bp, boxes, ToBt(origin), length, cb)) return;
    // Padded past the rounding of the ray's own box tests, so that no box the ray could enter is
    // left out; the leaves' ray tests then decide as the ray's walk does.
    const Vector3 to = origin + dir * length;
    const Vector3 far = Vector3::Max(Vector3::Max(origin, to), Vector3::Min(origin, to) * -1.0f);
    const float pad = 1e-3f + 1e-5f * std::max(far.x, std::max(far.y, far.z));
    const Vector3 padding{pad, pad, pad};
    const btDbvtVolume around =
        btDbvtVolume::FromMM(ToBt(Vector3::Min(origin, to) - padding), ToBt(Vector3::Max(origin, to) + padding));
    for (const btDbvt& tree : bp.m_sets) SweepThrough(tree, around, ToBt(origin), length, cb);
    return;
  }
  if (ScanLeaves(bp, boxes, ToBt(origin), length, cb)) return;
  for (const btDbvt& tree : bp.m_sets) CastThrough(tree, ToBt(origin), length, cb);
}

}  // namespace

// Rays have to end somewhere: past the far corner of everything in the world is far enough.
[[gnu::always_inline]] static inline float RayLength(const Broadphase& bp, const Vector3& origin, float maxDistance) {
  btVector3 lo, hi;
  WorldBounds(bp, lo, hi);
  // No point is nearer its farthest corner than half the diagonal: a ray shorter than half that
  // keeps its own length, without the corners.
  if (maxDistance * maxDistance * 16 < (hi - lo).length2()) return maxDistance;
  // The root of the farthest corner's square: the same as the farthest of their roots, which
  // keep the squares' order.
  float far2 = 0;
  for (int i = 0; i < 8; ++i) {
    btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    far2 = std::max(far2, (corner - ToBt(origin)).length2());
  }
  return std::min(maxDistance, btSqrt(far2) + 1.0f);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool hitTriggers,
                           RaycastHit& hit) {
  hit = RaycastHit{};
  Vector3 d = dir.normalized();
  if (!bullet_ || d.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float len = RayLength(bullet_->broadphase, origin, maxDistance);
  RayCallback cb(origin, d, len, mask, hitTriggers, false);
  Cast(bullet_->broadphase, bullet_->leafBoxes, origin, d, len, cb);
  if (!cb.best.proxy) return false;
  hit.collider = cb.best.proxy->collider;
  hit.distance = cb.best.distance;
  hit.point = origin + d * cb.best.distance;
  hit.normal = cb.best.normal;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  Vector3 d = dir.normalized();
  if (!bullet_ || d.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  float len = RayLength(bullet_->broadphase, origin, maxDistance);
  RayCallback cb(origin, d, len, mask, hitTriggers, true);
  Cast(bullet_->broadphase, bullet_->leafBoxes, origin, d, len, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.proxy->serial < b.proxy->serial;
  });
  for (auto& h : cb.hits) {
    RaycastHit r;
    r.collider = h.proxy->collider;
    r.distance = h.distance;
    r.point = origin + d * h.distance;
    r.normal = h.normal;
    out.push_back(r);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int mask, bool hitTriggers) {
  std::vector<Collider*> out;
  if (!bullet_ || !(radius >= 0)) return out;
  const btVector3 r(radius, radius, radius);
  const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(center) - r, ToBt(center) + r);
  // Bullet's box test over both trees, with the leaves turned down where they stand.
  std::vector<ColliderProxy*> found;
  for (const btDbvt& tree : bullet_->broadphase.m_sets) {
    LeavesIn(tree, box, [&](const btBroadphaseProxy* leaf) {
      if (!MayMeet(leaf, mask, [&](const btVector3& lo, const btVector3& hi) {
            return Intersect(btDbvtVolume::FromMM(lo, hi), box);
          }))
        return;
      ColliderProxy* p = AsProxy(static_cast<const btCollisionObject*>(leaf->m_clientObject));
      if (p && ((mask >> (p->owner->layer & 31)) & 1)) found.push_back(p);
    });
  }
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (ColliderProxy* p : found) {
    Collider* c = p->collider.get();
    if (!c || (c->isTrigger && !hitTriggers)) continue;
    if (ShapeMath::OverlapsSphere(p->world, center, radius)) out.push_back(c);
  }
  return out;
}

bool PhysicsWorld::ShapeOf(const Collider* c, WorldShape& out, ConvexHull& scratchHull,
                           std::unique_ptr<btCollisionShape>& scratch) {
  if (c->proxy_) {
    out = c->proxy_->world;
    return out.kind != Kind::None;
  }
  ColliderShape d = c->Describe();
  out = WorldShape{};
  ChainPose chain = ChainPose::Of(c->transform());
  if (!ScaleShape(d, chain.lossyScale, out, &scratchHull)) return false;
  if (out.kind == Kind::Convex) {
    scratch = MakeBulletShape(out);
    out.shape = static_cast<const btConvexShape*>(scratch.get());
  }
  PlaceShape(out, chain, d.center);
  return true;
}

}  // namespace eng
