// A ship's own goods list (item ids and counts, side by side); made empty, and the game keeps goods
// in the captain's store instead, so nothing reads it.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"

class ShipStore : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipStore)
 public:
  std::vector<int> shipStoreItemIdList;
  std::vector<int> shipStoreNumIdList;
};
