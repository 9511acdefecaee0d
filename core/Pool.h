// One named pool: makes objects from one template on demand, hands idle ones out again (oldest
// first), takes them back after use and destroys those idle longer than `expireTime`. It owns the
// objects it made; users return them instead of destroying them.
//
// With `capacity` below the number of objects held, every spawn and every return runs a release
// pass; the game makes every pool with capacity 0, so that is always. A pass also runs every
// `autoReleaseInterval` seconds.
//
// Surprising: the pool lives on under the pool manager across scene loads, while its objects are
// children of the scene's pool parent and die with the scene. Entries whose objects are gone are
// dropped before anything is handed out or released. An object returned twice is idle once.
//
// Speed: the idle list is a free list taken from the front; membership is a hashed look-up; the
// held lists are searched for dead entries only when something in the scene died since the last
// search; a release pass reads only the expired front of the idle list while the idle times run in
// the order they were returned (the pool is their only writer), and the whole list otherwise.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PoolObject.h"
#include "engine/time/MonoBehaviour.h"

class Pool : public eng::MonoBehaviour {
  ENG_COMPONENT(Pool)
 public:
  using Action = std::function<void(PoolObject*)>;

  std::string poolName;
  eng::Ref<PoolObject> poolObj;                // the template
  std::vector<eng::Ref<PoolObject>> spawns;    // everything made and still held, in use or idle
  std::vector<eng::Ref<PoolObject>> desSpawns; // the idle ones, oldest first
  float autoReleaseInterval = 20;              // seconds between automatic release passes
  float capacity = 0;                          // objects made in advance
  float expireTime = 20;                       // seconds an object may stay idle
  float autoReleaseTime = 0;                   // seconds since the last pass

  void Init(const std::string& poolName, eng::Ref<PoolObject> poolObj, int capacity, float autoReleaseInterval,
            float expireTime);
  // An idle object, or a new one; null when there is no template or the copy fails.
  PoolObject* Spawn(const Action& action = nullptr);
  // True when `obj` belongs to this pool (it is idle afterwards).
  bool DesSpawn(eng::Ref<PoolObject> obj, const Action& action = nullptr);
  void DesAllSpawn();
  int Count();
  void Release();
  void ReleaseAllUnUsed();

  void Update() override;

 private:
  void DropMissing();
  static uint64_t Key(const eng::RefBase& ref);
  std::unordered_map<uint64_t, bool> members_;  // handle -> idle, for everything in `spawns`
  uint64_t seenDestroys_ = ~uint64_t{0};         // the scene's destroy count at the last search
  bool idleInOrder_ = true;                      // desSpawns' idle times never decrease
};
