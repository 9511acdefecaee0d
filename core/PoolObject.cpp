/*
 * Sends a pooled object back to its pool, directly or after a delay.
 */
#include "core/PoolObject.h"

#include "core/Pool.h"
#include "core/PoolManager.h"

ENG_REGISTER(PoolObject, eng::MonoBehaviour) {
  t.field("poolName", &PoolObject::poolName)
      .field("desSpawnDelay", &PoolObject::desSpawnDelay)
      .field("inDesSpawnTime", &PoolObject::inDesSpawnTime);
  // Registered because OnDesSpawned names the method by this string; the two spellings must agree.
  t.method("DesSpawn", &PoolObject::DesSpawn);
}

void PoolObject::OnDesSpawned() { Invoke("DesSpawn", desSpawnDelay); }

void PoolObject::DesSpawn() { PoolManager::Instance()->GetPool(poolName)->DesSpawn(this); }

void PoolObject::OnSpwan(const std::string& name) { poolName = name; }
