/*
 * Keeps one pool for each name, each on a child object of this manager. CreatePool is the way in;
 * the look-ups then find the pool by the same name.
 */
#include "core/PoolManager.h"

ENG_REGISTER(PoolManager, eng::MonoBehaviour) {}

void PoolManager::Awake() {
  Create();
  pools.clear();
}

eng::Ref<Pool> PoolManager::CreatePool(const std::string& poolName, eng::Ref<PoolObject> poolObj, int capacity,
                                       float autoReleaseInterval, float expireTime) {
  // An entry whose pool has died does not count as found: a new pool is made below and replaces
  // it.
  if (const auto found = pools.find(poolName); found != pools.end() && found->second) {
    Pool* pool = found->second.get();
    // A template that lived in an unloaded scene is gone; the newcomer's serves from now on.
    if (!pool->poolObj) pool->poolObj = poolObj;
    return pool;
  }
  eng::GameObject* carrier = eng::GameObject::Create(poolName);
  carrier->transform()->SetParent(transform(), false);
  Pool* pool = carrier->AddComponent<Pool>();
  pool->Init(poolName, poolObj, capacity, autoReleaseInterval, expireTime);
  pools[poolName] = pool;
  return pool;
}

eng::Ref<Pool> PoolManager::GetPool(const std::string& poolName) { return pools.at(poolName); }

// Only the name is tested, so an entry whose pool has died still counts.
bool PoolManager::CheckHasPool(const std::string& poolName) { return pools.contains(poolName); }

bool PoolManager::CheckHasPool(eng::Ref<Pool>) { return false; }

eng::Ref<Pool> PoolManager::Find(const std::string& poolName) const {
  const auto found = pools.find(poolName);
  return found == pools.end() ? nullptr : found->second;
}
