/*
 * Keeps the live objects and drives their components' callbacks, with the shared data in one
 * static State reached through S(). New objects enter through Adopt, which registers their
 * components in per-order bands and wakes them; RunStarts then calls Start and sets their due
 * bits, and the dispatch passes call what those bits name. DestroyNow runs the last callbacks but
 * leaves the memory in place, so raw pointers in the bands, the object list and the start queue
 * hold until Compact drops them and frees the dead. RunEndOfFrame does due destroys, Compact, then
 * a pending scene load.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

// The components of one execution order, per phase (FixedUpdate, Update, LateUpdate) those whose
// type overrides it, in the order they joined the world, with a bit for each that is due the call
// now: started, enabled, active in the hierarchy and not destroyed. The bits follow every change at
// once, so a pass that reads them as it goes sees what a call before it changed, exactly as a check
// at the call would; an inactive component costs a bit in the phases it has, a type that overrides
// none of them nothing.
struct DispatchBand {
  static constexpr uint32_t kNone = ~uint32_t{0};
  struct Phase {
    std::vector<Component*> list;
    // Runs parallel to list: slot i has its bit in word i / 64 at position i % 64, so slot 70 is
    // bit 6 of word 1.
    std::vector<uint64_t> due;
    uint32_t firstDead = kNone;  // the lowest slot destroyed since the last compaction
  };
  // Index k means the same phase here, in kPhaseBits, in a component's slot_ and in the number
  // given to Dispatch, so these orders must change together.
  Phase phase[3];
  bool holdsDead = false;  // a component in it was destroyed since the last compaction
};

// A component to be woken, with its place in execution order read once.
struct CallEntry {
  int order;
  uint64_t sequence;
  Ref<Component> ref;
};

namespace {

struct PendingDestroy {
  Ref<GameObject> object;
  Ref<Component> component;
  float due;
};

struct State {
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned;
  std::vector<GameObject*> list;                 // live objects, creation order
  // Each registered component's band_ points into this map, which works because std::map does not
  // move its nodes when others are inserted.
  std::map<int, DispatchBand> bands;  // by execution order; the dead compacted at frame end
  // A component can stand here twice, when it is disabled and enabled again before its Start;
  // RunStarts passes over the second entry by started_.
  std::vector<Component*> pendingStart;
  std::vector<PendingDestroy> destroyQueue;
  std::vector<std::unique_ptr<GameObject>> graveyard;  // dead objects, freed at frame end
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::unordered_set<const GameObject*> keep;     // survive scene loads
  std::string pendingScene;
  bool scenePending = false;
  std::string activeScene;
  World::SceneLoader loader;
  bool dirty = false;
  bool objectsDied = false;                     // since the last compaction
  std::vector<Ref<GameObject>> lostComponents;  // live objects that had a component destroyed
};

State& S() {
  static State s;
  return s;
}

// Every object's one Transform is its own transform; no other component is.
constexpr uint8_t kPhaseBits[3] = {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate};

bool Dispatchable(const Component* c) { return static_cast<const Component*>(c->transform()) != c; }

void CollectTree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* t : root->transform()->children()) CollectTree(t->gameObject(), out);
}

// Scratch lists for those calls, one per nesting level (a callback may wake or deactivate more),
// so that waking or returning a pooled object allocates nothing once the lists have grown.
template <class T>
class Scratch {
 public:
  // Takes the list of the current depth and steps the depth up, so a callback that opens another
  // Scratch of the same T gets the next list, not the one being walked.
  Scratch() : list_(Level(depth_++)) { list_.clear(); }
  ~Scratch() { --depth_; }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::vector<T>& operator*() { return list_; }

 private:
  static std::vector<T>& Level(size_t depth) {
    static std::deque<std::vector<T>> levels;  // a deque: adding a level never moves the others
    while (levels.size() <= depth) levels.emplace_back();
    return levels[depth];
  }
  static inline size_t depth_ = 0;
  std::vector<T>& list_;
};

void Add(std::vector<CallEntry>& out, Component* c) {
  out.push_back({c->GetType().executionOrder, c->sequence(), Ref<Component>(c)});
}

// Order and sequence together are unique, so any sort gives what a stable one would.
void SortByOrder(std::vector<CallEntry>& list) {
  auto before = [](const CallEntry& a, const CallEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  };
  if (!std::is_sorted(list.begin(), list.end(), before)) std::sort(list.begin(), list.end(), before);
}

bool ByOrder(const Component* a, const Component* b) {
  int oa = a->GetType().executionOrder, ob = b->GetType().executionOrder;
  return oa != ob ? oa < ob : a->sequence() < b->sequence();
}

}  // namespace

std::vector<GameObject*>& World::objectList() { return S().list; }

void World::ReportFailure(Component* c, const char* what, const char* error) {
  if (error) {
    Log::Error(Format("%s on '%s' (%s) failed: %s", what, c ? c->name().c_str() : "?",
                      c ? c->GetType().name.c_str() : "?", error));
  } else {
    Log::Error(Format("%s on '%s' (%s) failed", what, c ? c->name().c_str() : "?",
                      c ? c->GetType().name.c_str() : "?"));
  }
}

// Works the bit out afresh, so repeated calls do no harm. Dispatch tests nothing but the bit, so
// this has to follow each write to started_, enabled_, destroyed_ or the object's active flag.
// Components without a band, such as Transforms, return at once.
void World::UpdateDue(Component* c) {
  DispatchBand* b = c->band_;
  if (!b) return;
  const bool live = c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
  const uint8_t phases = c->GetType().phases;
  for (int k = 0; k < 3; ++k) {
    if (!(phases & kPhaseBits[k])) continue;
    uint64_t& word = b->phase[k].due[c->slot_[k] >> 6];
    const uint64_t bit = uint64_t{1} << (c->slot_[k] & 63);
    if (live) word |= bit;
    else word &= ~bit;
  }
}

void World::Place(DispatchBand& b, Component* c) {
  c->band_ = &b;
  const uint8_t phases = c->GetType().phases;
  for (int k = 0; k < 3; ++k) {
    if (!(phases & kPhaseBits[k])) continue;
    DispatchBand::Phase& p = b.phase[k];
    c->slot_[k] = (uint32_t)p.list.size();
    p.list.push_back(c);
    // Rounds up to whole words: 64 entries need (64 + 63) / 64 = 1 word, 65 need 128 / 64 = 2.
    p.due.resize((p.list.size() + 63) / 64, 0);
  }
  UpdateDue(c);
}

void World::Register(Component* c) {
  if (!Dispatchable(c) || !(c->GetType().phases & (kPhaseBits[0] | kPhaseBits[1] | kPhaseBits[2]))) return;
  Place(S().bands[c->GetType().executionOrder], c);
}

namespace {

// The cached flag as the chain of parents gives it, for objects that arrive from outside.
bool ChainActive(const GameObject* g) {
  if (g->isTemplate()) return false;
  for (const Transform* t = g->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

}  // namespace

void World::OnActiveInHierarchyChanged(GameObject* g) {
  for (auto& c : g->components_) UpdateDue(c.get());
}

void World::Adopt(std::unique_ptr<GameObject> object) {
  std::vector<std::unique_ptr<GameObject>> v;
  v.push_back(std::move(object));
  Adopt(std::move(v));
}

// Works in separate passes, each needing the one before it complete: ownership and listing of the
// whole batch, then the active flags, then registration, and last the wake calls. An Awake that
// looks for another object of the batch therefore finds it in the world already.
void World::Adopt(std::vector<std::unique_ptr<GameObject>> objects) {
  State& s = S();
  std::vector<GameObject*> batch;
  for (auto& o : objects) {
    GameObject* raw = o.get();
    raw->inWorld_ = true;
    raw->isTemplate_ = false;
    s.list.push_back(raw);
    s.owned[raw] = std::move(o);
    batch.push_back(raw);
  }
  for (GameObject* g : batch) g->activeInHierarchy_ = ChainActive(g);
  for (GameObject* g : batch)
    for (auto& c : g->components_) Register(c.get());
  Wake(batch);
}

void World::Wake(const std::vector<GameObject*>& objs) {
  Scratch<CallEntry> calls;
  for (GameObject* g : objs) CollectWake(g, false, *calls);
  WakeAll(*calls);
}

void World::CollectWake(GameObject* g, bool tree, std::vector<CallEntry>& out) {
  if (g->activeInHierarchy()) {
    for (auto& c : g->components_)
      if (Dispatchable(c.get())) Add(out, c.get());
  }
  if (!tree) return;
  for (Transform* t : g->transform()->children()) CollectWake(t->gameObject(), true, out);
}

// Awake needs only an active object, OnEnable an enabled component as well, so a disabled
// component is awoken now and gets OnEnable when it is switched on. Each flag is set before its
// call, so a nested wake from inside the callback does not repeat it.
void World::WakeAll(std::vector<CallEntry>& calls) {
  SortByOrder(calls);
  for (const CallEntry& e : calls) {
    Component* c = e.ref.get();
    if (!c || c->destroyed_ || !c->gameObject_->activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      SafeCall(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the component, so the handle and the
    // conditions are read again.
    c = e.ref.get();
    if (c && !c->destroyed_ && c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy()) {
      c->enableCalled_ = true;
      SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
      if (!c->started_) S().pendingStart.push_back(c);
    }
  }
}

void World::OnComponentAdded(Component* c) {
  Register(c);
  // Wakes the whole object, but awoken_ and enableCalled_ keep its other components from getting a
  // call twice.
  if (c->gameObject_->activeInHierarchy()) Wake({c->gameObject_});
}

void World::OnActivated(GameObject* root) {
  Scratch<CallEntry> calls;
  CollectWake(root, true, *calls);
  WakeAll(*calls);
}

// Goes by enableCalled_ and not by the active flags, so each OnDisable answers an OnEnable that
// was made. The order is that of the tree, parents first, with no sort by execution order.
void World::CollectDisable(GameObject* g, std::vector<Ref<Component>>& out) {
  for (auto& c : g->components_)
    if (c->enableCalled_) out.emplace_back(c.get());
  for (Transform* t : g->transform()->children()) CollectDisable(t->gameObject(), out);
}

void World::OnDeactivated(GameObject* root) {
  Scratch<Ref<Component>> refs;
  CollectDisable(root, *refs);
  for (const Ref<Component>& r : *refs) {
    Component* c = r.get();
    // An earlier OnDisable in this loop may have destroyed this component, or activated the object
    // again, in which case the component stays enabled and gets no call.
    if (!c || !c->enableCalled_ || c->isActiveAndEnabled()) continue;
    c->enableCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void World::OnComponentEnabled(Component* c, bool on) {
  // Done before OnEnable or OnDisable runs, so a dispatch pass already under way goes by the new
  // state.
  UpdateDue(c);
  if (!c->gameObject_ || !c->gameObject_->inWorld_ || c->destroyed_) return;
  if (on) {
    if (c->gameObject_->activeInHierarchy()) Wake({c->gameObject_});
  } else if (c->enableCalled_) {
    c->enableCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

// ---- cloning ----

static void RemapRefs(void* owner, const TypeInfo& type, const std::unordered_map<Object*, Object*>& map);

// A reference into the copied tree is swapped for its copy; one the map lacks, such as an object
// outside the tree, stays as CopyFields left it. A struct is searched through its own TypeInfo, so
// references nested in it are found too.
static void RemapValue(void* p, const FieldInfo& f, const std::unordered_map<Object*, Object*>& map) {
  if (f.kind == FieldKind::GameObjectRef || f.kind == FieldKind::ComponentRef) {
    auto* r = static_cast<RefBase*>(p);
    auto it = map.find(r->Resolve());
    if (it != map.end()) r->Set(it->second);
  } else if (f.kind == FieldKind::Struct) {
    RemapRefs(p, *f.refType, map);
  }
}

static void RemapRefs(void* owner, const TypeInfo& type, const std::unordered_map<Object*, Object*>& map) {
  type.ForEachField([&](const FieldInfo& f) {
    if (f.kind != FieldKind::GameObjectRef && f.kind != FieldKind::ComponentRef && f.kind != FieldKind::Struct) return;
    void* addr = f.address(owner);
    if (f.isList) {
      size_t n = f.listSize(addr);
      for (size_t i = 0; i < n; ++i) RemapValue(f.listAt(addr, i), f, map);
    } else {
      RemapValue(addr, f, map);
    }
  });
}

static void CopyFields(const Component* src, Component* dst) {
  dst->GetType().ForEachField([&](const FieldInfo& f) {
    f.copy(f.address(const_cast<Component*>(src)), f.address(dst));
  });
}

// Appends a node before its children, so out[0] is the root, which Instantiate relies on. The map
// gains the object, its Transform and each copied component, keyed by the original, for the later
// remapping.
static GameObject* CloneNode(const GameObject* src, std::vector<std::unique_ptr<GameObject>>& out,
                             std::unordered_map<Object*, Object*>& map) {
  auto copy = std::make_unique<GameObject>(src->name);
  GameObject* g = copy.get();
  g->tag = src->tag;
  g->layer = src->layer;
  g->SetActive(src->activeSelf());
  map[const_cast<GameObject*>(src)] = g;
  Transform* st = src->transform();
  Transform* dt = g->transform();
  dt->set_localPosition(st->localPosition());
  dt->set_localRotation(st->localRotation());
  dt->set_localScale(st->localScale());
  map[st] = dt;
  out.push_back(std::move(copy));
  for (auto& c : src->components()) {
    if (c.get() == st || c->destroyed()) continue;
    Component* nc = g->AddComponent(c->GetType());
    if (!nc) continue;
    CopyFields(c.get(), nc);
    nc->set_enabled(c->enabled());
    map[c.get()] = nc;
  }
  for (Transform* child : st->children()) {
    if (child->gameObject()->isDestroyed()) continue;
    GameObject* cc = CloneNode(child->gameObject(), out, map);
    cc->transform()->SetParent(dt, false);
  }
  return g;
}

std::vector<std::unique_ptr<GameObject>> World::CloneTree(const GameObject* original) {
  std::vector<std::unique_ptr<GameObject>> out;
  if (!original) return out;
  std::unordered_map<Object*, Object*> map;
  CloneNode(original, out, map);
  // A second pass, because a component may refer to a node cloned after its own: with root A and
  // child B, the fields of A are copied before the copy of B exists.
  for (auto& g : out)
    for (auto& c : g->components())
      if (c.get() != g->transform()) RemapRefs(static_cast<Component*>(c.get()), c->GetType(), map);
  return out;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  auto tree = CloneTree(original);
  GameObject* root = tree[0].get();
  root->name = original->name + "(Clone)";
  Transform* rt = root->transform();
  Transform* ot = original->transform();
  if (parent) {
    // While the copy has no parent its local pose is its world pose, so the original's world
    // position and rotation go in first and SetParent is told to keep them.
    if (worldPositionStays) {
      rt->set_localPosition(ot->position());
      rt->set_localRotation(ot->rotation());
      rt->SetParent(parent, true);
    } else {
      rt->SetParent(parent, false);
    }
  } else {
    rt->set_localPosition(ot->position());
    rt->set_localRotation(ot->rotation());
  }
  // Adopt comes after the parenting, because ChainActive climbs through the new parent: under an
  // inactive one the copy is not woken.
  Adopt(std::move(tree));
  return root;
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  auto tree = CloneTree(original);
  GameObject* root = tree[0].get();
  root->name = original->name + "(Clone)";
  Transform* rt = root->transform();
  if (parent) rt->SetParent(parent, false);
  // The world pose is set after the parenting; SetParent with false keeps the local pose, so in
  // the other order the parent's own pose would shift the copy.
  rt->set_position(position);
  rt->set_rotation(rotation);
  Adopt(std::move(tree));
  return root;
}

// ---- destruction ----

void World::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->isDestroyed()) return;
  if (obj->isTemplate_ || !obj->inWorld_) {
    Log::Warning("Destroy: '" + obj->name + "' is a template or not in the scene; ignored");
    return;
  }
  // At Time::time 12 a delay of 2 gives a due time of 14; a negative delay counts as 0. Until
  // RunEndOfFrame finds the entry due, the object lives on and gets its calls.
  S().destroyQueue.push_back({Ref<GameObject>(obj), {}, Time::time + std::max(0.0f, delay)});
}

void World::Destroy(Component* c, float delay) {
  if (!c || c->destroyed_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Warning("Destroy: a Transform cannot be removed from '" + c->name() + "'");
    return;
  }
  S().destroyQueue.push_back({{}, Ref<Component>(c), Time::time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(GameObject* obj) {
  if (obj && !obj->isDestroyed()) DestroyNow(obj);
}

// OnDisable goes to a component whose OnEnable was called and OnDestroy to one whose Awake was, so
// one that never woke ends without a call. Both run before the component is marked destroyed.
void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  c->destroyed_ = true;
  ++destroyCount_;
  UpdateDue(c);
  if (DispatchBand* b = c->band_) {
    const uint8_t phases = c->GetType().phases;
    for (int k = 0; k < 3; ++k)
      if (phases & kPhaseBits[k]) b->phase[k].firstDead = std::min(b->phase[k].firstDead, c->slot_[k]);
    b->holdsDead = true;
  }
  // Tells Compact which objects to search for dead components. Entries for objects that die as a
  // whole are skipped there.
  if (c->gameObject_ && c->gameObject_->inWorld_) S().lostComponents.emplace_back(c->gameObject_);
  c->MarkDead();
  S().dirty = true;
}

void World::DestroyNow(GameObject* obj) {
  State& s = S();
  // The tree is collected before a callback can change the hierarchy. A root A with child B and
  // grandchild C gives A, B, C, and the reversed walk below calls C, B, A.
  std::vector<GameObject*> tree;
  CollectTree(obj, tree);
  for (GameObject* g : tree) g->destroyRequested_ = true;
  ++destroyCount_;
  // Children first, so a parent's OnDestroy still sees nothing half-alive below it.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (auto ci = g->components_.rbegin(); ci != g->components_.rend(); ++ci)
      if (Dispatchable(ci->get())) DestroyComponentNow(ci->get());
  }
  // Takes the root away from a surviving parent, whose children would otherwise still include a
  // dead object.
  obj->transform()->SetParent(nullptr, false);
  for (GameObject* g : tree) {
    g->transform_->destroyed_ = true;
    g->transform_->MarkDead();
    g->MarkDead();
    s.objectsDied = true;
    // The set holds plain addresses, so a mark left behind could pass to a later object allocated
    // at the same place.
    s.keep.erase(g);
    auto it = s.owned.find(g);
    if (it != s.owned.end()) {
      s.graveyard.push_back(std::move(it->second));
      s.owned.erase(it);
    }
  }
  s.dirty = true;
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Marks the root as it stands now. A scene load tests parentless objects only, so a kept root
  // later placed under an unkept one is destroyed with it.
  S().keep.insert(obj->transform()->root()->gameObject());
}

bool World::IsDontDestroyOnLoad(const GameObject* obj) {
  return obj && S().keep.count(obj->transform()->root()->gameObject()) > 0;
}

// Pointers leave the bands, the start queue and the object list before their targets are freed; in
// the other order the destroyed_ and isDead tests would read freed memory.
void World::Compact() {
  State& s = S();
  if (!s.dirty) return;
  s.dirty = false;
  // Only what holds the dead closes up, from the first of them on: the due bits follow every
  // change already, so each survivor takes its bits along to its new slot.
  for (auto& [order, band] : s.bands) {
    if (!band.holdsDead) continue;
    band.holdsDead = false;
    for (int k = 0; k < 3; ++k) {
      DispatchBand::Phase& p = band.phase[k];
      if (p.firstDead == DispatchBand::kNone) continue;
      std::vector<Component*>& list = p.list;
      std::vector<uint64_t>& d = p.due;
      // With five entries and slot 3 dead, kept starts at 3, slot 4 moves down to 3 with its bit,
      // and kept ends at 4. As kept never passes i, each bit is read before its place can be
      // overwritten.
      size_t kept = p.firstDead;
      p.firstDead = DispatchBand::kNone;
      for (size_t i = kept; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->destroyed_) continue;
        list[kept] = c;
        c->slot_[k] = (uint32_t)kept;
        const uint64_t bit = uint64_t{1} << (kept & 63);
        if ((d[i >> 6] >> (i & 63)) & 1) d[kept >> 6] |= bit;
        else d[kept >> 6] &= ~bit;
        ++kept;
      }
      list.resize(kept);
      d.resize((kept + 63) / 64);
      // Clears the stale bits after the last survivor: with kept at 4, bits 4 to 63. At a multiple
      // of 64 there are none to clear, and at 0 there is no last word to touch.
      if (kept & 63) d.back() &= ~(~uint64_t{0} << (kept & 63));
    }
  }
  s.pendingStart.erase(
      std::remove_if(s.pendingStart.begin(), s.pendingStart.end(), [](Component* c) { return c->destroyed_; }),
      s.pendingStart.end());
  if (s.objectsDied)
    s.list.erase(std::remove_if(s.list.begin(), s.list.end(), [](GameObject* g) { return g->isDead(); }), s.list.end());
  s.objectsDied = false;
  // Components removed from a live object are freed here.
  std::vector<Ref<GameObject>> lost;
  lost.swap(s.lostComponents);
  // An object that lost several components is listed several times; the first visit frees them
  // all, and a later one erases nothing and moves on.
  for (const Ref<GameObject>& r : lost) {
    GameObject* g = r.get();
    if (!g || g->isDead()) continue;
    auto& cs = g->components_;
    if (std::erase_if(cs, [](auto& c) { return c->destroyed_; }) == 0) continue;
    // Rebuilt from the survivors, since a phase of a removed component may still be needed by
    // another.
    g->phases_ = 0;
    for (auto& c : cs) g->phases_ |= c->GetType().phases;
  }
  s.graveyard.clear();
}

// ---- scenes ----

void World::LoadScene(const std::string& name) {
  S().pendingScene = name;
  S().scenePending = true;
}

void World::SetSceneLoader(SceneLoader loader) { S().loader = std::move(loader); }
const std::string& World::activeSceneName() { return S().activeScene; }
void World::SetActiveSceneName(const std::string& n) { S().activeScene = n; }
bool World::sceneLoadPending() { return S().scenePending; }

void World::Clear() {
  State& s = S();
  s.keep.clear();
  // The roots are gathered first because a callback run by DestroyNow may add to s.list, which
  // would upset a loop over it.
  std::vector<GameObject*> roots;
  for (GameObject* g : s.list)
    if (!g->isDead() && !g->transform()->parent()) roots.push_back(g);
  for (GameObject* g : roots)
    if (!g->isDead()) DestroyNow(g);
  s.destroyQueue.clear();
  s.scenePending = false;
  s.dirty = true;
  Compact();
  s.pendingStart.clear();
  s.bands.clear();
}

// ---- frame steps ----

void World::RunStarts() {
  State& s = S();
  // A component that went inactive or disabled before its Start leaves the queue; its next
  // OnEnable queues it again.
  while (!s.pendingStart.empty()) {
    std::vector<Component*> batch;
    batch.swap(s.pendingStart);
    std::stable_sort(batch.begin(), batch.end(), ByOrder);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c || c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that throws is logged and not tried again, and the
      // component is due its updates from here on.
      c->started_ = true;
      UpdateDue(c);
      SafeCall(c, "Start", [c] { c->Start(); });
    }
  }
}

template <class Fn>
static void Dispatch(int phase, const char* what, Fn fn) {
  for (auto& [order, band] : S().bands) {
    DispatchBand::Phase& p = band.phase[phase];
    const size_t n = p.list.size();  // components added during the pass wait for the next one
    // Refers to the vector and not to its storage, so it stays good when a callback registers
    // components and the words are reallocated.
    const std::vector<uint64_t>& due = p.due;
    for (size_t w = 0; w * 64 < n; ++w) {
      uint64_t bits = due[w];
      while (bits) {
        const int b = std::countr_zero(bits);
        const size_t i = w * 64 + (size_t)b;
        // Bits come lowest first, so the rest of the word lies past the end too. With n at 70,
        // word 1 stops at bit 6, which is slot 70.
        if (i >= n) break;
        Component* c = p.list[i];
        World::SafeCall(c, what, [&] { fn(c); });
        // Re-read: the call may have switched components after it on or off. The mask keeps the
        // bits above b (none when b is 63).
        bits = due[w] & (~uint64_t{1} << b);
      }
    }
  }
}

void World::RunFixedUpdate() { Dispatch(0, "FixedUpdate", [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { Dispatch(1, "Update", [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { Dispatch(2, "LateUpdate", [](Component* c) { c->LateUpdate(); }); }

void World::RunEndOfFrame() {
  State& s = S();
  const float gameTime = Time::time;
  if (!s.destroyQueue.empty()) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> rest;
    for (auto& d : s.destroyQueue) (d.due <= gameTime + 1e-6f ? due : rest).push_back(d);
    // The queue is replaced before callbacks run, so a Destroy called from OnDisable or OnDestroy
    // lands in the new queue and waits for the next end of frame.
    s.destroyQueue = std::move(rest);
    for (auto& d : due) {
      if (GameObject* g = d.object.get()) {
        if (!g->isDestroyed()) DestroyNow(g);
      } else if (Component* c = d.component.get()) {
        DestroyComponentNow(c);
      }
    }
  }
  Compact();
  if (s.scenePending) {
    s.scenePending = false;
    // Flag and name are taken before the old objects go, so a LoadScene made by a callback or the
    // loader stays pending for the next end of frame.
    std::string name = s.pendingScene;
    std::vector<GameObject*> roots;
    for (GameObject* g : s.list)
      if (!g->isDead() && !g->transform()->parent() && !s.keep.count(g)) roots.push_back(g);
    for (GameObject* g : roots)
      if (!g->isDead()) DestroyNow(g);
    // Drops entries whose target died with the old scene; delayed destroys of kept objects remain
    // queued.
    s.destroyQueue.erase(std::remove_if(s.destroyQueue.begin(), s.destroyQueue.end(),
                                        [](const PendingDestroy& d) { return !d.object && !d.component; }),
                         s.destroyQueue.end());
    Compact();
    if (!s.loader) {
      Log::Error("cannot load scene '" + name + "': no scene loader is set");
    } else if (!s.loader(name)) {
      Log::Error("scene '" + name + "' failed to load");
    } else {
      s.activeScene = name;
    }
  }
}

// Disabled components are included, since only the object's active flag is tested. Results follow
// the order in which objects joined the world.
std::vector<Component*> World::FindComponents(const TypeInfo& type, bool includeInactive) {
  std::vector<Component*> out;
  for (GameObject* g : S().list) {
    if (g->isDestroyed() || g->isDead()) continue;
    if (!includeInactive && !g->activeInHierarchy()) continue;
    for (auto& c : g->components_)
      if (!c->destroyed_ && c->GetType().IsA(type)) out.push_back(c.get());
  }
  return out;
}

}  // namespace eng
