// A ship graveyard; so far only its picture in the warp-service list.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class Rubish : public eng::MonoBehaviour {
  ENG_COMPONENT(Rubish)
 public:
  std::shared_ptr<eng::Sprite> rubishSp;
};
