/*
 * Registers the office's panel references by name; opening and filling the panels is not done
 * here.
 */
#include "station/ArmyInfoUI.h"

ENG_REGISTER(ArmyInfoUI, eng::MonoBehaviour) {
  t.field("junxianInterface", &ArmyInfoUI::junxianInterface)
      .field("campInfoInterface", &ArmyInfoUI::campInfoInterface)
      .field("shangjinInfoInterface", &ArmyInfoUI::shangjinInfoInterface)
      .field("playerMisInfoInterface", &ArmyInfoUI::playerMisInfoInterface)
      .field("chongfanNanmenInterface", &ArmyInfoUI::chongfanNanmenInterface);
}
