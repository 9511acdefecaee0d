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

bool Holds(const std::vector<eng::Ref<PoolObject>>& list, const PoolObject* obj) {
  return std::any_of(list.begin(), list.end(), [obj](const eng::Ref<PoolObject>& r) { return r.get() == obj; });
}

void Erase(std::vector<eng::Ref<PoolObject>>& list, const PoolObject* obj) {
  std::erase_if(list, [obj](const eng::Ref<PoolObject>& r) { return r.get() == obj; });
}

eng::Transform* PoolParent() {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  eng::GameObject* parent = prefabs ? prefabs->poolFatherOb.get() : nullptr;
  return parent ? parent->transform() : nullptr;
}

}  // namespace

void Pool::Init(const std::string& name, eng::Ref<PoolObject> templateObj, int made, float releaseInterval,
                float expire) {
  poolName = name;
  poolObj = templateObj;
  capacity = static_cast<float>(made);
  autoReleaseInterval = releaseInterval;
  expireTime = expire;
  spawns.clear();
  desSpawns.clear();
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
      if (made) eng::Destroy(made);
      eng::Log::Warning("Instantiate poolObj is null!");
      return nullptr;
    }
    obj->poolName = poolName;
    spawns.emplace_back(obj);
  } else {
    obj = desSpawns.front().get();
    desSpawns.erase(desSpawns.begin());
    obj->gameObject()->SetActive(true);
  }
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
  if (!Holds(spawns, p)) return false;
  if (Holds(desSpawns, p)) return true;  // already back: a second return changes nothing
  p->gameObject()->SetActive(false);
  for (eng::MonoBehaviour* behaviour : p->gameObject()->GetComponents<eng::MonoBehaviour>()) {
    behaviour->CancelInvoke();
  }
  p->inDesSpawnTime = eng::Time::time;
  desSpawns.emplace_back(p);
  if (capacity < static_cast<float>(Count())) Release();
  if (action) action(p);
  return true;
}

void Pool::DesAllSpawn() {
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
  std::vector<eng::Ref<PoolObject>> idle;
  for (const eng::Ref<PoolObject>& obj : desSpawns) {
    if (now - obj->inDesSpawnTime > expireTime) {
      Erase(spawns, obj.get());
      eng::Destroy(obj->gameObject());
    } else {
      idle.push_back(obj);
    }
  }
  desSpawns = std::move(idle);
  autoReleaseTime = 0;
}

void Pool::ReleaseAllUnUsed() { autoReleaseTime = 0; }

void Pool::Update() {
  autoReleaseTime += eng::Time::deltaTime;
  if (autoReleaseTime >= autoReleaseInterval) Release();
}

void Pool::DropMissing() {
  std::erase_if(spawns, Gone);
  std::erase_if(desSpawns, Gone);
}
