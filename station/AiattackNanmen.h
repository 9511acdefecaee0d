// The intelligence office's return-campaign panel: the campaign's number and description and the
// launch button, which the office makes usable from rank 4 once the wait has run out.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AiattackNanmen : public eng::MonoBehaviour {
  ENG_COMPONENT(AiattackNanmen)
 public:
  eng::Ref<eng::Text> chongfanText;
  eng::Ref<eng::Text> chongfantimeText;
  eng::Ref<eng::Text> chongfanDecText;
  eng::Ref<eng::Button> chongfanNanmenerBtn;
  float chongfanTimer = 0;  // the wait, copied from the mission service when the office opens

  void Start() override;
  void Update() override;
  // Records the campaign: its camp, the wait again, and the hand-over value 3.
  void OnclickChongfanBtn();
  // Gathers the campaign's allies under an object kept across scene loads.
  void ShipInNanmener();

 private:
  bool bound_ = false;
};
