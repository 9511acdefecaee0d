// The flight HUD's object markers: building the list, the battle display, one marker per new hostile.
#include "interface/AllobinfoUI.h"
#include "interface/PlayerUI.h"

void PlayerUI::OnclickLookShipDistance(bool) {}
void PlayerUI::SetCreateSlotobinfo() {}
void PlayerUI::AllobAttackShowInfo() {}
void PlayerUI::CreateOneallobinfo(eng::Ref<ShipDateX>) {}
void PlayerUI::SetOneallobinfoColor(eng::Ref<ShipDateX>) {}
void PlayerUI::DestroyOneobinfo(eng::Ref<ShipDateX>) {}

AllobinfoUI* PlayerUI::FindMarker(const eng::Transform* followed) const {
  if (!followed) return nullptr;
  for (const auto& r : allobinfoUIList)
    if (AllobinfoUI* m = r.get(); m && m->objTrans.get() == followed) return m;
  return nullptr;
}
