/*
 * Moves the one shared station to whichever arrival point the player's ship is near. Every live
 * point hears the same event and judges it by its own distance. The outcome does not depend on
 * which point is called first: if the old point hides the station, the new one shows it again, and
 * if the new one has already moved it, the old one no longer finds it at its own place.
 */
#include "world/SolarSolt.h"

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "world/SolarManager.h"

ENG_REGISTER(SolarSolt, eng::MonoBehaviour) {
  t.field("solarHell", &SolarSolt::solarHell).field("stations", &SolarSolt::stations);
}

void SolarSolt::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_ship_SolarIner,
                           OneCallBack::Bind(eng::Ref<SolarSolt>(this), &SolarSolt::ShipInerSolar));
}

void SolarSolt::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_ship_SolarIner,
                              OneCallBack::Bind(eng::Ref<SolarSolt>(this), &SolarSolt::ShipInerSolar));
}

namespace {
// Accepts a captain sent either as a Ref or as a plain pointer. The pointer form of any_cast gives
// null on a type mismatch instead of throwing, so any other payload ends as null.
CaptainDateX* PayloadCaptain(const std::any& payload) {
  if (const auto* r = std::any_cast<eng::Ref<CaptainDateX>>(&payload)) return r->get();
  if (const auto* p = std::any_cast<CaptainDateX*>(&payload)) return *p;
  return nullptr;
}
}  // namespace

void SolarSolt::ShipInerSolar(const std::any& payload) {
  CaptainDateX* captain = PayloadCaptain(payload);
  if (!captain) return;
  ShipDateX* ship = captain->captainDateX_shipDatx.get();
  if (!ship) return;
  // A ship without a ShipMove has no state to exclude it and goes on to the distance check.
  if (auto* move = ship->GetComponent<ShipMove>()) {
    if (move->isWar || move->isInStation || move->isLeaveStation) return;
  }
  const eng::Vector3 here = transform()->position();
  const float d = eng::Vector3::Distance(ship->transform()->position(), here);
  SolarManager* solar = Singleton::solarManager.get();
  eng::GameObject* station =
      solar && solar->solarSatationDateX ? solar->solarSatationDateX->gameObject() : nullptr;
  // Between 200 and 500 units nothing changes, which keeps the station from blinking at the edge.
  // The station id and the countdown are set even when the scene has no station.
  if (d <= kShowDistance) {
    if (ShipManager* sm = Singleton::shipManager.get()) sm->laststationID = solarHell.solarMID;
    if (TimeManager* tm = Singleton::timeManager.get()) tm->gameTypeWarTimer = TimeManager::kParked;
    if (station) {
      station->SetActive(true);
      // A point at (1000, 0, 0) puts the station at (1120, -20, 0).
      station->transform()->set_position(here + kStationOffset);
      if (!stations) stations = station;
    }
  } else if (d >= kHideDistance && stations && station) {
    // Only the point the station stands at may hide it.
    if (eng::Vector3::Distance(station->transform()->position(), here + kStationOffset) < 0.01f)
      station->SetActive(false);
  }
}
