/*
 * Keeps a station's price level, funds and stock moving in answer to broadcasts. OnEnable
 * subscribes the four handlers and OnDestroy removes them. Goods and weapons are restocked in the
 * captain record that Start takes from the parent, so those two handlers do nothing until Start
 * has found it. Drone stock lies in this component, and the price handler looks the parent up
 * itself.
 */
#include "station/StationDateX.h"

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/ShipDateX.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(StationDateX, eng::MonoBehaviour) {
  t.field("stationCap_fighterID_List", &StationDateX::stationCap_fighterID_List)
      .field("stationCap_fighterNum_List", &StationDateX::stationCap_fighterNum_List)
      .field("stationName", &StationDateX::stationName)
      .field("buildShipData", &StationDateX::buildShipData)
      .field("buildshipTimer", &StationDateX::buildshipTimer)
      .field("productLevel", &StationDateX::productLevel)
      .field("wujiaPriceLevel", &StationDateX::wujiaPriceLevel)
      .field("wujiaBuyPriceLevel", &StationDateX::wujiaBuyPriceLevel)
      .field("wujiaSellPriceLevel", &StationDateX::wujiaSellPriceLevel)
      .field("wujiaPriceShuishou", &StationDateX::wujiaPriceShuishou)
      .field("stationcaptainM", &StationDateX::stationcaptainM)
      .field("stationFlashstationOB", &StationDateX::stationFlashstationOB);
}

namespace {
using Handler = void (StationDateX::*)(const std::any&);
// One table drives both subscribing and unsubscribing, so an event added here is covered on both
// sides.
constexpr std::pair<OneEventType, Handler> kBroadcasts[] = {
    {OneEventType::Event_Station_wujiaPrice, &StationDateX::WujiaPrice},
    {OneEventType::Event_Station_itemAddNum, &StationDateX::StationAddItem},
    {OneEventType::Event_Station_weaponAddNum, &StationDateX::StationWeaponItem},
    {OneEventType::Event_Station_fighterAddNum, &StationDateX::StationfighterItem},
};
}  // namespace

void StationDateX::Start() {
  eng::Transform* parent = transform()->parent();
  stationcaptainM = parent ? parent->GetComponent<CaptainDateX>() : nullptr;
}

void StationDateX::OnEnable() {
  for (const auto& [event, handler] : kBroadcasts)
    EventCenter::AddListener(event, OneCallBack::Bind(eng::Ref<StationDateX>(this), handler));
}

void StationDateX::OnDestroy() {
  for (const auto& [event, handler] : kBroadcasts)
    EventCenter::RemoveListener(event, OneCallBack::Bind(eng::Ref<StationDateX>(this), handler));
}

void StationDateX::Update() {
  if (buildShipData) buildshipTimer -= eng::Time::deltaTime;
}

void StationDateX::WujiaPrice(const std::any&) {
  const int a = eng::Random::Range(5, 15);
  const float u = eng::Random::Range(0.001f, 0.999f);
  // The integer division turns a, 5 to 14, into 0 or 1 with equal chance. With u added, the level
  // runs from 0.001 to 1.999: a = 12 and u = 0.25 give 1.25, a = 7 gives 0.25. It never reaches 0.
  wujiaPriceLevel = (float)(a / 10) + u;
  eng::Transform* parent = transform()->parent();
  // The ceiling is tested before the grant, so funds just below it can end above it.
  if (CaptainDateX* funds = parent ? parent->GetComponent<CaptainDateX>() : nullptr)
    if (funds->captainDateX_money <= kFundsCeiling) funds->captainDateX_money += (float)eng::Random::Range(10000, 20000);
}

// Only the id decides whether a slot is restocked. A slot that ShopManager emptied has id 0 and
// gets nothing more, while one with an id and a count of 0 fills up again. At productLevel 3 a
// draw of 10 to 29 adds 30 to 87.
void StationDateX::StationAddItem(const std::any&) {
  CaptainDateX* c = stationcaptainM.get();
  if (!c) return;
  for (size_t i = 0; i < c->captainDateX_StoreId.size() && i < c->captainDateX_StoreItemNum.size(); ++i)
    if (c->captainDateX_StoreId[i] != 0) c->captainDateX_StoreItemNum[i] += eng::Random::Range(10, 30) * productLevel;
}

void StationDateX::StationWeaponItem(const std::any&) {
  CaptainDateX* c = stationcaptainM.get();
  if (!c) return;
  // A weapon slot counts as stocked while it holds a record, even at a count of 0.
  for (size_t i = 0; i < c->captainDateX_weaponOB.size() && i < c->captainDateX_StoreweaponNum.size(); ++i)
    if (c->captainDateX_weaponOB[i]) c->captainDateX_StoreweaponNum[i] += eng::Random::Range(1, 5) * productLevel;
}

void StationDateX::StationfighterItem(const std::any&) {
  // Stopping at the shorter list keeps ids and counts paired.
  for (size_t i = 0; i < stationCap_fighterID_List.size() && i < stationCap_fighterNum_List.size(); ++i)
    if (stationCap_fighterID_List[i] != 0) stationCap_fighterNum_List[i] += eng::Random::Range(1, 5) * productLevel;
}
