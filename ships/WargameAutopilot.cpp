/*
 * Steers the flagship in two steps of each frame: Update sends a waiting fleet back out, and
 * LateUpdate watches whether the foe is losing strength and overrides the autopilot when it is
 * not. The two share no state; the stall count, the foe and its last strength belong to LateUpdate
 * alone.
 */
#include "ships/WargameAutopilot.h"

#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "ships/AIShipCtrl.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"

ENG_REGISTER(WargameAutopilot, eng::MonoBehaviour) {
  t.field("patrolPoint", &WargameAutopilot::patrolPoint);
  // Its command comes late in the frame, where the player's would.
  t.order(100);
}

namespace {
}  // namespace

void WargameAutopilot::Start() {
  if (!eng::Application::headless()) {
    set_enabled(false);
    return;
  }
  if (eng::GameObject* flagship = PlayerManager::Flagship())
    if (auto* hands = flagship->GetComponent<PlayerShipContrl>()) hands->set_enabled(false);
}

void WargameAutopilot::Update() {
  eng::GameObject* flagship = PlayerManager::Flagship();
  TimeManager* clock = Singleton::timeManager.get();
  ShipManager* ships = Singleton::shipManager.get();
  if (!flagship || !flagship->activeInHierarchy() || !clock || !ships || !patrolPoint) return;
  // Goes on only while the pursuit timer stands at kParked or above and no attacker is listed.
  if (clock->gameTypeWarTimer < TimeManager::kParked || !ships->attackTOplayerlist.empty()) return;
  const auto* move = flagship->GetComponent<ShipMove>();
  if (!move || move->isWar || move->isInStation || move->isLeaveStation || move->isToTunnel) return;
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, patrolPoint);
}

void WargameAutopilot::LateUpdate() {
  eng::GameObject* flagship = PlayerManager::Flagship();
  auto* move = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  auto* ai = flagship ? flagship->GetComponent<AIShipCtrl>() : nullptr;
  eng::Transform* foe = ai ? ai->aiAtacktarget.get() : nullptr;
  auto* foeData = foe ? foe->GetComponent<ShipDateX>() : nullptr;
  // Outside a fight the count starts over, so each new fight gets the full wait before the first
  // override.
  if (!move || !move->isWar || !foeData || !flagship->activeInHierarchy()) {
    stalled_ = 0;
    foe_ = nullptr;
    return;
  }
  const float strength = foeData->ShipDateX_NowHP + foeData->ShipDateX_shieldNowNum;
  // A frame counts as a hit only if hull plus shield fell by more than 0.5: from 500, 499.4 resets
  // the count while 499.6, or a recharging shield, lets it run. A change of foe also resets it.
  if (foe_.get() != foe || strength < foeStrength_ - 0.5f) {
    stalled_ = 0;
  } else {
    stalled_ += eng::Time::deltaTime;
  }
  foe_ = foe;
  foeStrength_ = strength;
  if (stalled_ < kStalledSeconds) return;
  // Farther out the autopilot closes in by itself; backing off there would leave a foe missed on
  // a fast pass behind for good.
  const eng::Vector3 here = flagship->transform()->position();
  if (eng::Vector3::Distance(here, foe->position()) > ai->stopDistance) return;
  // A foe 5 above gives a climb of 1, one 5 below gives -1, and within 2 either way only the
  // backward -1 is sent.
  const float dy = foe->position().y - here.y;
  move->PlayerMove(eng::Vector3(0, dy > 2 ? 1.0f : dy < -2 ? -1.0f : 0.0f, -1));
}
