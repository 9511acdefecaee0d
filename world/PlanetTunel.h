// Marks a planet as a warp destination: the picture of its row on the warp-service screen and the
// name shown after "空间站：". Every object tagged "Tunnel" carries one.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class PlanetTunel : public eng::MonoBehaviour {
  ENG_COMPONENT(PlanetTunel)
 public:
  std::shared_ptr<eng::Sprite> planetTunelSprite;
  std::string planetTunelENName;
};
