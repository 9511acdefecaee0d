// The intelligence office's return-campaign panel: the campaign's number, the wait and the
// description, and the launch button, usable from rank 4 once the wait has run out. The number and
// the wait follow the mission service while the panel is shown.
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
  float chongfanTimer = 0;  // the wait, as the mission service has it

  void Start() override;
  void Update() override;
  // Takes the wait from the mission service, writes the number and the wait, and makes the launch
  // usable or not: the office calls it as it opens, the panel every frame.
  void Refresh();
  // Records the campaign: the docked station's camp, the wait again, the count, and the hand-over
  // value 3.
  void OnclickChongfanBtn();
  // Gathers the campaign's allies under an object kept across scene loads.
  void ShipInNanmener();

 private:
  bool bound_ = false;
};
