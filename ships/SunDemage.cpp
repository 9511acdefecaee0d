#include "ships/SunDemage.h"

#include "core/ShipDateX.h"
#include "engine/physics/Collider.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(SunDemage, eng::MonoBehaviour) { t.field("sunDemageNum", &SunDemage::sunDemageNum); }

void SunDemage::OnTriggerStay(eng::Collider* other) {
  eng::GameObject* object = other ? other->gameObject() : nullptr;
  ShipDateX* ship = object ? object->GetComponent<ShipDateX>() : nullptr;
  if (!ship) return;
  // A ship that a report does not take away is never being handled: it burns on.
  const bool dies = ship_links::DiesWhenReported(object);
  if (dies && ship->isShipdie) return;
  if (sunDemageNum >= ship->ShipDateX_NowHP) {
    ship->isShipdie = dies;
    ship_links::ReportShipDie(nullptr, object);
  } else {
    ship->ShipDateX_NowHP -= sunDemageNum;
  }
}
