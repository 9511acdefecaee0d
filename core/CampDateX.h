// A faction placed in a scene: the same six values as CampM, set in the editor. Every station
// carries its own; the return campaign records the camp of the station it is launched from.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class CampDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(CampDateX)
 public:
  std::shared_ptr<eng::Sprite> campDateX_Icon;
  int campDateX_id = 0;
  std::string campDateX_cnname;
  std::string campDateX_enname;
  std::string campDateX_cndecs;
  std::string campDateX_endecs;
};
