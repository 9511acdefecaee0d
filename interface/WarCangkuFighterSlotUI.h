// One hangar bay in the battle panel's bay view. Switched on, it shows the bay's drone places.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"

class FighterCotrlUI;

class WarCangkuFighterSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(WarCangkuFighterSlotUI)
 public:
  int warPlayerFighterId = 0;  // the drone id in the bay
  int warToogleId = 0;         // the bay's index
  eng::Ref<eng::Image> fighterSlotImg;    // bay or drone picture
  eng::Ref<eng::Image> fighterSlotRwImg;  // fill mark
  eng::Ref<eng::Image> fighterSlotLVImg;  // bay class mark
  eng::Ref<FighterCotrlUI> warfighterCotrlUI;

  void Start() override;
  void OnToggle(bool on);
};
