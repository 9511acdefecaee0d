// Registration of the ship components that only mark or hold data.
#include "ships/ShipItemPostion.h"
#include "ships/ShipStore.h"

ENG_REGISTER(ShipItemPostion, eng::MonoBehaviour) {}

ENG_REGISTER(ShipStore, eng::MonoBehaviour) {
  t.field("shipStoreItemIdList", &ShipStore::shipStoreItemIdList)
      .field("shipStoreNumIdList", &ShipStore::shipStoreNumIdList);
}
