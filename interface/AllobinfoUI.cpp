#include "interface/AllobinfoUI.h"

ENG_REGISTER(AllobinfoUI, eng::MonoBehaviour) {
  t.field("objTrans", &AllobinfoUI::objTrans)
      .field("allobinfoUIBtn", &AllobinfoUI::allobinfoUIBtn)
      .field("buttonImag", &AllobinfoUI::buttonImag)
      .field("toPlayerShipDistanceTxt", &AllobinfoUI::toPlayerShipDistanceTxt)
      .field("rect", &AllobinfoUI::rect)
      .field("Hpslider", &AllobinfoUI::Hpslider)
      .field("enegyslider", &AllobinfoUI::enegyslider)
      .field("shipHptext", &AllobinfoUI::shipHptext)
      .field("misTipsimg", &AllobinfoUI::misTipsimg)
      .field("canvas", &AllobinfoUI::canvas)
      .field("iswarAllobinfoUI", &AllobinfoUI::iswarAllobinfoUI)
      .field("playerAttackimgob", &AllobinfoUI::playerAttackimgob);
}
