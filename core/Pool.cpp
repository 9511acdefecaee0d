/*
 * Makes copies of a template, lends them out and takes them back. Three records have to stay in
 * step: spawns holds everything made, desSpawns the idle part of it, and members_ an idle flag for
 * each handle. Spawn takes the front of the idle list or instantiates, DesSpawn switches an object
 * off, stamps the time and appends it, and Release destroys what has been idle too long. These
 * three first call DropMissing, which clears out entries whose objects died elsewhere, so the code
 * after it can dereference the entries without checking.
 */
#include "core/Pool.h"

#include <algorithm>

#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(Pool, eng::MonoBehaviour) {
  t.field("poolName", &Pool::poolName)
      .field("poolObj", &Pool::poolObj)
      .field("autoReleaseInterval", &Pool::autoReleaseInterval)
      .field("capacity", &Pool::capacity)
      .field("expireTime", &Pool::expireTime)
      .field("autoReleaseTime", &Pool::autoReleaseTime);
}

namespace {

// An object destroyed this frame still resolves until the frame ends; it counts as gone already.
bool Gone(const eng::Ref<PoolObject>& obj) {
  const PoolObject* p = obj.get();
  return p == nullptr || p->destroyed() || p->gameObject()->isDestroyed();
}

eng::Transform* PoolParent() {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  eng::GameObject* parent = prefabs ? prefabs->poolFatherOb.get() : nullptr;
  return parent ? parent->transform() : nullptr;
}

}  // namespace

// The settings are stored before the loop because Spawn reads them. The idle list stays empty
// while the loop runs, so each Spawn makes a new object, and DesAllSpawn then turns them all idle.
// With made = 3 the count goes 1, 2, 3 and never exceeds the capacity of 3, so no release pass
// runs here.
void Pool::Init(const std::string& name, eng::Ref<PoolObject> templateObj, int made, float releaseInterval,
                float expire) {
  poolName = name;
  poolObj = templateObj;
  capacity = static_cast<float>(made);
  autoReleaseInterval = releaseInterval;
  expireTime = expire;
  spawns.clear();
  desSpawns.clear();
  members_.clear();
  idleInOrder_ = true;
  autoReleaseTime = 0;
  for (int i = 0; i < made; ++i) Spawn();
  DesAllSpawn();
}

PoolObject* Pool::Spawn(const Action& action) {
  DropMissing();
  if (!poolObj) {
    eng::Log::Warning("Spawn poolObj is null!");
    return nullptr;
  }
  PoolObject* obj = nullptr;
  if (desSpawns.empty()) {
    eng::GameObject* made = eng::World::Instantiate(poolObj->gameObject(), PoolParent());
    obj = made ? made->GetComponent<PoolObject>() : nullptr;
    if (obj == nullptr) {
      // A copy without a PoolObject could not be tracked or returned, so it is destroyed at once.
      if (made) eng::Destroy(made);
      eng::Log::Warning("Instantiate poolObj is null!");
      return nullptr;
    }
    obj->poolName = poolName;
    spawns.emplace_back(obj);
    members_[Key(eng::Ref<PoolObject>(obj))] = false;
  } else {
    obj = desSpawns.front().get();
    desSpawns.erase(desSpawns.begin());
    if (desSpawns.empty()) idleInOrder_ = true;
    members_[Key(eng::Ref<PoolObject>(obj))] = false;
    obj->gameObject()->SetActive(true);
  }
  // The object being handed out has already left desSpawns, so this pass cannot destroy it,
  // however long it had been idle.
  if (capacity < static_cast<float>(Count())) Release();
  if (action) action(obj);
  return obj;
}

