// Holds the object pools by name. There is one for the whole run: the first pool manager found
// keeps its object across scene loads and answers PoolManager::Instance(); a pool manager placed
// in a later scene makes its own empty map but is never asked for.
//
// Weapons make their pools when they start and the battle manager the death-explosion pools, all
// with capacity 0, release interval 20 s and expiry 20 s. Making a pool whose name is taken hands
// back the existing one with its settings unchanged. Asking GetPool for a name never made throws.
#pragma once
#include <map>
#include <string>

#include "core/Pool.h"
#include "core/SingletonMono.h"

class PoolManager : public SingletonMono<PoolManager> {
  ENG_COMPONENT(PoolManager)
 public:
  std::map<std::string, eng::Ref<Pool>> pools;

  eng::Ref<Pool> CreatePool(const std::string& poolName, eng::Ref<PoolObject> poolObj, int capacity,
                            float autoReleaseInterval, float expireTime);
  // Throws std::out_of_range for a name never made.
  eng::Ref<Pool> GetPool(const std::string& poolName);
  bool CheckHasPool(const std::string& poolName);
  bool CheckHasPool(eng::Ref<Pool> pool);
  // The pool of that name, empty for a name never made: one look-up where a check and a get take two.
  eng::Ref<Pool> Find(const std::string& poolName) const;

  void Awake() override;
};
