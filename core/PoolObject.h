// The component every pooled template carries, and so every pooled object: it names the pool the
// object belongs to and can send the object back there by itself after `desSpawnDelay` seconds.
//
// Users call OnDesSpawned right after spawning anything that must come back on its own
// (projectiles, flashes, explosions, sounds). A direct return through the pool cancels the
// scheduled one, so an object never comes back twice.
#pragma once
#include <string>

#include "engine/time/MonoBehaviour.h"

class PoolObject : public eng::MonoBehaviour {
  ENG_COMPONENT(PoolObject)
 public:
  std::string poolName;        // set by the pool that made the object
  float desSpawnDelay = 0;     // seconds in use before it returns by itself; set on the template
  float inDesSpawnTime = 0;    // game time when it last became idle

  // Schedules DesSpawn after desSpawnDelay seconds.
  void OnDesSpawned();
  // Returns the object to the pool named by poolName.
  void DesSpawn();
  void OnSpwan(const std::string& poolName);
};
