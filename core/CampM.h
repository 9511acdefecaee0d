// A faction as the design data lists it (campDataArray). The intelligence office shows its
// emblem, id and name; the last entry is the pursuit side and is not listed there.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"

class CampM {
 public:
  ENG_RECORD(CampM)

  std::shared_ptr<eng::Sprite> camp_Icon;
  int camp_id = 0;  // compared with captainDateX_CampId
  std::string camp_cnname;
  std::string camp_enname;
  std::string camp_cndecs;
  std::string camp_endecs;
};