bool Pool::DesSpawn(eng::Ref<PoolObject> obj, const Action& action) {
  if (Gone(obj)) {
    eng::Log::Warning("UnSpawn obj is null!");
    return false;
  }
  DropMissing();
  PoolObject* p = obj.get();
  auto member = members_.find(Key(obj));
  // An unknown handle belongs to another pool or to none; the object is left as it is.
  if (member == members_.end()) return false;
  if (member->second) return true;  // already back: a second return changes nothing
  member->second = true;
  p->gameObject()->SetActive(false);
  // Cancelling calls nothing back, so the components can be walked where they stand.
  static const eng::TypeInfo& behaviourType = eng::MonoBehaviour::StaticType();
  for (const auto& c : p->gameObject()->components()) {
    // This also drops the delayed DesSpawn that OnDesSpawned scheduled. Left pending, it could
    // fire during the object's next use and take it away from its new user.
    if (!c->destroyed() && c->GetType().IsA(behaviourType)) static_cast<eng::MonoBehaviour*>(c.get())->CancelInvoke();
  }
  p->inDesSpawnTime = eng::Time::time;
  // Entries are appended, so the times run in order unless the clock reads lower than at the last
  // return. If the last entry is stamped 50 and this one 3, the order is broken, and Release
  // checks the whole list until it has emptied once.
  if (!desSpawns.empty() && desSpawns.back()->inDesSpawnTime > p->inDesSpawnTime) idleInOrder_ = false;
  desSpawns.emplace_back(p);
  if (capacity < static_cast<float>(Count())) Release();
  if (action) action(p);
  return true;
}

void Pool::DesAllSpawn() {
  // A copy is walked because DesSpawn can erase from spawns, through DropMissing or a release
  // pass.
  const std::vector<eng::Ref<PoolObject>> all = spawns;
  for (const eng::Ref<PoolObject>& obj : all) {
    if (!Gone(obj)) DesSpawn(obj);
  }
}

int Pool::Count() {
  DropMissing();
  return static_cast<int>(spawns.size());
}

void Pool::Release() {
  DropMissing();
  const float now = eng::Time::time;
  // The comparison is strict: with expireTime 20, an object idle for exactly 20 seconds stays.
  auto expired = [&](const eng::Ref<PoolObject>& obj) { return now - obj->inDesSpawnTime > expireTime; };
  // In return order the expired ones are a front run; otherwise any entry may be.
  size_t end = 0;
  if (idleInOrder_) {
    while (end < desSpawns.size() && expired(desSpawns[end])) ++end;
  } else {
    end = desSpawns.size();
  }
  bool gone = false;
  std::vector<eng::Ref<PoolObject>> idle;
  for (size_t i = 0; i < end; ++i) {
    const eng::Ref<PoolObject>& obj = desSpawns[i];
    if (expired(obj)) {
      // The handle leaves members_ here, and the clean-up of spawns below recognises destroyed
      // objects by its absence.
      members_.erase(Key(obj));
      eng::Destroy(obj->gameObject());
      gone = true;
    } else {
      idle.push_back(obj);
    }
  }
  if (gone) {
    // Entries from `end` on were not examined and keep their order behind the survivors. With idle
    // times 40, 25, 10 and 5 and a limit of 20, `end` is 2: two are destroyed and two kept.
    idle.insert(idle.end(), desSpawns.begin() + (std::ptrdiff_t)end, desSpawns.end());
    desSpawns = std::move(idle);
    if (desSpawns.empty()) idleInOrder_ = true;
    std::erase_if(spawns, [this](const eng::Ref<PoolObject>& r) { return !members_.count(Key(r)); });
  }
  // The timer restarts even when nothing expired, so passes run by Spawn or DesSpawn put off the
  // timed one.
  autoReleaseTime = 0;
}

void Pool::ReleaseAllUnUsed() { autoReleaseTime = 0; }

void Pool::Update() {
  autoReleaseTime += eng::Time::deltaTime;
  if (autoReleaseTime >= autoReleaseInterval) Release();
}

// The handle, which stays the same after its object dies and is never reused for another.
uint64_t Pool::Key(const eng::RefBase& ref) { return (uint64_t)ref.slot << 32 | ref.generation; }

// Entries die only when something in the scene does, so the lists are searched only then.
void Pool::DropMissing() {
  const uint64_t destroys = eng::World::destroyCount();
  if (destroys == seenDestroys_) return;
  seenDestroys_ = destroys;
  auto drop = [this](const eng::Ref<PoolObject>& r) {
    if (!Gone(r)) return false;
    members_.erase(Key(r));
    return true;
  };
  // Erasing keeps the order of the remaining entries, so idleInOrder_ stays true if it was. An
  // idle object is in both lists; erasing its handle a second time does nothing.
  std::erase_if(desSpawns, drop);
  std::erase_if(spawns, drop);
}
