/*
 * Runs the boss fight as a small state machine driven by distance checks. CheckPtoTdistan is the
 * entry: it starts the fight, passes later checks to KeepFighting, and ends the fight once the
 * flagship is out of range. isbossFire means the boss counts as fighting, fleetOut_ that the fight
 * ended early with the flagship still near, and fleetLost_ that the fleet must not be engaged
 * again. CheckContent stands apart from this and only reads a boss's fields.
 */
#include "ships/BossColtr.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "ships/AIShipCtrl.h"
#include "ships/EncounterLinks.h"
#include "ships/ShipEquip.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"
#include "ships/WarInfoFeed.h"

ENG_REGISTER(BossColtr, eng::MonoBehaviour) {
  t.field("bossShipdate", &BossColtr::bossShipdate)
      .field("boosEquip", &BossColtr::boosEquip)
      .field("bosslist", &BossColtr::bosslist)
      .field("isbossFire", &BossColtr::isbossFire);
}

using namespace encounter_links;

namespace {
// Both handlers are built anew for adding and for removing, from the same object and method, so
// that the removal names what was registered.
OneCallBack CheckHandler(BossColtr* boss) {
  return OneCallBack::Bind(eng::Ref<BossColtr>(boss), &BossColtr::CheckPtoTdistan);
}
OneCallBack LostHandler(BossColtr* boss) { return OneCallBack::Bind(eng::Ref<BossColtr>(boss), &BossColtr::FleetLost); }
}  // namespace

void BossColtr::Start() {
  bosslist.push_back(bossShipdate);
  transform()->set_rotation(eng::Quaternion::Euler(-90, 0, 0));
}

void BossColtr::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_Boss_StartFire, CheckHandler(this));
  EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

void BossColtr::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_Boss_StartFire, CheckHandler(this));
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

// The pointer form of any_cast yields null for a payload of another type instead of throwing, so
// such a payload is ignored. A loss outside a fight leaves no mark.
void BossColtr::FleetLost(const std::any& obs) {
  const auto* text = std::any_cast<std::string>(&obs);
  if (text && *text == "playerDie" && isbossFire) fleetLost_ = true;
}

void BossColtr::CheckPtoTdistan(const std::any&) {
  eng::GameObject* flagship = Flagship();
  if (!flagship) return;
  if (!bossShipdate) {
    // The check repeats, so reported_ keeps the log to one entry for each boss object.
    if (!reported_) eng::Log::Error("boss " + PathOf(gameObject()) + " has no ship record (bossShipdate); it never fights");
    reported_ = true;
    return;
  }
  // The distance runs to this object's own position, not to that of the ship record, and exactly
  // 800 units still counts as near.
  const float d = eng::Vector3::Distance(flagship->transform()->position(), transform()->position());
  AudioManager* audio = ship_links::Live(Singleton::audioManager);
  if (d <= kFightDistance) {
    if (isbossFire) {
      KeepFighting();
      return;
    }
    // From here on, near checks go to KeepFighting, so the refill, the new drones and the music
    // happen once for each fight.
    isbossFire = true;
    CreateEnemyFirePlayer();
    if (audio) audio->PlayClawMusic("Boss-LOOP", audio->musicplay, false);
  } else if (isbossFire) {
    isbossFire = false;
    // A fight that neither side could go on with has ended already: what the fleet has fought
    // since (a pursuit) is not the boss's to end.
    if (!fleetOut_) DestroyEnemyFirePlayer();
    // Only leaving the range clears both marks along with isbossFire, which lets the next approach
    // start a full new fight.
    fleetOut_ = fleetLost_ = false;
    if (audio) StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
  }
}

void BossColtr::KeepFighting() {
  ShipManager* ships = ship_links::Live(Singleton::shipManager);
  if (fleetOut_ || !ships) return;
  // The watch is fed on every check, with false while a pursuit runs, so only an unbroken spent
  // state can end the fight.
  if (spent_.Over(!PursuitUnderWay() && ships->FightSpent(bosslist))) {
    // isbossFire stays true here. Later near checks therefore return at the top of this method
    // instead of refilling the boss on the spot.
    fleetOut_ = true;
    WarInfoFeed::FloatingMessage("<color=#FFF300>双方均已无力开火，舰队脱离战斗</color>");
    DestroyEnemyFirePlayer();
    return;
  }
  Retarget(bosslist, FleetWithin(transform()->position(), kFightDistance));
  // A pursuit that ended meanwhile took the fleet out of battle: it takes the boss on again.
  if (!fleetLost_ && !PursuitUnderWay() && Engage(bosslist)) BattleScreens(bosslist);
}

void BossColtr::CreateEnemyFirePlayer() {
  ShipDateX* boss = bossShipdate.get();
  if (!boss) return;
  boss->ShipDateX_NowHP = boss->ShipDateX_MaxHP;
  boss->ShipDateX_NowEnergy = boss->ShipDateX_MaxEnergy;
  boss->ShipDateX_shieldNowNum = boss->ShipDateX_shieldMaxNum;
  fleetOut_ = false;
  fleetLost_ = false;
  spent_ = {};
  FillBays(*boss);
  // Its foe is a fleet ship near it, one it can fight from its post: drawn among the whole fleet it
  // could be an escort left at the station while the flagship jumped here, and the boss would
  // cross the system to it.
  Retarget(bosslist, FleetWithin(transform()->position(), kFightDistance));
  Engage(bosslist);
  HostileMarker(boss);
  BattleScreens(bosslist);
}

// Takes the fleet out of battle and clears both autopilot targets, which leaves the boss idle. It
// does not touch isbossFire: CheckPtoTdistan clears that itself, while KeepFighting needs it to
// stay set.
void BossColtr::DestroyEnemyFirePlayer() {
  EndFight();
  if (AIShipCtrl* ai = bossShipdate ? bossShipdate->GetComponent<AIShipCtrl>() : nullptr) {
    ai->aiAtacktarget = nullptr;
    ai->aiMovetarget = nullptr;
  }
}

// Gathers all faults instead of stopping at the first. The tag and captain tests need a ship
// record and are skipped without one; boosEquip is tested either way.
std::vector<std::string> BossColtr::CheckContent(const std::string& file, const BossColtr& boss) {
  std::vector<std::string> errors;
  const eng::GameObject* ob = boss.gameObject();
  const ShipDateX* ship = boss.bossShipdate.get();
  if (!ship) {
    errors.push_back(Fault(file, ob, "BossColtr", "bossShipdate", "names no ship record"));
  } else {
    if (!ship->gameObject()->CompareTag("Boss"))
      errors.push_back(Fault(file, ob, "BossColtr", "bossShipdate",
                             "the ship \"" + PathOf(ship->gameObject()) +
                                 "\" is not tagged \"Boss\", so it can never be destroyed"));
    if (!ship->ShipDateX_captainer)
      errors.push_back(Fault(file, ship->gameObject(), "ShipDateX", "ShipDateX_captainer", "the boss has no captain"));
  }
  if (!boss.boosEquip) errors.push_back(Fault(file, ob, "BossColtr", "boosEquip", "names no ShipEquip"));
  return errors;
}
