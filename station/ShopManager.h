// The store service: goods, blueprints and weapons in any captain's stores, and the cargo load.
#pragma once
#include "engine/time/MonoBehaviour.h"

class ShopManager : public eng::MonoBehaviour {
  ENG_COMPONENT(ShopManager)
};
