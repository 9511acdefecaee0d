/*
 * Runs a station's mission board. Start keeps an inactive pattern of each mission that has a
 * target ship and drops the others from the board. MakeMissions later builds fresh missions from
 * those patterns, so it yields nothing before Start has run. The add-mission broadcast is passed
 * on to MissionManager with this station's captain.
 */
#include "station/StationMission.h"

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/MissionDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "station/MissionManager.h"

ENG_REGISTER(StationMission, eng::MonoBehaviour) {
  t.field("StationMissiondatList", &StationMission::StationMissiondatList);
  t.method("RefeshMissionEvent", &StationMission::RefeshMissionEvent);
}

namespace {

OneCallBack Handler(StationMission* board) {
  return OneCallBack::Bind(eng::Ref<StationMission>(board), &StationMission::RefeshMissionEvent);
}

// A target that no longer flies: destroyed, or shown dead.
bool TargetGone(const MissionDateX* mission) {
  eng::GameObject* target = mission->missionTargetOb.get();
  if (!target || target->isDestroyed()) return true;
  const ShipDateX* ship = target->GetComponent<ShipDateX>();
  // A target without a ship record counts as gone too.
  return !ship || ship->isShipdie;
}

}  // namespace

void StationMission::OnEnable() { EventCenter::AddListener(OneEventType::Event_Station_addMission, Handler(this)); }

void StationMission::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_Station_addMission, Handler(this));
}

void StationMission::Start() {
  // A second pass would copy the missions again and double the patterns.
  if (patternsTaken_) return;
  patternsTaken_ = true;
  for (const auto& entry : StationMissiondatList) {
    MissionDateX* mission = entry.get();
    if (!mission) continue;
    if (!mission->missionTargetOb || !mission->missionTargetOb->GetComponent<ShipDateX>()) {
      eng::Log::Error("station \"" + gameObject()->name + "\": mission \"" + mission->gameObject()->name +
                      "\" has no target ship (missionTargetOb): it is not offered");
      continue;
    }
    eng::GameObject* pattern = eng::Instantiate(mission->gameObject(), transform());
    pattern->name = mission->gameObject()->name;
    // The pattern stays inactive; it serves only as a source for copies.
    pattern->SetActive(false);
    patterns_.push_back(pattern);
  }
  // The board offers only missions whose target is a ship.
  std::erase_if(StationMissiondatList, [](const eng::Ref<MissionDateX>& m) {
    // The same test as in the loop above, applied afterwards because erasing during that loop
    // would invalidate its iteration.
    return !m || !m->missionTargetOb || !m->missionTargetOb->GetComponent<ShipDateX>();
  });
}

void StationMission::RefeshMissionEvent(const std::any& obs) {
  // The pointer form gives null instead of throwing when the payload is not a float; the time
  // passed on is then 0.
  const float* timer = std::any_cast<float>(&obs);
  PlayerManager* pm = Singleton::playerManager.get();
  // Read before the refresh, so the decision about the line below rests on the state at the
  // broadcast.
  const bool held = pm && pm->playerGetMission;
  if (MissionManager* missions = Singleton::missionManager.get())
    missions->RefeshMission(GetComponent<CaptainDateX>(), 3, timer ? *timer : 0);
  PreFabManeger* prefab = Singleton::preFabManeger.get();
  if (held && prefab && prefab->bezierLine) {
    eng::Destroy(prefab->bezierLine.get());
    prefab->bezierLine = nullptr;
  }
}

void StationMission::MakeMissions() {
  for (const auto& pattern : patterns_) {
    eng::GameObject* p = pattern.get();
    MissionDateX* record = p ? p->GetComponent<MissionDateX>() : nullptr;
    // A pattern whose target is gone is skipped but stays in the list.
    if (!record || TargetGone(record)) continue;
    eng::GameObject* made = eng::Instantiate(p, transform());
    made->name = p->name;
    // The copy comes from an inactive pattern and must be switched on.
    made->SetActive(true);
    // Missions are appended to those already listed: two calls with three live patterns add six.
    StationMissiondatList.push_back(made->GetComponent<MissionDateX>());
  }
}
