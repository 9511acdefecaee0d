// The Bullet side of the physics module, one per process: a collision object for every enabled
// collider (what queries and triggers look at), a rigid body with a compound shape for every
// dynamic Rigidbody (what the solver moves and what reports contacts), the pair filter that applies
// the layer matrix, and the bookkeeping of which trigger pairs overlap and which collider pairs
// touch. The Bullet world is made when the first collider or body arrives and torn down when the
// last one leaves, so each scene (and each test) starts from the same state and runs the same way.
// Nothing here calls game code except Dispatch and the exit calls made when a collider leaves.
// Internal to the physics module.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/BulletHeaders.h"
#include "engine/physics/ChainPose.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
struct BodyRecord;

// Tag kept in each Bullet object's user index, so a callback knows what its user pointer is.
enum class PhysicsEntry : int { Collider = 1, Body = 2 };

// One collider in the Bullet world.
struct ColliderProxy {
  enum class Mode {
    Static,       // no body: follows its transform, moves nothing
    Kinematic,    // part of a kinematic body: follows its transform, pushes dynamic bodies
    DynamicPart,  // part of a dynamic body: follows the body; its shape is also a compound child
  };
  uint64_t serial = 0;  // order of arrival; orders every report and result
  Ref<Collider> collider;
  // The collider's object, which outlives the proxy (a collider leaves the world before its object
  // dies): queries read its layer live without resolving the collider first.
  const GameObject* owner = nullptr;
  ColliderShape::Kind kind = ColliderShape::Kind::None;
  std::unique_ptr<btCollisionShape> shape;  // world-scaled, centred on the collider
  std::unique_ptr<ConvexHull> hull;
  std::unique_ptr<btRigidBody> object;      // mass 0; null while the shape is empty
  btVector3 boxExtent;                      // box: half extents with margin; sphere: its margin
  bool inBullet = false;
  WorldShape world;                         // for the plain-math tests
  Mode mode = Mode::Static;
  BodyRecord* body = nullptr;               // the Rigidbody it belongs to, if any
  bool isTrigger = false;
  int layer = 0;
  bool hears = false;  // its object or its body's object has a component with a trigger call
  // What the shape was built from.
  ColliderShape built;
  Vector3 builtScale;
  bool hasShape = false;
  // The attachment cache: the parent chain and the body count it was resolved against.
  uint64_t chainKey = 0;
  uint64_t attachEpoch = 0;
  ChainMemo chainMemo;                      // what the last sync saw of the parent chain
  Vector3 lastPosition;                     // world, where the last sync put it
  Quaternion lastRotation;
};

// One enabled Rigidbody.
struct BodyRecord {
  uint64_t serial = 0;
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btRigidBody> body;        // dynamic bodies only
  std::unique_ptr<btCollisionShape> compound;
  std::vector<ColliderProxy*> children;     // solid colliders in the compound, in arrival order
  std::vector<ColliderProxy*> nextChildren; // gathered during a sync
  std::vector<btTransform> childPoses;      // each child relative to the body
  uint32_t layers = 0;                      // mask of the children's layers
  float builtMass = 0;
  Vector3 writtenPosition;                  // what the last write-back put in the transform
  Quaternion writtenRotation;
  Vector3 velocityBefore;                   // world, units per second, before the step
  bool dirty = true;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  // ---- membership (from the components' OnEnable / OnDisable) ----
  void AddCollider(Collider* c);
  // `report`: tell the trigger partners that it left (false when a component dies unannounced).
  void RemoveCollider(Collider* c, bool report);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);

  // ---- queries ----
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool hitTriggers,
               RaycastHit& hit);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                                     bool hitTriggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int mask, bool hitTriggers);
  // The world shape of a collider: its proxy's when it is in the world, or one made now.
  bool ShapeOf(const Collider* c, WorldShape& out, ConvexHull& scratchHull, std::unique_ptr<btCollisionShape>& scratch);

  // ---- layer matrix ----
  bool LayersCollide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  void ResetMatrix();

  // ---- step ----
  void Simulate(float step);
  void SyncTransforms();
  int ObjectCount() const;

  // Exposed for Bullet's callbacks.
  bool WantsPair(const btCollisionObject* a, const btCollisionObject* b) const;
  bool WantsChildPair(const btCollisionShape* a, const btCollisionShape* b) const;
  // False while WantsPair turns every pair down: no collider in Bullet hears trigger calls and no
  // dynamic body is there. Every pair it could want involves one of those, which looks for its
  // pairs when it enters Bullet.
  bool PairsPossible() const { return hearing_ > 0 || bodiesInBullet_ > 0; }

 private:
  PhysicsWorld();
  struct Bullet;
  struct PairKey {
    uint64_t a, b;  // serials, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct TriggerPair {
    Ref<Collider> a, b;
  };
  using TriggerList = std::vector<std::pair<PairKey, TriggerPair>>;  // sorted by key
  static bool Holds(const TriggerList& list, const PairKey& key);
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    PairKey key;
    Ref<Collider> self, other;
    std::vector<ContactPoint> contacts;  // collider pointers filled at dispatch
    Vector3 relativeVelocity;
  };

  void EnsureBullet();
  int KinematicState() const;
  void MaybeTearDown();
  void AddToBullet(ColliderProxy* p);
  void RemoveFromBullet(ColliderProxy* p);
  void AddToBullet(BodyRecord* b);
  void RemoveFromBullet(BodyRecord* b);
  void RetireShape(std::unique_ptr<btCollisionShape> s);

  BodyRecord* ResolveAttachment(ColliderProxy* p, Collider* c, uint64_t chainKey);
  static bool Hears(const Collider* c, const Rigidbody* rb);
  // The body a collider belongs to: its proxy's while no body has come or gone since the proxy
  // was resolved, else a walk up its parents.
  Rigidbody* BodyOf(const Collider* c) const;
  bool BuildShape(ColliderProxy* p, const ColliderShape& d, const Vector3& scale);
  void PlaceFromTransform(ColliderProxy* p, const ChainPose& chain, bool teleport);
  void SyncCollider(ColliderProxy* p);
  void SyncBodyShape(BodyRecord* b);
  void PushMotion(BodyRecord* b, float step);
  void RebuildCompound(BodyRecord* b);
  void ApplyMoves();
  void WriteBack();
  void Detect(std::vector<Event>& events);
  void Dispatch(std::vector<Event>& events);
  void Deliver(const Event& e);
  bool StillTracked(const Event& e) const;

  std::unique_ptr<Bullet> bullet_;
  std::vector<std::unique_ptr<ColliderProxy>> proxies_;  // arrival order
  std::vector<std::unique_ptr<BodyRecord>> bodies_;      // arrival order
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  TriggerList triggers_;          // overlapping trigger pairs as of the last step
  std::vector<PairKey> touching_;  // collider pairs touching as of the last step, sorted
  uint32_t rows_[32];
  bool matrixDirty_ = false;
  uint64_t nextSerial_ = 1;
  uint64_t attachEpoch_ = 1;  // bumped whenever a body comes or goes
  bool stepping_ = false;
  bool kinematicAwake_ = false;  // kinematic colliders are awake while a dynamic body exists
  int hearing_ = 0;              // colliders in Bullet that hear trigger calls
  int bodiesInBullet_ = 0;
};

}  // namespace eng
