// A proximity site; so far only its picture in the warp-service list.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class ZhanshiHome : public eng::MonoBehaviour {
  ENG_COMPONENT(ZhanshiHome)
 public:
  std::shared_ptr<eng::Sprite> ZhanshiHomeSp;
};
