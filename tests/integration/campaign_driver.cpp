/*
 * Plays the campaign by itself for a budget of game time, through the game's own buttons, toggles
 * and keys, and reports what it did and which states hung. Run alternates docked turns and flight
 * turns; both move the game on through Frame, which steps the engine, advances the clock and lets
 * the watchers look at the scene. A watcher or an unanswered screen calls Stop, which records the
 * case and raises recover_; waits and turns then unwind, and Run loads the last save or begins a
 * new campaign. The choices come from one seeded generator. Play wraps a run and clears the
 * engine's shared state afterwards, and Summary turns the report into text lines.
 */
#include "integration/campaign_driver.h"

#include "support/GameSceneReset.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "core/CaptainDateX.h"
#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/MissionDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/MainUI.h"
#include "interface/MianButton.h"
#include "interface/MuenUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaBeam.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "ships/WarInfoFeed.h"
#include "station/StationDateX.h"
#include "station/arms/EquipSlotUI.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoRows.h"
#include "station/office/ArmyInfoUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/BussinessTipsUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

namespace campaign {
namespace {

// The fixed step of game time. The driver's clock counts these steps, so limits and budgets are in
// game seconds and do not depend on how fast the machine runs.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kScene = "Solar01";
// WatchMove turns a flight into a docking approach once the flagship is nearer its goal than this.
constexpr float kDockingRange = 300;  // the station's docking scan
// The star map's answer to a system above the captain's rank.
constexpr const char* kRankRefusal = "军衔等级不够无法进入";
// The HUD's word when it takes a return to the station.
constexpr const char* kReturning = "正在返回空间站";

std::string V3(const eng::Vector3& v) { return eng::Format("(%.0f, %.0f, %.0f)", v.x, v.y, v.z); }

std::string NameOf(const eng::Component* c) { return c ? c->gameObject()->name : std::string("none"); }
std::string NameOf(const eng::Transform* t) { return t ? t->gameObject()->name : std::string("none"); }

// These accessors walk from the singletons down and return null as soon as a link is missing, so
// they can be called while a scene is loading. They look the object up again at each call: a
// pointer kept over a scene change would belong to the scene that is gone.
CaptainDateX* Captain() { return PlayerManager::PlayerCaptain(); }
ShipDateX* FlagshipRecord() {
  CaptainDateX* c = Captain();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}
ShipMove* FlagMove() {
  ShipDateX* s = FlagshipRecord();
  return s ? s->GetComponent<ShipMove>() : nullptr;
}
AIShipCtrl* FlagAi() {
  ShipDateX* s = FlagshipRecord();
  return s ? s->GetComponent<AIShipCtrl>() : nullptr;
}
GameUI* Game() {
  UIManager* ui = Singleton::uIManager.get();
  return ui ? ui->gameUI.get() : nullptr;
}
ShipStationUI* Screens() {
  GameUI* g = Game();
  return g ? g->shipStationUI.get() : nullptr;
}
PlayerUI* Hud() {
  GameUI* g = Game();
  return g ? g->playerUI.get() : nullptr;
}
StationbannerUI* Banner() {
  ShipStationUI* s = Screens();
  return s ? s->stationBannerUI.get() : nullptr;
}
MuenUI* Menu() { return eng::World::FindObjectOfType<MuenUI>(); }
// A panel still on its way in counts as shown, so a caller need not wait for the whole animation.
// A null reference counts as not shown.
bool Shown(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }

// The pursuit list as plain pointers, with the entries whose reference gives null left out. The
// pointers are meant for the current frame; the watchers ask for the list again each time.
std::vector<ShipDateX*> Attackers() {
  std::vector<ShipDateX*> out;
  if (ShipManager* sm = Singleton::shipManager.get())
    for (const auto& a : sm->attackTOplayerlist)
      if (ShipDateX* s = a.get()) out.push_back(s);
  return out;
}

// The pursuit's attackers and the hostile stations' raiders.
std::vector<ShipDateX*> Foes() {
  // Pursuers come first, which puts them at the head of the few that FightLine prints. Raiders are
  // added when they are active, have hull left and are not in the list already, so a ship found in
  // both lists counts once.
  std::vector<ShipDateX*> out = Attackers();
  if (ShipManager* sm = Singleton::shipManager.get())
    for (const auto& a : sm->_Basic_jieluezheShipDateXArray)
      if (ShipDateX* s = a.get(); s && s->gameObject()->activeInHierarchy() && s->ShipDateX_NowHP > 0 &&
                                  std::find(out.begin(), out.end(), s) == out.end())
        out.push_back(s);
  return out;
}

// The game time of a weapon's last shot, whichever kind it is.
float LastFire(const eng::GameObject* w) {
  // No weapon, or an object without one of these components, gives 0. A burning marker beam gives
  // 1e9: the value changes when the beam comes on, which WatchWeapons takes for a shot, and it
  // lies above FightLine's ten-second mark for as long as the beam stays on.
  if (!w) return 0;
  float t = 0;
  if (auto* f = w->GetComponent<FirePlasmaGun>()) t = std::max(t, f->lastFireTime);
  if (auto* f = w->GetComponent<FireVulcan>()) t = std::max(t, f->lastFireTime);
  if (auto* f = w->GetComponent<FireMissle>()) t = std::max(t, f->lastFireTime);
  if (auto* f = w->GetComponent<FireLightningGun>()) t = std::max(t, f->lastFireTime);
  if (auto* f = w->GetComponent<FireFangkongVulcan>()) t = std::max(t, f->lastFireTime);
  // A marker beam keeps no time: it switches on once and stays on.
  if (auto* f = w->GetComponent<FirePlasmaBeam>(); f && f->isFire) t = std::max(t, 1e9f);
  return t;
}

// How far a shot gets: its lifetime times its speed, so a lifetime of 2 and a speed of 300 give
// 600. Without a turret component the range is 0, and no distance is below that, so WatchWeapons
// counts no time for such a weapon.
float Range(const eng::GameObject* w) {
  const NormalTurretCtrl* r = w ? w->GetComponent<NormalTurretCtrl>() : nullptr;
  return r ? r->lifeTime * r->flySpeed : 0;
}

std::string Flags(const ShipMove* m) {
  if (!m) return "no flight model";
  return eng::Format("war %d docked %d leaving %d tunnel %d", m->isWar, m->isInStation, m->isLeaveStation,
                     m->isToTunnel);
}

// The flagship's flight and autopilot in one phrase.
std::string FlagshipState() {
  ShipDateX* s = FlagshipRecord();
  if (!s) return "no flagship";
  const ShipMove* m = s->GetComponent<ShipMove>();
  const AIShipCtrl* ai = s->GetComponent<AIShipCtrl>();
  // The strings made by V3 and Flags live until the end of the whole statement, so their c_str
  // pointers are still good while Format reads them. Moving one into a pointer variable first
  // would leave it dangling.
  std::string out = eng::Format("flagship %s at %s hull %.0f/%.0f shield %.0f, %s", s->ShipDateX_name.c_str(),
                                V3(s->transform()->position()).c_str(), s->ShipDateX_NowHP, s->ShipDateX_MaxHP,
                                s->ShipDateX_shieldNowNum, Flags(m).c_str());
  if (m) out += eng::Format(", speed %.2f/step", m->shipMove_nowForwardSpeed);
  if (ai) {
    out += eng::Format(", autopilot %s command (%.2f, %.2f, %.2f) stop distance %.0f",
                       ai->isActiveAndEnabled() ? "on" : "off", ai->movement.x, ai->movement.y, ai->movement.z,
                       ai->stopDistance);
    if (const eng::Transform* t = ai->aiAtacktarget.get()) {
      // Measured from the flagship to the target, so a negative y means that the target is lower:
      // the flagship at height 0 and the target at -12 print as "12.0 below".
      const eng::Vector3 d = t->position() - s->transform()->position();
      out += eng::Format(", attack target %s %.0f away %.1f %s", NameOf(t).c_str(), d.magnitude(), std::fabs(d.y),
                         d.y < 0 ? "below" : "above");
    }
    if (const eng::Transform* t = ai->aiMovetarget.get())
      out += eng::Format(", move target %s %.0f away", NameOf(t).c_str(),
                         eng::Vector3::Distance(t->position(), s->transform()->position()));
  }
  return out;
}

// Why a widget would not take a click.
std::string WidgetState(const eng::Selectable* w) {
  if (!w) return "missing";
  std::string s = eng::Format("%s: active %d in hierarchy %d interactable %d", w->gameObject()->name.c_str(),
                              w->gameObject()->activeSelf(), w->gameObject()->activeInHierarchy(), w->interactable);
  // Walks up from the widget itself to the root, because an inactive parent or a canvas group that
  // is not interactable blocks the widget even when its own flags are fine. A panel is listed with
  // its state whether or not it is active; another object is listed when it is inactive.
  for (const eng::Transform* t = w->transform(); t; t = t->parent()) {
    const eng::GameObject* g = t->gameObject();
    if (const auto* p = g->GetComponent<eng::AnimatedPanel>())
      s += eng::Format(", panel %s state %d%s", g->name.c_str(), (int)p->state(), g->activeSelf() ? "" : " (inactive)");
    else if (!g->activeSelf()) s += ", " + g->name + " inactive";
    if (const auto* c = g->GetComponent<eng::CanvasGroup>(); c && !c->interactable)
      s += ", group of " + g->name + " not interactable";
  }
  return s;
}

// Where the station stands and how near the flagship is.
std::string StationState() {
  SolarManager* solar = Singleton::solarManager.get();
  const CaptainDateX* station = solar ? solar->solarSatationDateX.get() : nullptr;
  const ShipDateX* f = FlagshipRecord();
  const ShipManager* sm = Singleton::shipManager.get();
  // Also the answer when there is a station but no flagship to measure from.
  if (!station || !f) return "no station";
  const eng::GameObject* g = station->gameObject();
  std::string orbit;
  if (const StationContrl* c = g->GetComponent<StationContrl>()) {
    bool leaving = false;
    // A ship in the leaving list is marked in the text, since it can stand near the station
    // without being docked there.
    for (const auto& l : c->leavingShips) leaving |= l.get() == f;
    orbit = eng::Format(", orbit scan in %.1f s finds %zu bodies%s", c->timer, c->inStationShips.size(),
                        leaving ? ", the flagship still counted as leaving" : "");
  }
  return eng::Format("station at %s%s%s, %.0f from the flagship (flagship %s), last station %d",
                     V3(g->transform()->position()).c_str(), g->activeInHierarchy() ? "" : " (hidden)", orbit.c_str(),
                     eng::Vector3::Distance(g->transform()->position(), f->transform()->position()),
                     f->gameObject()->activeInHierarchy() ? "shown" : "hidden", sm ? sm->laststationID : -1);
}

std::string SystemName() {
  SolarManager* solar = Singleton::solarManager.get();
  return solar ? solar->nowSolar.solarCNname : std::string("?");
}

// One run over one seed. At most one move and one jump are tracked at a time, in move_ and jump_.
// The clock runs on through recoveries and new campaigns; the states that belong to a scene are
// dropped by ForgetScene.
class Driver {
 public:
  Driver(uint64_t seed, float seconds, const Limits& limits) : rng_(seed), budget_(seconds), limits_(limits) {
    report_.seed = seed;
  }

  Report Run() {
    NewCampaign();
    // The order of the tests matters. A recovery that is due comes before any play, and the scene
    // is checked before the docked test, which would otherwise take a missing scene for open space
    // and start a flight turn.
    while (!Done()) {
      if (recover_) {
        Recover();
        continue;
      }
      if (!InCampaign()) {
        Note("not in the campaign scene; a new campaign");
        NewCampaign();
        continue;
      }
      if (Docked()) DockedTurn();
      else FlightTurn();
    }
    // The budget can run out in the middle of a fight, a move or a jump. Their lengths so far
    // still have to enter the longest values before the report is returned.
    CloseOpenStates();
    // The listener holds a pointer to this driver, so it has to be gone before the driver is.
    WarInfoFeed::Remove(listener_);
    report_.seconds = clock_;
    return report_;
  }

 private:
  // ---------------------------------------------------------------------------------------------
  // clock, frames and the watch over long states

  bool Done() const { return clock_ >= budget_; }

  // The one place where the clock moves. The watchers run after the engine's step and so judge the
  // state that this step left behind.
  void Frame() {
    eng::Application::RunFrame(kFrame);
    clock_ += kFrame;
    Watch();
  }
  // Frames for `seconds`, or fewer when the game ends or something must be recovered from.
  void Frames(float seconds) {
    // About 24 frames for 0.4 s. Because recover_ ends the wait early, the code after a call
    // cannot take it that the full time has passed.
    for (float t = 0; t < seconds && !Done() && !recover_; t += kFrame) Frame();
  }
  // Frames until `done` holds, at most `limit` seconds; whether it held.
  bool FramesUntil(const std::function<bool()>& done, float limit) {
    // The condition is tested before the first frame, so one that already holds costs no game
    // time, and before the budget, so a success on the last frame still counts. The test after the
    // loop catches a condition that came true in the final frame.
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      if (Done() || recover_) return false;
      Frame();
    }
    return done();
  }
  // The press and the release get a frame each: the game runs once with the key down and once
  // after it is up. A call therefore costs two frames of game time, even when the budget is spent.
  void Key(eng::KeyCode key) {
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyDown(key);
    eng::Input::Update(kFrame);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyUp(key);
    eng::Input::Update(kFrame);
    Frame();
  }

  void Note(const std::string& what) { report_.events.push_back(eng::Format("[%8.2f] ", clock_) + what); }

  // Records the case and lets play go on. Silent weapons and batteries are reported this way,
  // since the campaign can continue without them. With `since` at 120 and the clock at 180 the
  // entry has lasted 60 s.
  void ReportStuck(const std::string& kind, float since, const std::string& line) {
    Stuck s;
    s.kind = kind;
    s.at = since;
    s.lasted = clock_ - since;
    s.line = line;
    report_.stuck.push_back(s);
    report_.parked += kind == "parked";
    Note("STUCK " + kind + ": " + line);
  }
  // A state the game cannot leave by itself: reported, then the driver goes back to its last save.
  void Stop(const std::string& kind, float since, const std::string& line) {
    ReportStuck(kind, since, line);
    // The flag is raised and nothing is loaded here, because Stop is often called from a watcher
    // inside Frame, with an action still on the stack that holds pointers into the scene. Run does
    // the loading once that action has returned.
    recover_ = true;
  }
  // A screen that did not answer: `what` says which and what was expected.
  bool Unanswered(const std::string& what) {
    // Out of game time the waits end early: a screen is not judged on frames that never ran.
    if (Done()) return false;
    // The result is false in both cases, so a caller can write `return Unanswered(...)` from any
    // failed step. `since` is the present clock, so such an entry has a length of 0.
    Stop("screen", clock_, what + "; " + FlagshipState());
    return false;
  }

  void Heard(WarInfoFeed::Kind kind, const std::string& text) {
    // Runs while the game is sending the message, so in the middle of a frame. It keeps to
    // bookkeeping and leaves the scene alone.
    if (kind != WarInfoFeed::Kind::Message) return;
    messages_.push_back(text);
    // Keeps the latest 40 messages and drops the oldest.
    if (messages_.size() > 40) messages_.erase(messages_.begin());
    if (text.find("旗舰被击毁") != std::string::npos) {
      // A loss is part of the campaign, so it is counted and not reported as stuck.
      ++report_.losses;
      Note("flagship lost: " + FlagshipState());
      // The fleet goes back to the last station: whatever move or jump was under way ends here.
      EndJump(false);
      // The fleet's way back is timed like a move of its own. It has no goal, so its whole flight
      // time counts against the limit, and broughtBy stays at -1, so the check for an overtaken
      // return does not apply to it.
      StartMove(MoveKind::Return, nullptr, "after the flagship's loss");
    }
  }

  // Either sign is enough: the flagship's war flag or a pursuer in the list. Station raiders are
  // not asked for here; a fight with them shows through the war flag.
  bool Fighting() const {
    const ShipMove* m = FlagMove();
    return (m && m->isWar) || !Attackers().empty();
  }

  std::string FightLine() const {
    std::string s = eng::Format("fight in %s since %.1f s: ", SystemName().c_str(), fightStart_) + FlagshipState();
    const ShipDateX* f = FlagshipRecord();
    const std::vector<ShipDateX*> foes = Foes();
    s += eng::Format("; %zu attackers and raiders", foes.size());
    // Four foes at most, to keep the line readable; the total stands in front of them.
    for (size_t i = 0; i < foes.size() && i < 4; ++i) {
      const ShipDateX* a = foes[i];
      const eng::Vector3 d = f ? a->transform()->position() - f->transform()->position() : eng::Vector3();
      const AIShipCtrl* ai = a->GetComponent<AIShipCtrl>();
      s += eng::Format(
          " [%s hull %.0f shield %.0f, %.0f away %.1f %s%s]", a->ShipDateX_name.c_str(), a->ShipDateX_NowHP,
          a->ShipDateX_shieldNowNum, d.magnitude(), std::fabs(d.y), d.y < 0 ? "below" : "above",
          ai ? eng::Format(", command (%.2f, %.2f, %.2f)", ai->movement.x, ai->movement.y, ai->movement.z).c_str()
             : "");
    }
    if (const TimeManager* clock = Singleton::timeManager.get())
      s += eng::Format("; pursuit countdown %.0f", clock->gameTypeWarTimer);
    // Whether the flagship's own guns can be the reason: how many sleep, how many fired lately.
    if (const ShipEquip* equip = f ? f->GetComponent<ShipEquip>() : nullptr) {
      int mounted = 0, asleep = 0, lately = 0;
      for (const auto& w : equip->ship_weaponList)
        if (const eng::GameObject* g = w.get()) {
          ++mounted;
          asleep += !g->activeInHierarchy();
          // Game time, not the driver's clock: at 130 a shot at 125 counts and one at 118 does
          // not. The sum adds the comparison as 0 or 1.
          lately += LastFire(g) > eng::Time::time - 10;
        }
      s += eng::Format("; flagship weapons %d, asleep %d, fired in the last 10 s %d", mounted, asleep, lately);
    }
    return s;
  }

  void Watch() {
    // Outside the campaign scene there is nothing to watch, and the time spent on the title counts
    // toward no state.
    if (!InCampaign()) return;
    WatchRank();
    // This has to come before the moves, jumps and weapons, which all read fighting_. WatchParked
    // in turn comes before WatchMove, which keeps quiet while parkedSince_ is set. Another order
    // would have them act on the frame before.
    WatchFight();
    WatchParked();
    WatchMove();
    WatchJump();
    WatchWeapons();
    WatchBatteries();
  }

  void WatchFight() {
    const bool now = Fighting();
    // A change of Fighting opens or closes a fight. fightStart_ and the report flag are set at the
    // opening, so a new fight gets its own limit and its own report.
    if (now && !fighting_) {
      fighting_ = true;
      fightStart_ = clock_;
      fightReported_ = false;
      ++report_.fights;
      const std::vector<ShipDateX*> foes = Foes();
      const ShipDateX* f = FlagshipRecord();
      Note(eng::Format("fight %d in %s: %zu foes (%zu pursuing), first %s; flagship at %s", report_.fights,
                       SystemName().c_str(), foes.size(), Attackers().size(),
                       foes.empty() ? "none listed" : foes[0]->ShipDateX_name.c_str(),
                       f ? V3(f->transform()->position()).c_str() : "-"));
    } else if (!now && fighting_) {
      fighting_ = false;
      const float d = clock_ - fightStart_;
      report_.longestFight = std::max(report_.longestFight, d);
      Note(eng::Format("fight over after %.1f s", d));
    }
    if (fighting_ && !fightReported_ && clock_ - fightStart_ > limits_.fight) {
      fightReported_ = true;
      // Taken here as well as at the end of a fight, because the recovery that Stop asks for goes
      // through ForgetScene, which clears fighting_ without passing the branch above.
      report_.longestFight = std::max(report_.longestFight, clock_ - fightStart_);
      Stop("fight", fightStart_, FightLine());
    }
  }

  // The game promotes the captain by its experience (the HUD's check every two seconds).
  void WatchRank() {
    const CaptainDateX* c = Captain();
    // Compares with the rank last seen, so a promotion is counted once, in the frame in which it
    // shows. A jump over two ranks within one frame counts as one.
    if (!c || c->captainDateX_shipLevel == rank_) return;
    if (c->captainDateX_shipLevel > rank_) {
      ++report_.promotions;
      Note(eng::Format("promoted to rank %d (experience %.0f)", c->captainDateX_shipLevel, c->captainDateX_Exp));
    }
    rank_ = c->captainDateX_shipLevel;
    // The report keeps the highest rank reached, while rank_ follows the captain down as well, for
    // example after a return to an older save.
    report_.rank = std::max(report_.rank, rank_);
  }

  // ---- a parked fleet ----
  // Out of every station and every fight, the autopilot given nowhere to go and the pursuit
  // countdown parked: nothing in the game would move the fleet again.
  static bool Parked() {
    const ShipMove* m = FlagMove();
    const AIShipCtrl* ai = FlagAi();
    const TimeManager* clock = Singleton::timeManager.get();
    // A missing flight model, autopilot or clock means that nothing can be said, which counts as
    // not parked.
    if (!m || !ai || !clock || m->isInStation || m->isWar || m->isLeaveStation || m->isToTunnel) return false;
    if (!Attackers().empty() || ai->aiMovetarget || ai->aiAtacktarget) return false;
    // A countdown at this value or above stands still, so no pursuit will come to move the fleet.
    return clock->gameTypeWarTimer >= TimeManager::kParked;
  }
  void WatchParked() {
    if (!Parked()) {
      // A single frame out of the parked state starts the time over, and it allows a new report.
      // The limit therefore applies to one unbroken stretch.
      parkedSince_ = -1;
      parkedReported_ = false;
      return;
    }
    if (parkedSince_ < 0) parkedSince_ = clock_;
    if (clock_ - parkedSince_ > limits_.parked && !parkedReported_) {
      parkedReported_ = true;
      std::string during;
      // Names the move under way, because WatchMove leaves a parked fleet to this report and would
      // not mention it itself.
      if (move_.kind != MoveKind::None)
        during =
            eng::Format(", during the %s %s since %.1f s", MoveName(move_.kind), move_.what.c_str(), move_.started);
      Stop("parked", parkedSince_,
           eng::Format("parked in %s since %.1f s%s, pursuit countdown %.0f, ", SystemName().c_str(), parkedSince_,
                       during.c_str(), Singleton::timeManager->gameTypeWarTimer) +
               StationState() + ": " + FlagshipState());
    }
  }

  // ---- moves ----
  enum class MoveKind { None, Leave, Flight, Docking, Return };
  static const char* MoveName(MoveKind k) {
    switch (k) {
      case MoveKind::Leave:
        return "leave";
      case MoveKind::Flight:
        return "flight";
      case MoveKind::Docking:
        return "docking approach";
      case MoveKind::Return:
        return "return to station";
      default:
        return "none";
    }
  }
  // One leg of a trip. A departure by the star map runs as Leave, then Flight, then Docking, with
  // the same goal handed on and fresh counters for each leg. A Return has no goal, because the
  // game carries the fleet itself.
  struct Move {
    MoveKind kind = MoveKind::None;
    eng::Ref<eng::Transform> goal;  // the arrival point of a flight or a docking approach
    std::string what;
    float started = 0;
    float elapsed = 0;    // free-flight time
    float nearest = 0;    // the nearest the flagship has come to the goal, to the last gain
    float sinceGain = 0;  // free-flight time since it last came 10 units nearer
    float broughtBy = -1;  // a HUD return: when its fade has set the fleet down at the arrival point
    bool reported = false;
  } move_;

  static constexpr float kFade = 2.2f;   // the return's fade (2 s) and a few frames
  static constexpr float kSetDown = 50;  // how near an arrival point a fleet set down there stands

  // The flagship's distance to the nearest arrival point.
  static float FromArrivalPoint() {
    // With no flagship, no system or no arrival point the result stays at 1e30, which any
    // comparison reads as far away.
    const ShipDateX* f = FlagshipRecord();
    const SolarManager* solar = Singleton::solarManager.get();
    float d = 1e30f;
    if (!f || !solar) return d;
    for (const auto& ob : solar->endOblist)
      if (ob) d = std::min(d, eng::Vector3::Distance(ob->transform()->position(), f->transform()->position()));
    return d;
  }

  static constexpr float kGain = 10;  // units nearer the goal that count as progress

  // Gives 0 when there is no goal. The test for progress, `d < nearest - 10`, then compares 0 with
  // -10 and stays false, so a move without a goal is judged by its elapsed time instead.
  float GoalDistance() const {
    const ShipDateX* f = FlagshipRecord();
    const eng::Transform* g = move_.goal.get();
    return f && g ? eng::Vector3::Distance(f->transform()->position(), g->position()) : 0.0f;
  }
  void StartMove(MoveKind kind, eng::Transform* goal, const std::string& what) {
    // The old move is closed before the reset, so that its flight time still enters longestMove.
    EndMove(true);
    move_ = Move{};
    move_.kind = kind;
    move_.goal = goal;
    move_.what = what;
    move_.started = clock_;
    // Must follow the assignment of the goal, which GoalDistance reads. Set earlier it would be 0,
    // and no approach could ever count as a gain.
    move_.nearest = GoalDistance();
    ++report_.moves;
    Note(eng::Format("move %d: %s %s", report_.moves, MoveName(kind), what.c_str()));
  }
  void EndMove(bool arrived) {
    // Makes a second call harmless, so callers need not ask whether a move is open.
    if (move_.kind == MoveKind::None) return;
    report_.longestMove = std::max(report_.longestMove, move_.elapsed);
    // The first figure leaves out fights and the second includes them: a move begun at 100 s and
    // ended at 190 s with 30 s of fighting prints 60.0 and 90.0.
    Note(eng::Format("%s %s after %.1f s of flight (%.1f s with fights)", MoveName(move_.kind),
                     arrived ? "done" : "given up", move_.elapsed, clock_ - move_.started));
    move_.kind = MoveKind::None;
  }
  std::string MoveLine() const {
    std::string s = eng::Format("%s %s since %.1f s, %.1f s of flight", MoveName(move_.kind), move_.what.c_str(),
                                move_.started, move_.elapsed);
    if (move_.goal)
      s += eng::Format(", %.0f from its goal and no nearer than %.0f for %.1f s of it", GoalDistance(), move_.nearest,
                       move_.sinceGain);
    // These two kinds end at a station, so where it stands and whether its scan has found the
    // flagship can explain the wait.
    if (move_.kind == MoveKind::Return || move_.kind == MoveKind::Docking) s += ", " + StationState();
    return s + ": " + FlagshipState();
  }
  void WatchMove() {
    if (move_.kind == MoveKind::None) return;
    const ShipMove* m = FlagMove();
    if (!m) return;
    // The counters stand still during a fight, so a long battle is not taken for a flight that
    // hangs. WatchFight has its own limit for it.
    if (!fighting_) {
      move_.elapsed += kFrame;
      move_.sinceGain += kFrame;
      const float d = GoalDistance();
      // From a nearest value of 500, a distance of 495 changes nothing and 489 makes 489 the new
      // nearest and restarts the wait. As small gains leave `nearest` alone, they add up: a slow
      // approach still counts once it has come more than 10 units closer in all.
      if (d < move_.nearest - kGain) {
        move_.nearest = d;
        move_.sinceGain = 0;
      }
    }
    // The next leg, or the end.
    switch (move_.kind) {
      case MoveKind::Leave:
        if (!m->isLeaveStation && !m->isInStation) {
          // Copies, because StartMove takes the text by reference and resets move_ before it uses
          // it. Passing move_.what directly would hand on an empty text. The flight leg below does
          // the same.
          eng::Ref<eng::Transform> goal = move_.goal;
          const std::string what = move_.what;
          EndMove(true);
          StartMove(MoveKind::Flight, goal.get(), what);
          return;
        }
        break;
      case MoveKind::Flight:
        // A fleet that is docked already ends the trip here. Otherwise the last stretch, from just
        // under 300 units on, becomes a docking approach with a wait of its own.
        if (Docked() || GoalDistance() < kDockingRange) {
          eng::Ref<eng::Transform> goal = move_.goal;
          const std::string what = move_.what;
          EndMove(true);
          if (!Docked()) StartMove(MoveKind::Docking, goal.get(), what);
          return;
        }
        break;
      case MoveKind::Docking:
      case MoveKind::Return:
        if (Docked()) {
          EndMove(true);
          return;
        }
        // A fight that reaches the fleet inside the fade keeps it where it is: the return is over.
        if (move_.broughtBy >= 0 && clock_ >= move_.broughtBy) {
          // Cleared at once, so the place is looked at a single time, after the fade. A fleet more
          // than 50 units from every arrival point was not set down, and the move is given up so
          // that FlightTurn can choose again.
          move_.broughtBy = -1;
          if (FromArrivalPoint() > kSetDown) {
            Note(eng::Format("return overtaken: %s, %.0f from the nearest arrival point",
                             fighting_ ? "a fight" : "no fight", FromArrivalPoint()));
            EndMove(false);
            return;
          }
        }
        break;
      default:
        break;
    }
    // A move with a goal is stuck when it gets no nearer; one without, when it takes too long.
    const float waited = move_.goal ? move_.sinceGain : move_.elapsed;
    // A parked fleet is left out, as WatchParked reports it under its own limit; without this test
    // one standstill could appear twice. `reported` holds the report to one for each move.
    if (!move_.reported && waited > limits_.move && parkedSince_ < 0) {
      move_.reported = true;
      report_.longestMove = std::max(report_.longestMove, move_.elapsed);
      Stop("move", move_.started, MoveLine());
    }
  }

  // ---- jumps ----
  struct Jump {
    // Set from the purchase until the tunnel flag falls or the jump is given up.
    bool on = false;
    eng::Ref<TunnelEngineCtrl> engine;
    std::string what;
    float started = 0;
    float elapsed = 0;
    // Read from the engine when the ship enters the tunnel and 0 before that. It is added to the
    // limit, since a long way may take long without being stuck.
    float cruise = 0;
    bool began = false;  // the ship entered the tunnel
    // The flag has been seen raised. Only after that does a lowered flag mean the end of the jump.
    bool seenFlag = false;
    bool reported = false;
  } jump_;

  void StartJump(TunnelEngineCtrl* engine, const std::string& what) {
    jump_ = Jump{};
    jump_.on = true;
    jump_.engine = engine;
    jump_.what = what;
    jump_.started = clock_;
    ++report_.jumps;
    Note(eng::Format("jump %d: %s", report_.jumps, what.c_str()));
  }
  void EndJump(bool arrived) {
    if (!jump_.on) return;
    // Cleared in both outcomes. The length counts toward longestJump whether the jump ended or was
    // given up.
    jump_.on = false;
    report_.longestJump = std::max(report_.longestJump, jump_.elapsed);
    Note(eng::Format("jump %s after %.1f s (cruise %.1f s)", arrived ? "ended" : "given up", jump_.elapsed,
                     jump_.cruise));
  }
  std::string JumpLine() const {
    const TunnelEngineCtrl* e = jump_.engine.get();
    const ShipDateX* f = FlagshipRecord();
    return eng::Format("jump %s since %.1f s, %.1f s (cruise %.1f s), %s, %s engine: ", jump_.what.c_str(),
                       jump_.started, jump_.elapsed, jump_.cruise,
                       jump_.began ? "in the tunnel" : "not yet in the tunnel",
                       e && f ? eng::Format("%.0f from the", eng::Vector3::Distance(e->transform()->position(),
                                                                                    f->transform()->position()))
                                    .c_str()
                              : "no") +
           FlagshipState();
  }
  // Follows a jump by the flagship's tunnel flag: up, then down again, means that it is over. Time
  // spent fighting is left out of `elapsed`, as with moves.
  void WatchJump() {
    if (!jump_.on) return;
    const ShipMove* m = FlagMove();
    if (!m) return;
    if (!fighting_) jump_.elapsed += kFrame;
    jump_.seenFlag |= m->isToTunnel;
    const TunnelEngineCtrl* e = jump_.engine.get();
    // The engine's own flag tells when the tunnel is entered. The cruise time is read once at that
    // moment.
    if (e && e->isTunnel && !jump_.began) {
      jump_.began = true;
      jump_.cruise = e->CruiseTime();
    }
    if (jump_.seenFlag && !m->isToTunnel) {
      EndJump(true);
      return;
    }
    // With a limit of 60 and a cruise of 45 a jump is reported after 105 s. Until the tunnel is
    // entered the cruise is 0, so a ship that does not get in is reported after 60.
    if (!jump_.reported && jump_.elapsed > limits_.jump + jump_.cruise) {
      jump_.reported = true;
      report_.longestJump = std::max(report_.longestJump, jump_.elapsed);
      Stop("jump", jump_.started, JumpLine());
    }
  }

  // ---- weapons that never fire ----
  struct Mounted {
    eng::Ref<eng::GameObject> weapon;
    std::string name;
    float mountedAt = 0;
    // The weapon's shot time when it was mounted. Any other value later proves that it has fired.
    float lastFire = 0;
    float inRange = 0;  // seconds of fighting with a foe in range
    bool reported = false;
  };
  std::vector<Mounted> mounted_;

  // Finds mounted weapons that stay silent although they could hit. Time is added while a fight is
  // on and a foe is within the weapon's own range, so a weapon that has had no target is not
  // blamed.
  void WatchWeapons() {
    if (!fighting_) return;
    const std::vector<ShipDateX*> foes = Foes();
    for (Mounted& w : mounted_) {
      const eng::GameObject* g = w.weapon.get();
      if (!g || w.reported) continue;
      if (LastFire(g) != w.lastFire) {
        // The same flag ends the watch for a weapon that works and for one that was reported; both
        // need no further look.
        w.reported = true;  // it fires: nothing more to watch
        continue;
      }
      const float range = Range(g);
      bool near = false;
      // Measured from the weapon, not from the ship's centre, and one foe in range is enough.
      for (const ShipDateX* a : foes)
        near |= eng::Vector3::Distance(a->transform()->position(), g->transform()->position()) < range;
      if (!near) continue;
      w.inRange += kFrame;
      if (w.inRange > limits_.silentWeapon) {
        w.reported = true;
        ReportStuck("weapon", w.mountedAt,
                    eng::Format("%s mounted at %.1f s has not fired in %.0f s of fighting with a foe within its %.0f "
                                "units (active %d, in hierarchy %d): ",
                                w.name.c_str(), w.mountedAt, w.inRange, range, g->activeSelf(),
                                g->activeInHierarchy()) +
                        FightLine());
      }
    }
  }

  // ---- hostile stations whose batteries never fire ----
  struct Battery {
    eng::Ref<StationEnemyBasic> station;
    float near = 0;
    // Shot times of the station's weapons at the first look, in the order of its weapon list.
    std::vector<float> lastFire;
    bool done = false;
  };
  std::vector<Battery> batteries_;

  void WatchBatteries() {
    // The counter lets the frames 0, 30, 60 and so on through, which spares the other frames the
    // search over all stations and weapons.
    if (batteriesFrame_++ % 30 != 0) return;  // twice a second is enough
    const ShipDateX* f = FlagshipRecord();
    const ShipMove* m = FlagMove();
    if (!f || !m || m->isToTunnel) return;
    // The stations are collected at the first look and kept. ForgetScene empties the list, so the
    // next scene is searched again and no reference to the old one is used.
    if (batteries_.empty())
      for (StationEnemyBasic* s : eng::World::FindObjectsOfType<StationEnemyBasic>()) {
        Battery b;
        b.station = s;
        batteries_.push_back(b);
      }
    for (Battery& b : batteries_) {
      StationEnemyBasic* s = b.station.get();
      ShipDateX* body = s ? s->stationEnemyshipdx.get() : nullptr;
      ShipEquip* equip = body ? body->GetComponent<ShipEquip>() : nullptr;
      if (!equip || b.done) continue;
      std::vector<float> fired;
      float range = 0;
      for (const auto& w : equip->ship_weaponList)
        if (w) {
          fired.push_back(LastFire(w.get()));
          // The longest reach among the batteries stands for the station: within it, at least one
          // of them could hit.
          range = std::max(range, Range(w.get()));
        }
      if (fired.empty()) continue;
      // The first look just stores the times. They are compared from the next look on.
      if (b.lastFire.empty()) b.lastFire = fired;
      if (fired != b.lastFire) {
        b.done = true;  // they fire
        continue;
      }
      // Only while the station has turned its guns on the flagship and it is within their reach.
      const float d = eng::Vector3::Distance(body->transform()->position(), f->transform()->position());
      if (!s->isfightPlayer || d > range || f->ShipDateX_NowHP <= 0) continue;
      // One look stands for the 30 frames since the last one, so it adds 30/60 = 0.5 s.
      b.near += 30 * kFrame;
      if (b.near > limits_.silentBattery) {
        b.done = true;
        std::string names;
        for (const auto& w : equip->ship_weaponList)
          if (w) names += (names.empty() ? "" : ", ") + w->name;
        ReportStuck("battery", clock_ - b.near,
                    eng::Format("%s: no battery fired in %.0f s with the flagship %.0f units away (batteries %s, "
                                "range %.0f, fighting the player %d): ",
                                NameOf(s).c_str(), b.near, d, names.c_str(), range, s->isfightPlayer) +
                        FlagshipState());
      }
    }
  }

  void CloseOpenStates() {
    if (fighting_) report_.longestFight = std::max(report_.longestFight, clock_ - fightStart_);
    if (move_.kind != MoveKind::None) report_.longestMove = std::max(report_.longestMove, move_.elapsed);
    if (jump_.on) report_.longestJump = std::max(report_.longestJump, jump_.elapsed);
  }

  // ---------------------------------------------------------------------------------------------
  // the campaign scene

  static bool InCampaign() {
    // The scene's name is not enough: during start-up the scene is already active while the player
    // manager, the flagship or the station screens may still be missing, and the turns need all of
    // them.
    return eng::World::activeSceneName() == kScene && Singleton::playerManager && FlagshipRecord() && Screens();
  }
  static bool Docked() {
    // Asks for more than the flight model's flag. A docked turn works through the station's
    // screens, so a station must be chosen on them and the banner must be up.
    const ShipMove* m = FlagMove();
    const ShipStationUI* s = Screens();
    const StationbannerUI* b = Banner();
    return m && m->isInStation && s && s->stationPlayerChoosStationContrl && b && Shown(b->bannerInterface);
  }

  // A click on a toggle as the pointer gives it; false when the toggle cannot take one.
  static bool Click(eng::Toggle* t) {
    // The click goes through the pointer handler instead of setting the value, so whatever the
    // game hangs on a click runs too. An inactive or blocked toggle refuses it, as it would a
    // player.
    if (!t || !t->IsActive() || !t->IsInteractable()) return false;
    eng::PointerEventData e;
    t->OnPointerClick(e);
    return true;
  }
  // Switched on by clicks: off first when it is on, so its handler runs again.
  bool Choose(eng::Toggle* t) {
    // A toggle that is on goes off with the first click and on with the second, so its handler
    // sees a change to on in either case. The state is read after a few frames, since the game may
    // have switched it back by then.
    if (t && t->isOn() && !Click(t)) return false;
    if (!Click(t)) return false;
    Frames(0.05f);
    return t->isOn();
  }
  // Runs no frames, so callers wait themselves before they look for the result. True means that
  // the press was delivered, not that it had an effect.
  static bool Press(eng::Button* b) {
    if (!b || !b->IsActive() || !b->IsInteractable()) return false;
    b->Press();
    return true;
  }

  // The list must not be empty: size() - 1 would wrap around to the largest index. Callers test
  // for that first.
  template <class T>
  T& Pick(std::vector<T>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng_)];
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // Both ends are included: Between(0, 2) gives 0, 1 or 2.
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // ---------------------------------------------------------------------------------------------
  // title, new campaign, save and load

  void ResetEngine() {
    test_scene::ResetForTitle(report_.seed);
    // The headers of the save slots are kept in the preferences, so this also does away with the
    // saves of the last campaign. NewCampaign sets lastSlot_ to -1 to match.
    eng::Prefs::DeleteAll();
    NewOrLoad::newOrloads = 0;
  }

  MainUI* Title() {
    return eng::World::activeSceneName() == "MainUI" ? eng::World::FindObjectOfType<MainUI>() : nullptr;
  }

  // Into the campaign scene, once its start-up has docked the fleet.
  bool EnterCampaign(const char* how) {
    // Two separate waits, so that a report tells a scene that did not start from a fleet that did
    // not dock.
    if (!FramesUntil([] { return InCampaign(); }, 20))
      return Unanswered(eng::Format("title: %s did not start %s", how, kScene));
    if (!FramesUntil([] { return Docked(); }, 30))
      return Unanswered(eng::Format("%s: the fleet did not dock after %s", kScene, how));
    // Frame has already run the watchers during the wait for the dock. What they noted about the
    // start-up is dropped before play begins.
    ForgetScene();
    rank_ = Captain() ? Captain()->captainDateX_shipLevel : 0;
    report_.rank = std::max(report_.rank, rank_);
    return true;
  }
  // Drops what the watchers hold about the scene, including references to its weapons and
  // stations. An open move or jump ends here without a note and without entering the longest
  // values.
  void ForgetScene() {
    strandedSince_ = -1;
    parkedSince_ = -1;
    parkedReported_ = false;
    mounted_.clear();
    batteries_.clear();
    fighting_ = false;
    move_.kind = MoveKind::None;
    jump_.on = false;
  }

  void NewCampaign() {
    // Must be lowered first: while it is set, Frames returns at once and the title would get no
    // time to come up.
    recover_ = false;
    ResetEngine();
    listener_ = WarInfoFeed::Add([this](WarInfoFeed::Kind kind, const std::string& text) { Heard(kind, text); });
    lastSlot_ = -1;
    if (!eng::Assets::LoadSceneNow("MainUI")) {
      Stop("screen", clock_, "title: the scene MainUI did not load: " + eng::Assets::lastError());
      // Makes Done true. Run tests it before recover_, so the run ends instead of trying for ever
      // to start a campaign that cannot be started. The failures below end the run in the same
      // way.
      budget_ = clock_;  // nothing more can be played
      return;
    }
    Frames(0.7f);
    MainUI* title = Title();
    if (!title) {
      Unanswered("title: no title screen");
      budget_ = clock_;
      return;
    }
    if (!Press(title->newGameBtn.get())) {
      Unanswered("title: the new-campaign button cannot be pressed");
      budget_ = clock_;
      return;
    }
    Frames(0.5f);
    if (!Shown(title->choseinterface)) {
      Unanswered("title: the new-campaign button did not open the factions");
      budget_ = clock_;
      return;
    }
    // The index into the title's list of faction buttons, 0 to 2.
    const int camp = Between(0, 2);
    Press(title->choosecamplsit.at((size_t)camp).get());
    Frames(0.5f);
    if (!Shown(title->xieyiinterface)) {
      Unanswered(eng::Format("title: faction %d did not open the agreement", camp));
      budget_ = clock_;
      return;
    }
    Press(title->xieyibtn.get());
    Note(eng::Format("new campaign, faction %d", camp));
    if (!EnterCampaign("the agreement")) {
      budget_ = clock_;
      return;
    }
  }

  struct Saved {
    std::vector<int> captains, ships;
    float funds = 0;
    // Compares captains, ships and funds, the funds exactly. A load has to give back the very
    // value that was saved.
    bool operator==(const Saved&) const = default;
  };
  static Saved FleetNow() {
    Saved f;
    if (PlayerManager* pm = Singleton::playerManager.get())
      for (const auto& ref : pm->_PlayerCaptainList)
        if (const CaptainDateX* c = ref.get()) {
          // One entry goes into each list per captain, so equal positions belong together. A
          // captain without a ship is stored as -1, which keeps the lists the same length.
          f.captains.push_back(c->captainDateX_Id);
          f.ships.push_back(c->captainDateX_shipDatx ? c->captainDateX_shipDatx->ShipDateX_ShipID : -1);
        }
    if (const CaptainDateX* c = Captain()) f.funds = c->captainDateX_money;
    return f;
  }

  // The in-game menu: Escape opens it (docked the HUD's menu button is hidden).
  MuenUI* OpenMenu() {
    MuenUI* menu = Menu();
    if (!menu) {
      Unanswered("menu: the scene has no in-game menu");
      return nullptr;
    }
    // In flight about half the visits try the HUD's button and the rest use Escape, so both ways
    // into the menu get played. If the button cannot be pressed, Escape is used after all.
    if (!Docked() && Chance(0.5)) {
      PlayerUI* hud = Hud();
      if (hud && Press(hud->menuBtn.get())) {
        Frames(0.4f);
        if (Shown(menu->muenUIInterface)) return menu;
        Unanswered("menu: the HUD's menu button did not open the menu");
        return nullptr;
      }
    }
    // The paused label may still be up from the last visit: its Escape only takes it down.
    if (menu->iszanting) Key(eng::KeyCode::Escape);
    Key(eng::KeyCode::Escape);
    Frames(0.4f);
    if (Shown(menu->muenUIInterface)) return menu;
    Unanswered("menu: Escape did not open the menu");
    return nullptr;
  }
  void CloseMenuLabel(MuenUI* menu) {
    if (menu && menu->iszanting) Key(eng::KeyCode::Escape);
  }

  bool SaveGame() {
    if (recover_) return false;
    const bool wasDocked = Docked();
    MuenUI* menu = OpenMenu();
    if (!menu) return false;
    if (!Press(menu->saveGameBtn.get())) return Unanswered("menu: the save button cannot be pressed");
    Frames(0.4f);
    if (!Shown(menu->savePlaneInterface)) return Unanswered("menu: the save button did not open the save panel");
    const int slot = Between(0, 2);
    eng::Button* buttons[] = {menu->save0btn.get(), menu->save1btn.get(), menu->save2btn.get()};
    eng::Text* captions[] = {menu->save0text.get(), menu->save1text.get(), menu->save2text.get()};
    const std::string before = captions[slot] ? captions[slot]->text : "";
    if (!Press(buttons[slot])) return Unanswered(eng::Format("save panel: slot %d cannot be pressed", slot));
    // Taken straight after the press and before another frame runs, so that nothing the game does
    // later can slip into the values the load is compared with.
    saved_ = FleetNow();
    Frames(0.4f);
    // The save is checked twice: the slot's header in the preferences must name the campaign
    // scene, and the caption on the panel must show that the slot is filled.
    const std::string scene = eng::Prefs::GetString("SceneManager" + std::to_string(slot));
    if (scene != kScene)
      return Unanswered(eng::Format("save panel: slot %d did not save (its header reads \"%s\", caption \"%s\")", slot,
                                    scene.c_str(), captions[slot] ? captions[slot]->text.c_str() : ""));
    if (!captions[slot] || captions[slot]->text.find("存档") == std::string::npos)
      return Unanswered(eng::Format("save panel: slot %d saved but its caption reads \"%s\" (before \"%s\")", slot,
                                    captions[slot] ? captions[slot]->text.c_str() : "", before.c_str()));
    CloseMenuLabel(menu);
    // Set after both checks have passed. This is the slot that a recovery loads.
    lastSlot_ = slot;
    ++report_.saves;
    Note(eng::Format("saved into slot %d %s in %s", slot, wasDocked ? "docked" : "in flight", SystemName().c_str()));
    return true;
  }

  // Back to the title through the menu and the saved slot loaded from there.
  bool LoadGame(int slot, bool compare) {
    MuenUI* menu = OpenMenu();
    if (!menu) return false;
    if (!Press(menu->tomainGameBtn.get())) return Unanswered("menu: the back-to-title button cannot be pressed");
    // The scene is about to go, and with it the weapons, stations and goals that the watchers
    // refer to.
    ForgetScene();
    if (!FramesUntil([this] { return Title() != nullptr; }, 10))
      return Unanswered("menu: back to the title did not load MainUI");
    Frames(0.7f);
    MainUI* title = Title();
    eng::Button* buttons[] = {title->loadGame0Btn.get(), title->loadGame1Btn.get(), title->loadGame2Btn.get()};
    const std::string caption = title->loadtxt0 ? (slot == 0   ? title->loadtxt0->text
                                                   : slot == 1 ? title->loadtxt1->text
                                                               : title->loadtxt2->text)
                                                : "";
    if (!Press(buttons[slot])) return Unanswered(eng::Format("title: load slot %d cannot be pressed", slot));
    if (!EnterCampaign(eng::Format("loading slot %d (captioned \"%s\")", slot, caption.c_str()).c_str())) return false;
    ++report_.loads;
    Note(eng::Format("loaded slot %d in %s", slot, SystemName().c_str()));
    // Asked for by the docked turn, which loads straight after saving, so saved_ belongs to this
    // slot. Other callers pass false and accept the fleet as it comes.
    if (compare && !(FleetNow() == saved_)) {
      const Saved now = FleetNow();
      return Unanswered(eng::Format("title: slot %d loaded %zu captains and funds %.0f; saved were %zu and %.0f", slot,
                                    now.captains.size(), now.funds, saved_.captains.size(), saved_.funds));
    }
    return true;
  }

  // After a stuck state: the last save, or a new campaign when there is none.
  void Recover() {
    // Lowered before the load, because Frames and FramesUntil give up at once while it is set.
    recover_ = false;
    const int slot = lastSlot_;
    if (slot < 0) {
      Note("recovering: a new campaign");
      NewCampaign();
      return;
    }
    Note(eng::Format("recovering: loading slot %d", slot));
    // A failed load has raised recover_ again. It is lowered and a new campaign begins, so a slot
    // that cannot be loaded is not tried over and over. When the budget ran out during the load,
    // nothing more is started.
    if (!LoadGame(slot, false) && !Done()) {
      recover_ = false;
      Note("recovering: the load failed; a new campaign");
      NewCampaign();
    }
  }

  // ---------------------------------------------------------------------------------------------
  // docked

  void DockedTurn() {
    strandedSince_ = -1;
    ++report_.docks;
    Note(
        eng::Format("docked in %s, funds %.0f", SystemName().c_str(), Captain() ? Captain()->captainDateX_money : 0.f));
    // The salvage of a fight won on the way in comes into the hold over 3.5 s: the trades after it
    // count the hold as it stands.
    Frames(4.0f);
    using Action = bool (Driver::*)();
    // Drawn with equal odds, and the same one may come up several times in a visit. An action that
    // finds nothing to do returns false and just uses up its turn.
    std::vector<Action> actions = {&Driver::BuyGoods,      &Driver::SellGoods, &Driver::BuyAndMountWeapon,
                                   &Driver::UpgradeWeapon, &Driver::Repair,    &Driver::TakeMission};
    const int n = Between(2, 5);
    // The conditions are tested again for each action, since the frames an action runs can use up
    // the budget or end in a recovery.
    for (int i = 0; i < n && !Done() && !recover_ && Docked(); ++i) {
      (this->*Pick(actions))();
      Frames(0.3f);
    }
    if (Done() || recover_ || !Docked()) return;
    if (Chance(0.3)) {
      // A failed save ends the turn; Run then sees recover_ or the spent budget and acts on it.
      if (!SaveGame() || Done()) return;
      if (Chance(0.4)) {
        if (!LoadGame(lastSlot_, true) || Done()) return;
        Frames(1.0f);
      }
    }
    if (!Docked()) return;
    // Six departures in ten go straight to the star map. The others try the warp service, and fall
    // back to the star map when it sells nothing. The inner test stops that fallback when the warp
    // failed with a recovery pending or the fleet has left the dock.
    if (Chance(0.6) || !WarpFromStation()) {
      if (!recover_ && Docked()) LeaveByStarMap();
    }
  }

  // 0 is the trade market, 1 the arms centre, 2 the shipyard; any other number gives the
  // intelligence office.
  eng::Toggle* ServiceToggle(int which) {
    StationbannerUI* b = Banner();
    if (!b) return nullptr;
    switch (which) {
      case 0:
        return b->stationHeadBtnbussiness.get();
      case 1:
        return b->stationHeadBtnwuzhuang.get();
      case 2:
        return b->stationHeadBtnjiangang.get();
      default:
        return b->stationHeadBtnjunqing.get();
    }
  }
  bool OpenService(int which, const eng::Ref<eng::AnimatedPanel>& panel, const char* name) {
    eng::Toggle* t = ServiceToggle(which);
    // Here false is a normal answer and raises nothing, while the two failures below go through
    // Unanswered. Callers return false for both, and recover_ tells them apart.
    if (!t || !t->IsActive()) return false;  // the station offers no such service
    if (!Choose(t)) return Unanswered(eng::Format("station menu: the %s toggle does not switch on", name));
    Frames(0.4f);
    if (!Shown(panel)) return Unanswered(eng::Format("station menu: the %s toggle did not open its screen", name));
    return true;
  }

  CaptainDateX* StationRecord() {
    ShipStationUI* s = Screens();
    StationContrl* c = s ? s->stationPlayerChoosStationContrl.get() : nullptr;
    return c ? c->GetComponent<CaptainDateX>() : nullptr;
  }

  // The hold row by row: "id×count" (a row may hold a count under no goods).
  static std::string Hold(const CaptainDateX& c) {
    std::string s;
    // Row i of the goods and row i of the counts belong together; the loop stops at the shorter
    // list.
    for (size_t i = 0; i < c.captainDateX_StoreId.size() && i < c.captainDateX_StoreItemNum.size(); ++i)
      if (c.captainDateX_StoreId[i] != 0 || c.captainDateX_StoreItemNum[i] != 0)
        s += eng::Format("%s%zu:%d×%d", s.empty() ? "" : " ", i, c.captainDateX_StoreId[i],
                         c.captainDateX_StoreItemNum[i]);
    return s.empty() ? "empty" : s;
  }
  static int CargoOf(const CaptainDateX& c, int id) {
    int n = 0;
    // Adds up all rows with this id, so goods split over several rows are counted in full.
    for (size_t i = 0; i < c.captainDateX_StoreId.size() && i < c.captainDateX_StoreItemNum.size(); ++i)
      if (c.captainDateX_StoreId[i] == id) n += c.captainDateX_StoreItemNum[i];
    return n;
  }

  // Picks a stock row that can be paid for and stowed, chooses it, sets the amount on the trade
  // panel and presses buy. Then it checks the hold and the funds, so a refusal by the game shows
  // as an unanswered screen. Rows the game would rightly refuse are left out beforehand.
  bool BuyGoods() {
    ShipStationUI* s = Screens();
    StationBussinessUI* market = s ? s->stationBussinessUI.get() : nullptr;
    CaptainDateX* player = Captain();
    CaptainDateX* station = StationRecord();
    if (!market || !player || !station) return false;
    if (!OpenService(0, market->bussinessShopInterface, "trade market")) return false;
    const StationDateX* prices = s->stationPlayerChoosStationdatex.get();
    // Two factors make the station's price: 1.2 times 1.1 gives 1.32, so goods with a base price
    // of 100 cost 132. Without station prices the base price is used.
    const float level = prices ? prices->wujiaPriceLevel * prices->wujiaBuyPriceLevel : 1;
    // The cargo row the goods would go to: the first one showing them, else a free one.
    auto room = [&](const ItemDateX& item) {
      // A row fits when it shows this very item object, or when its id is 0, which marks a free
      // row.
      for (const auto& r : market->bussinessPlayerSlotUIList)
        if (r && r->shopPlayerItem && (r->shopPlayerItem.get() == &item || r->shopPlayerItem->itemDatex_id == 0))
          return true;
      return false;
    };
    std::vector<BussinessShopSlotUI*> rows;
    for (const auto& r : market->bussinessShopSlotUIList) {
      const ItemDateX* item = r ? r->shopItem.get() : nullptr;
      const size_t i = r ? (size_t)r->itemShopslotID : 0;
      if (!item || item->itemDatex_id == 0 || item->itemDatex_price <= 0 ||
          i >= station->captainDateX_StoreItemNum.size() || station->captainDateX_StoreItemNum[i] <= 0 || !room(*item))
        continue;
      // One unit must be within the funds at the dearer of the base and the station's price: a
      // base of 50 counts as 50 at level 0.8 and as 60 at level 1.2. This makes the amount of 1,
      // where the reduction below stops, affordable.
      if (item->itemDatex_price * std::max(level, 1.0f) > player->captainDateX_money) continue;
      rows.push_back(r.get());
    }
    if (rows.empty()) return false;
    BussinessShopSlotUI* row = Pick(rows);
    const ItemDateX& item = *row->shopItem;
    const int stock = station->captainDateX_StoreItemNum[(size_t)row->itemShopslotID];
    int n = std::min(Between(1, 10), stock);
    // The panel refuses a total over the funds at the base price, the trade one at the station's.
    while (n > 1 && item.itemDatex_price * (float)n * std::max(level, 1.0f) > player->captainDateX_money) --n;
    if (!Choose(row->GetComponent<eng::Toggle>())) return Unanswered("trade market: a stock row cannot be chosen");
    BussinessTipsUI* tips = market->bussinessTipsUI.get();
    Frames(0.3f);
    if (!Shown(market->bussinessTipsUIInterface) || !tips || tips->chooseItem.get() != &item)
      return Unanswered("trade market: choosing " + item.itemDatex_cn_name + " did not open the trade panel on it");
    tips->shopTipsItemSlider->set_value((float)n);
    Frames(0.1f);
    // Read right before the press, so that the trade is about all that can lie between these
    // values and the ones checked after it.
    const float funds = player->captainDateX_money;
    const int cargo = CargoOf(*player, item.itemDatex_id);
    const std::string rowsBefore = Hold(*player);
    if (!Press(tips->buyTipsBtn.get()))
      return Unanswered(eng::Format("trade market: the buy button of %d %s cannot be pressed (funds %.0f)", n,
                                    item.itemDatex_cn_name.c_str(), funds));
    Frames(0.1f);
    // The hold must have grown by exactly n. Of the funds it is only asked that they fell, so the
    // price rule is not worked out a second time here.
    if (CargoOf(*player, item.itemDatex_id) != cargo + n || !(player->captainDateX_money < funds))
      return Unanswered(
          eng::Format("trade market: buying %d %s left the hold at %d (was %d) and the funds at %.0f (were %.0f); "
                      "hold rows %s (were %s)",
                      n, item.itemDatex_cn_name.c_str(), CargoOf(*player, item.itemDatex_id), cargo,
                      player->captainDateX_money, funds, Hold(*player).c_str(), rowsBefore.c_str()));
    ++report_.trades;
    Note(eng::Format("bought %d %s for %.0f", n, item.itemDatex_cn_name.c_str(), funds - player->captainDateX_money));
    return true;
  }

  bool SellGoods() {
    ShipStationUI* s = Screens();
    StationBussinessUI* market = s ? s->stationBussinessUI.get() : nullptr;
    CaptainDateX* player = Captain();
    CaptainDateX* station = StationRecord();
    const StationDateX* prices = s ? s->stationPlayerChoosStationdatex.get() : nullptr;
    if (!market || !player || !station || !prices) return false;
    if (!OpenService(0, market->bussinessShopInterface, "trade market")) return false;
    std::vector<BussinessPlayerSlotUI*> rows;
    for (const auto& r : market->bussinessPlayerSlotUIList) {
      const ItemDateX* item = r ? r->shopPlayerItem.get() : nullptr;
      const size_t i = r ? (size_t)r->itemPlayerslotID : 0;
      // Only cargo of the type "物资" is offered for sale; anything else in the hold stays.
      if (!item || item->itemDatex_id == 0 || item->itemDatex_type != "物资" ||
          i >= player->captainDateX_StoreItemNum.size() || player->captainDateX_StoreItemNum[i] <= 0)
        continue;
      // The station pays from its funds; a row it could not pay for is left.
      if (item->itemDatex_price * prices->wujiaPriceLevel * player->captainDateX_StoreItemNum[i] >
          station->captainDateX_money)
        continue;
      // And it needs a stock row for the goods.
      bool room = false;
      for (const auto& st : market->bussinessShopSlotUIList)
        room |= st && st->shopItem && (st->shopItem.get() == item || st->shopItem->itemDatex_id == 0);
      if (room) rows.push_back(r.get());
    }
    if (rows.empty()) return false;
    BussinessPlayerSlotUI* row = Pick(rows);
    const ItemDateX& item = *row->shopPlayerItem;
    const int held = player->captainDateX_StoreItemNum[(size_t)row->itemPlayerslotID];
    // Any part of the row will do: the filter has made sure that the station can pay for all of
    // it.
    const int n = Between(1, held);
    if (!Choose(row->GetComponent<eng::Toggle>())) return Unanswered("trade market: a cargo row cannot be chosen");
    BussinessTipsUI* tips = market->bussinessTipsUI.get();
    Frames(0.3f);
    if (!Shown(market->bussinessTipsUIInterface) || !tips || tips->chooseItem.get() != &item)
      return Unanswered("trade market: choosing cargo " + item.itemDatex_cn_name +
                        " did not open the trade panel on it");
    tips->shopTipsItemSlider->set_value((float)n);
    Frames(0.1f);
    const float funds = player->captainDateX_money;
    const int cargo = CargoOf(*player, item.itemDatex_id);
    const std::string rowsBefore = Hold(*player);
    if (!Press(tips->sellTipsBtn.get()))
      return Unanswered(
          eng::Format("trade market: the sell button of %d %s cannot be pressed", n, item.itemDatex_cn_name.c_str()));
    Frames(0.1f);
    if (CargoOf(*player, item.itemDatex_id) != cargo - n || !(player->captainDateX_money > funds))
      return Unanswered(
          eng::Format("trade market: selling %d %s from row %d left the hold at %d (was %d) and the funds at %.0f "
                      "(were %.0f); hold rows %s (were %s), trade panel on row %d",
                      n, item.itemDatex_cn_name.c_str(), row->itemPlayerslotID, CargoOf(*player, item.itemDatex_id),
                      cargo, player->captainDateX_money, funds, Hold(*player).c_str(), rowsBefore.c_str(),
                      tips->choosetSlotId));
    ++report_.trades;
    Note(eng::Format("sold %d %s for %.0f", n, item.itemDatex_cn_name.c_str(), player->captainDateX_money - funds));
    return true;
  }

  // Damage a second at the weapon's star and level, as the stat sheet works it out.
  static float DamagePerSecond(const NormalTurretCtrl& w) {
    // Star 2 and level 5 give k = 2 * 1.5 = 3. With 10 shield and 20 hull damage every 0.5 s that
    // makes 30 * 3 / 0.5 = 180. An interval of 0 or less gives 0, which avoids the division and
    // keeps such a weapon from being bought.
    const float k = (float)w.weapon_star * (w.weapon_Lvnum * 0.1f + 1);
    return w.fireInterval > 0 ? (w.shield_damge + w.shipArmo_damge) * k / w.fireInterval : 0;
  }
  // The main mount whose weapon is worth least: empty, spent (a launcher without missiles) or the
  // least damage a second; the first of equals.
  static int WeakestMount(const ShipEquip& equip) {
    int best = 0;
    float least = 1e30f;
    for (size_t i = 0; i < equip.ship_gunbasicList.size(); ++i) {
      // The weapon list may be shorter than the list of mounts; a mount beyond its end counts as
      // empty.
      const eng::GameObject* g = i < equip.ship_weaponList.size() ? equip.ship_weaponList[i].get() : nullptr;
      const NormalTurretCtrl* w = g ? g->GetComponent<NormalTurretCtrl>() : nullptr;
      const bool spent = w && w->GetComponent<FireMissle>() && w->missileNum == 0;
      const float worth = !w || spent ? 0 : DamagePerSecond(*w);
      // The strict comparison keeps the first of equals: worths of 40, 0, 12 and 0 give mount 1.
      // With no mounts at all the result would be 0, so the caller has to check for that.
      if (worth < least) {
        least = worth;
        best = (int)i;
      }
    }
    return best;
  }

  static int MountedIndexOf(const ShipEquip& equip, const eng::GameObject* w) {
    for (size_t i = 0; i < equip.ship_weaponList.size(); ++i)
      if (equip.ship_weaponList[i].get() == w) return (int)i;
    return -1;
  }

  // Steps the arms centre's mount browser to `mount`.
  bool ShowMount(EquipmentUI& arms, int mount) {
    // One press, one step toward the wanted mount. The index must have changed right after the
    // press, or the browser is reported. The guard of 20 steps ends a browser that moves without
    // ever arriving, and then the result is a plain false.
    for (int guard = 0; arms.weaponEquipindex != mount && guard < 20; ++guard) {
      eng::Button* b = arms.weaponEquipindex < mount ? arms.weaponEquipRightBtn.get() : arms.weaponEquipLiftBtn.get();
      const int before = arms.weaponEquipindex;
      if (!Press(b) || arms.weaponEquipindex == before)
        return Unanswered(
            eng::Format("arms centre: the mount browser does not step from mount %d toward %d", before, mount));
      Frames(0.05f);
    }
    return arms.weaponEquipindex == mount;
  }

  bool BuyAndMountWeapon() {
    ShipStationUI* s = Screens();
    EquipmentUI* arms = s ? s->equipmentUI.get() : nullptr;
    CaptainDateX* player = Captain();
    CaptainDateX* station = StationRecord();
    ShipDateX* flagship = FlagshipRecord();
    ShipEquip* equip = flagship ? flagship->GetComponent<ShipEquip>() : nullptr;
    if (!arms || !player || !station || !equip || equip->ship_gunbasicList.empty()) return false;
    if (!OpenService(1, arms->equipShopInterface, "arms centre")) return false;
    // A store slot is free when it holds no weapon and has a place in both lists. With none free
    // the purchase could not be stored, so nothing is tried.
    bool freeSlot = false;
    for (size_t i = 0; i < player->captainDateX_weaponOB.size() && i < player->captainDateX_StoreweaponNum.size(); ++i)
      freeSlot |= !player->captainDateX_weaponOB[i];
    if (!freeSlot) return false;
    // As a captain reading the stat sheet: a weapon for a main mount does damage (the marker beam
    // does none) and is not a point-defence gun (on a main mount the game never switches one on).
    std::vector<EquipShopSlotUI*> rows;
    for (const auto& r : arms->equipShopSlotUIList) {
      const NormalTurretCtrl* w = r ? r->equipItem.get() : nullptr;
      const size_t i = r ? (size_t)r->equipShopslotIndex : 0;
      if (!w || i >= station->captainDateX_StoreweaponNum.size() || station->captainDateX_StoreweaponNum[i] <= 0 ||
          w->turretPrice > player->captainDateX_money || DamagePerSecond(*w) <= 0 ||
          w->GetComponent<FireFangkongVulcan>())
        continue;
      rows.push_back(r.get());
    }
    if (rows.empty()) return false;
    EquipShopSlotUI* row = Pick(rows);
    const NormalTurretCtrl* offered = row->equipItem.get();
    const std::string name = offered->weapon_cn_name;
    const int id = offered->weapon_id;
    if (!Choose(row->GetComponent<eng::Toggle>())) return Unanswered("arms centre: a stock row cannot be chosen");
    Frames(0.3f);
    // The store's weapons by address, taken before the purchase. The id alone would not do, as the
    // store may already hold another weapon of the same kind.
    std::vector<const NormalTurretCtrl*> before;
    for (const auto& w : player->captainDateX_weaponOB) before.push_back(w.get());
    const float funds = player->captainDateX_money;
    if (!Press(arms->buyEquipBtn.get()))
      return Unanswered("arms centre: the buy button of " + name + " cannot be pressed");
    Frames(0.1f);
    NormalTurretCtrl* bought = nullptr;
    int storeSlot = -1;
    for (size_t i = 0; i < player->captainDateX_weaponOB.size(); ++i) {
      NormalTurretCtrl* w = player->captainDateX_weaponOB[i].get();
      // The new weapon has the right id and stands where another object, or none, stood before: a
      // store of A and an empty slot that becomes A and B gives slot 1.
      if (w && w->weapon_id == id && (i >= before.size() || before[i] != w)) {
        bought = w;
        storeSlot = (int)i;
      }
    }
    if (!bought || !(player->captainDateX_money < funds))
      return Unanswered(eng::Format("arms centre: buying %s put %s in the store and left the funds at %.0f (were %.0f)",
                                    name.c_str(), bought ? "it" : "nothing", player->captainDateX_money, funds));
    // Counted now, because the purchase stands even if the mounting below does not come off.
    ++report_.weaponsBought;
    Note(eng::Format("bought %s for %.0f", name.c_str(), funds - player->captainDateX_money));

    // Mounted in place of the weakest weapon (a spent launcher is worth nothing).
    const int mount = WeakestMount(*equip);
    if (!ShowMount(*arms, mount)) return false;
    if (!arms->weaponEquipGameob) return false;  // an empty mount takes nothing
    EquipPlayerSlotUI* stored = nullptr;
    // The store row is found by the weapon object itself, so a second weapon of the same kind
    // cannot be taken for the bought one.
    for (const auto& r : arms->equipPlayerSlotUIList)
      if (r && r->equipPlayerItem.get() == bought) stored = r.get();
    if (!stored) return Unanswered("arms centre: the weapon store does not show the bought " + name);
    if (!Choose(stored->GetComponent<eng::Toggle>()))
      return Unanswered("arms centre: the stored " + name + " cannot be chosen");
    Frames(0.2f);
    if (!Press(arms->equipEquipBtn.get()))
      return Unanswered("arms centre: the mount button for " + name + " cannot be pressed");
    Frames(0.1f);
    if (MountedIndexOf(*equip, bought->gameObject()) != mount)
      return Unanswered(eng::Format("arms centre: %s (store slot %d) is not on mount %d after the mount button",
                                    name.c_str(), storeSlot, mount));
    Mounted m;
    m.weapon = bought->gameObject();
    m.name = eng::Format("%s on mount %d", name.c_str(), mount);
    m.mountedAt = clock_;
    // The starting value for WatchWeapons; a shot time that differs from it later shows that the
    // weapon works.
    m.lastFire = LastFire(bought->gameObject());
    mounted_.push_back(m);
    Note("mounted " + m.name);
    return true;
  }

  bool UpgradeWeapon() {
    ShipStationUI* s = Screens();
    EquipmentUI* arms = s ? s->equipmentUI.get() : nullptr;
    CaptainDateX* player = Captain();
    ShipDateX* flagship = FlagshipRecord();
    ShipEquip* equip = flagship ? flagship->GetComponent<ShipEquip>() : nullptr;
    if (!arms || !player || !equip || equip->ship_gunbasicList.empty()) return false;
    if (!OpenService(1, arms->equipShopInterface, "arms centre")) return false;
    const int mount = Between(0, (int)equip->ship_gunbasicList.size() - 1);
    if (!ShowMount(*arms, mount)) return false;
    // The browser offers the upgrade once it has moved; back and forth when it has not.
    if (!arms->upLvEquipBtn || !arms->upLvEquipBtn->IsActive()) {
      // The neighbour to step to and back from: mount 3 goes by 2, and mount 0 goes by 1. With a
      // single mount it is the same mount, and the stepping is left out.
      const int other = mount > 0 ? mount - 1 : std::min(1, (int)equip->ship_gunbasicList.size() - 1);
      if (other != mount && (!ShowMount(*arms, other) || !ShowMount(*arms, mount))) return false;
    }
    NormalTurretCtrl* gun =
        arms->weaponEquipGameob ? arms->weaponEquipGameob->GetComponent<NormalTurretCtrl>() : nullptr;
    if (!gun) return false;
    const int levels = Between(1, 20);
    for (int i = 0; i < levels; ++i) {
      // The price of the next level: a base price of 1000 at level 4 and star 2 costs 1000 * 5 *
      // 0.1 * 2 = 1000. It rises with the level, so it is worked out again for each press, and the
      // loop ends when the funds no longer cover it.
      const float charge = gun->turretPrice * (float)(gun->weapon_Lvnum + 1) * 0.1f * (float)gun->weapon_star;
      if (charge > player->captainDateX_money) break;
      const int level = gun->weapon_Lvnum;
      if (!Press(arms->upLvEquipBtn.get()))
        return Unanswered(eng::Format("arms centre: the upgrade button for mount %d cannot be pressed", mount));
      Frames(0.05f);
      // A press has to raise the level by exactly one.
      if (gun->weapon_Lvnum != level + 1)
        return Unanswered(eng::Format("arms centre: upgrading %s left it at level %d", gun->weapon_cn_name.c_str(),
                                      gun->weapon_Lvnum));
      ++report_.upgrades;
    }
    Note(eng::Format("upgraded %s on mount %d to level %d", gun->weapon_cn_name.c_str(), mount, gun->weapon_Lvnum));
    return true;
  }

  bool Repair() {
    ShipStationUI* s = Screens();
    ShipUI* yard = s ? s->shipUI.get() : nullptr;
    if (!yard) return false;
    if (!OpenService(2, yard->shipTipsInfointerface, "shipyard")) return false;
    std::vector<ShipSlotUI*> tabs;
    for (const auto& t : yard->shipSlotUIList)
      if (t && t->shipUIshipdateX) tabs.push_back(t.get());
    if (tabs.empty()) return Unanswered("shipyard: no fleet tab shows a ship");
    ShipSlotUI* tab = Pick(tabs);
    if (!Choose(tab->GetComponent<eng::Toggle>())) return Unanswered("shipyard: a fleet tab cannot be chosen");
    ShipDateX* ship = tab->shipUIshipdateX.get();
    // Checked before the press, so that the hull examined below belongs to the ship that the yard
    // is working on.
    if (yard->chooseShipdatex.get() != ship) return Unanswered("shipyard: the fleet tab did not choose its ship");
    const float hull = ship->ShipDateX_NowHP;
    if (!Press(yard->reparehipBtn.get())) return Unanswered("shipyard: the repair button cannot be pressed");
    Frames(0.1f);
    // A repair must fill the hull completely. A ship that was whole already passes as well.
    if (ship->ShipDateX_NowHP != ship->ShipDateX_MaxHP)
      return Unanswered(eng::Format("shipyard: repairing %s left its hull at %.0f of %.0f",
                                    ship->ShipDateX_name.c_str(), ship->ShipDateX_NowHP, ship->ShipDateX_MaxHP));
    ++report_.repairs;
    Note(eng::Format("repaired %s from %.0f to %.0f", ship->ShipDateX_name.c_str(), hull, ship->ShipDateX_MaxHP));
    return true;
  }

  bool TakeMission() {
    ShipStationUI* s = Screens();
    ArmyInfoUI* office = s ? s->armyInfoUI.get() : nullptr;
    PlayerManager* pm = Singleton::playerManager.get();
    if (!office || !pm) return false;
    if (!OpenService(3, office->playerMisInfoInterface, "intelligence office")) return false;
    PlayerMissionUI* panel = office->playerMissionUI.get();
    // The tab is looked up by its object name under the mission panel; if it is missing, that is
    // reported like a tab that cannot be pressed.
    eng::Transform* tab = panel ? panel->transform()->Find("BoardTab") : nullptr;
    if (!tab || !Press(tab->GetComponent<eng::Button>()))
      return Unanswered("intelligence office: the board tab cannot be pressed");
    Frames(0.4f);
    if (!Shown(office->shangjinInfoInterface))
      return Unanswered("intelligence office: the board tab did not show the board");
    std::vector<MissionSlot*> rows;
    for (const auto& r : office->MissionSlotList)
      if (r && r->gameObject()->activeInHierarchy() && r->slotMission) rows.push_back(r.get());
    if (rows.empty()) return false;
    // A mission is taken only when none is held. With one in hand the visit mostly does nothing,
    // and in three cases out of ten it gives the mission up, provided its row is on this board.
    if (pm->playerGetMission) {
      if (!Chance(0.3)) return false;
      MissionSlot* held = nullptr;
      for (MissionSlot* r : rows)
        if (r->slotMission.get() == pm->playerGetMission.get()) held = r;
      if (!held) return false;
      if (!Press(held->missiongiveUpBtn.get()))
        return Unanswered("intelligence office: the give-up button cannot be pressed");
      Frames(0.1f);
      if (pm->playerGetMission) return Unanswered("intelligence office: giving up left the mission held");
      Note("gave up the mission");
      return true;
    }
    MissionSlot* row = Pick(rows);
    if (!Press(row->missionGetBtn.get())) return Unanswered("intelligence office: the take button cannot be pressed");
    Frames(0.1f);
    // The player must now hold the same mission object that the row shows.
    if (pm->playerGetMission.get() != row->slotMission.get())
      return Unanswered("intelligence office: taking a mission left the player without it");
    ++report_.missions;
    const MissionDateX* m = row->slotMission.get();
    Note(eng::Format("took the %s mission on %s for %.0f", m->missionType.c_str(),
                     m->missionTargetOb ? m->missionTargetOb->name.c_str() : "none", m->misssionPrizeMoney));
    return true;
  }

  // ---------------------------------------------------------------------------------------------
  // leaving

  // The star map's systems, their arrival points and proxies: those this captain's rank admits, or
  // those it does not.
  std::vector<Min3DmapOb*> Suns(MiniMap& map, bool admitted) {
    std::vector<Min3DmapOb*> out;
    const CaptainDateX* c = Captain();
    if (!map.min3dmpaF || !c) return out;
    for (Min3DmapOb* p : map.min3dmpaF->GetComponentsInChildren<Min3DmapOb>()) {
      const SolarSolt* sys = p->map3Dsolarsolt.get();
      // One test for both questions: for a captain of rank 3, an entry rank of 5 makes the inner
      // comparison false, so the system is listed when `admitted` is false and left out when it is
      // true.
      if (sys && (sys->solarHell.solarInerLv <= c->captainDateX_shipLevel) == admitted) out.push_back(p);
    }
    return out;
  }

  // Pressing a system on the open star map shows its panel.
  bool ShowSystem(Min3DmapOb& sun) {
    PlayerUI* hud = Hud();
    const SolarSolt* sys = sun.map3Dsolarsolt.get();
    sun.OnMouseDown();
    Frames(0.3f);
    MapUI* panel = hud ? hud->mapUIns.get() : nullptr;
    // The panel must carry this system's name, so one left open for another system does not pass.
    // The proxy must have a system behind it, which Suns makes sure of.
    if (!panel || !panel->gameObject()->activeInHierarchy() || panel->solarNameTxt->text != sys->solarHell.solarCNname)
      return Unanswered("star map: pressing " + sys->solarHell.solarCNname + " did not show its panel");
    return true;
  }

  // A system above the captain's rank: its go button must refuse and send nobody.
  bool TryRefusedSystem(std::vector<Min3DmapOb*> refused) {
    Min3DmapOb* sun = Pick(refused);
    const SolarSolt* sys = sun->map3Dsolarsolt.get();
    SolarManager* solar = Singleton::solarManager.get();
    const int from = solar ? solar->nowSolar.solarMID : -1;
    if (!ShowSystem(*sun)) return false;
    const size_t heard = messages_.size();
    if (!Press(Hud()->mapUIns->gotoSolarBtn.get())) return Unanswered("star map: the go button cannot be pressed");
    Frames(0.1f);
    const ShipMove* m = FlagMove();
    bool told = false;
    for (size_t i = heard < messages_.size() ? heard : 0; i < messages_.size(); ++i)
      told |= messages_[i].find(kRankRefusal) != std::string::npos;
    // A proper refusal has three parts: the message came, the current system is unchanged and the
    // flagship is not leaving the station.
    if (!told || !solar || solar->nowSolar.solarMID != from || (m && m->isLeaveStation))
      return Unanswered(eng::Format("star map: %s (entry rank %d) did not refuse a captain of rank %d%s",
                                    sys->solarHell.solarCNname.c_str(), sys->solarHell.solarInerLv, rank_,
                                    told ? " (it said so but sent the fleet)" : ""));
    ++report_.refusals;
    Note(eng::Format("star map: %s (entry rank %d) refused at rank %d", sys->solarHell.solarCNname.c_str(),
                     sys->solarHell.solarInerLv, rank_));
    return true;
  }

  // A system chosen on the open star map and its go button pressed; now and then first one the
  // captain's rank does not admit, to see it refused.
  bool GoOnStarMap(bool docked) {
    PlayerUI* hud = Hud();
    MiniMap* map = hud ? hud->minimap.get() : nullptr;
    if (!map || !map->min3dmpaF) return Unanswered("star map: it did not open");
    if (std::vector<Min3DmapOb*> refused = Suns(*map, false); !refused.empty() && Chance(0.15)) {
      if (!TryRefusedSystem(refused)) return false;
      if (!map->min3dmpaF) return Unanswered("star map: a refusal closed it");
    }
    // Another system when the rank admits one; now and then (and at first, when it admits only
    // this one) out and back to this system's own arrival point.
    SolarManager* solar = Singleton::solarManager.get();
    std::vector<Min3DmapOb*> suns = Suns(*map, true), elsewhere;
    for (Min3DmapOb* p : suns)
      if (solar && p->map3Dsolarsolt->solarHell.solarMID != solar->nowSolar.solarMID) elsewhere.push_back(p);
    // Nine times in ten another system is chosen when one is open to the captain. Otherwise the
    // whole list stays, with this system in it.
    if (!elsewhere.empty() && !Chance(0.1)) suns = elsewhere;
    if (suns.empty()) return Unanswered("star map: not even this system admits the captain");
    Min3DmapOb* sun = Pick(suns);
    SolarSolt* sys = sun->map3Dsolarsolt.get();
    if (!ShowSystem(*sun)) return false;
    MapUI* panel = hud->mapUIns.get();
    // The system's arrival point, or the system itself when it has none. This has to be the
    // transform the autopilot steers for, as it is compared with its move target below.
    eng::Transform* goal = sys->solarHell.endPosOb ? sys->solarHell.endPosOb->transform() : sys->transform();
    const AIShipCtrl* ai = FlagAi();
    // Read before the press, which may change the target. A fleet already bound there starts no
    // new move, so the counters of the running one go on.
    const bool already = ai && ai->aiMovetarget.get() == goal;
    if (!Press(panel->gotoSolarBtn.get())) return Unanswered("star map: the go button cannot be pressed");
    Frames(0.1f);
    const ShipMove* m = FlagMove();
    if (already) {
      Note("star map: already bound for " + sys->solarHell.solarCNname);
      return true;
    }
    if (!m || !solar || solar->nowSolar.solarMID != sys->solarHell.solarMID || (docked && !m->isLeaveStation))
      return Unanswered("star map: the go button for " + sys->solarHell.solarCNname + " did not send the fleet; " +
                        (messages_.empty() ? std::string() : "last message " + messages_.back()));
    // A fleet still turning out of the station also begins with Leave, and WatchMove changes that
    // to Flight once it is clear.
    StartMove(docked || m->isLeaveStation ? MoveKind::Leave : MoveKind::Flight, goal,
              "to " + sys->solarHell.solarCNname);
    return true;
  }

  bool LeaveByStarMap() {
    StationbannerUI* b = Banner();
    if (!b || !Press(b->leaveStationBtn.get())) return Unanswered("station menu: the leave button cannot be pressed");
    Frames(0.3f);
    return GoOnStarMap(true);
  }

  // A warp row of the open screen whose destination is far enough and whose fare the captain has.
  TunnelSlotUI* WarpRow(TunnelUI& tunnel) {
    std::vector<TunnelSlotUI*> rows;
    const CaptainDateX* c = Captain();
    const ShipDateX* f = FlagshipRecord();
    for (const auto& r : tunnel.planetTunnelSlotList) {
      TunnelSlotUI* row = r.get();
      const eng::Transform* to = row ? row->toEndTunnelPlanetOb.get() : nullptr;
      const TunnelEngineCtrl* e = row ? row->toStartTunnelPlanetOb.get() : nullptr;
      if (!to || !e || !c || !f || !row->planetTunnelBtn || !row->planetTunnelBtn->IsInteractable()) continue;
      if (row->tunnelEnginePrice > c->captainDateX_money) continue;
      // Where the jump would end: at the target itself for an engine with isBack set, otherwise 80
      // units aside and 20 up from it.
      const eng::Vector3 end = e->isBack ? to->position() : to->position() + eng::Vector3(80, 20, 0);
      // Keeps a margin of 100 units over the engine's shortest jump: with a minimum of 500, a way
      // of 580 is left out and one of 600 is taken.
      if (eng::Vector3::Distance(e->transform()->position(), end) < e->minWarpDistance + 100) continue;
      rows.push_back(row);
    }
    return rows.empty() ? nullptr : Pick(rows);
  }

  bool BuyJump(TunnelUI& tunnel, bool docked) {
    TunnelSlotUI* row = WarpRow(tunnel);
    // False without recover_ means that there was nothing to buy; the callers use this to tell it
    // from a failed purchase. A row that was found also proves that there is a captain, so his
    // funds can be read below without a test.
    if (!row) return false;
    CaptainDateX* c = Captain();
    const float funds = c->captainDateX_money;
    const std::string where = NameOf(row->toEndTunnelPlanetOb.get());
    TunnelEngineCtrl* engine = row->toStartTunnelPlanetOb.get();
    if (!Press(row->planetTunnelBtn.get()))
      return Unanswered("warp service: the row to " + where + " cannot be pressed");
    Frames(0.05f);
    const ShipMove* m = FlagMove();
    // Both signs are needed: the flagship is on its way to the tunnel and the fare has been taken.
    if (!m || !m->isToTunnel || !(c->captainDateX_money < funds))
      return Unanswered(eng::Format("warp service: the row to %s did not start a jump (funds %.0f, were %.0f)",
                                    where.c_str(), c->captainDateX_money, funds));
    StartJump(engine, eng::Format("to %s from %s", where.c_str(), docked ? "the station" : "open space"));
    return true;
  }

  bool WarpFromStation() {
    StationbannerUI* b = Banner();
    ShipStationUI* s = Screens();
    TunnelUI* tunnel = s ? s->tunnelUI.get() : nullptr;
    StationContrl* station = s ? s->stationPlayerChoosStationContrl.get() : nullptr;
    // A station without a tunnel engine sells no jumps, which is no fault; the fleet then leaves
    // by the star map.
    if (!b || !tunnel || !station || !station->station_TunnelEngineCtrl) return false;
    if (!Press(b->tunnelLeaveStationBtn.get())) return false;
    Frames(0.4f);
    if (!Shown(tunnel->tunnelUIInterface))
      return Unanswered("station menu: the warp button did not open the warp service");
    if (!BuyJump(*tunnel, true)) {
      if (recover_) return false;
      // Nothing to buy: the menu stays and the fleet leaves by the star map.
      return false;
    }
    return true;
  }

  bool WarpFromOpenSpace() {
    PlayerUI* hud = Hud();
    ShipStationUI* s = Screens();
    TunnelUI* tunnel = s ? s->tunnelUI.get() : nullptr;
    if (!hud || !tunnel || !Click(hud->backNeartog.get())) return false;
    Frames(0.4f);
    if (!hud->backNeartog->isOn() || !Shown(tunnel->tunnelUIInterface))
      return Unanswered("flight HUD: the warp toggle did not open the warp service");
    if (BuyJump(*tunnel, false)) return true;
    if (recover_) return false;
    Click(hud->backNeartog.get());  // nothing to buy: the toggle off again
    Frames(0.3f);
    return false;
  }

  // The flight HUD's star map view switched on, or the toggle reported as unanswered.
  bool StarMapView(PlayerUI& hud) {
    if (!Choose(hud.playerMiniMapInfoTog.get()))
      return Unanswered("flight HUD: the star map toggle does not switch on (" +
                        WidgetState(hud.playerMiniMapInfoTog.get()) + ")");
    Frames(0.3f);
    return true;
  }

  // The return button stands beside the star map view.
  bool ReturnToStation() {
    PlayerUI* hud = Hud();
    if (!hud) return false;
    if (!StarMapView(*hud)) return false;
    const size_t heard = messages_.size();
    if (!Press(hud->backSationBtn.get()))
      return Unanswered("flight HUD: the return button cannot be pressed (" + WidgetState(hud->backSationBtn.get()) +
                        ")");
    // A fight that began in the moment since the view opened refuses it.
    bool going = false;
    for (size_t i = heard < messages_.size() ? heard : 0; i < messages_.size(); ++i)
      going |= messages_[i].find(kReturning) != std::string::npos;
    if (!going) {
      // A refusal is a normal outcome and is just noted. FlightTurn chooses again later.
      Note("return refused: " + (messages_.size() > heard ? messages_.back() : std::string("no word")));
      return false;
    }
    StartMove(MoveKind::Return, nullptr, "from " + SystemName());
    // Set after StartMove, which resets all of move_. Pressed at 300 s, the fade is taken to be
    // over at 302.2 s, and WatchMove then looks at where the fleet stands.
    move_.broughtBy = clock_ + kFade;
    return true;
  }

  bool StarMapInFlight() {
    PlayerUI* hud = Hud();
    if (!hud) return false;
    if (!StarMapView(*hud)) return false;
    return GoOnStarMap(false);
  }

  // ---------------------------------------------------------------------------------------------
  // in flight

  // Nothing under way: no fight, jump, leave, dock or move target.
  bool Idle() const {
    // The driver's own records come first, then the game's flags. Unlike Parked, this does not ask
    // about the pursuit countdown: a fleet that a pursuit may still find can be sent on its way as
    // well.
    if (move_.kind != MoveKind::None || jump_.on) return false;
    const ShipMove* m = FlagMove();
    const AIShipCtrl* ai = FlagAi();
    if (!m || !ai) return false;
    return !m->isWar && !m->isInStation && !m->isLeaveStation && !m->isToTunnel && Attackers().empty() &&
           !ai->aiMovetarget;
  }

  static bool Usable(const eng::Selectable* w) { return w && w->IsActive() && w->IsInteractable(); }

  void FlightTurn() {
    // Play on until docked or idle for a moment, now and then saving on the way.
    float idle = 0;
    while (!Done() && !recover_ && InCampaign() && !Docked()) {
      Frame();
      // Any frame that is not idle sets the time back to 0, so short gaps between two states do
      // not count. More than 2 s in a row are needed.
      idle = Idle() ? idle + kFrame : 0;
      if (idle > 2) break;
      // Drawn once a frame: 0.0002 at 60 frames a second is about one save in 83 s of flight
      // without a fight.
      if (!recover_ && !Fighting() && Chance(0.0002)) {
        SaveGame();
        if (!recover_ && Chance(0.3)) LoadGame(lastSlot_, false);
        return;
      }
    }
    if (Done() || recover_ || !InCampaign() || Docked()) return;
    // Idle in open space (after a jump): home, another system, or another jump, by whichever of
    // the HUD's ways is offered.
    PlayerUI* hud = Hud();
    const bool map = hud && Usable(hud->playerMiniMapInfoTog.get());
    const bool warp = hud && Usable(hud->backNeartog.get());
    if (!map && !warp) {
      // Dated back to the start of the idle time. It outlives this turn, since each later turn
      // brings just 2 s or so more, and it is cleared when the fleet docks or a way on is offered.
      if (strandedSince_ < 0) strandedSince_ = clock_ - idle;
      if (clock_ - strandedSince_ > limits_.move)
        Stop("move", strandedSince_,
             eng::Format("stranded in open space for %.0f s: no star map (%s) and no warp toggle (%s): ",
                         clock_ - strandedSince_, WidgetState(hud ? hud->playerMiniMapInfoTog.get() : nullptr).c_str(),
                         WidgetState(hud ? hud->backNeartog.get() : nullptr).c_str()) +
                 FlagshipState());
      return;
    }
    strandedSince_ = -1;
    const int choice = Between(0, 9);
    // With both ways offered, 0 to 3 return to the station, 4 to 7 go by the star map and 8 and 9
    // buy a jump. Without the warp toggle this first branch takes all numbers; without the star
    // map all of them go to the warp.
    if (map && (choice < 4 || !warp)) ReturnToStation();
    else if (map && choice < 8) StarMapInFlight();
    else WarpFromOpenSpace();
    Frames(0.5f);
  }

  // The engine's numbers for a seed are fixed by the C++ standard, but those of the distributions
  // are not: another standard library can play the same seed differently.
  std::mt19937_64 rng_;
  // Game seconds to play. Setting it to clock_ ends the run early.
  float budget_;
  Limits limits_;
  Report report_;
  // Game seconds since the run began, title screens and recoveries included.
  float clock_ = 0;
  bool recover_ = false;
  int listener_ = 0;
  int rank_ = 0;  // the captain's rank as last seen
  // The slot of the last checked save in this campaign, or -1.
  int lastSlot_ = -1;
  // The fleet at the last press of a save slot.
  Saved saved_;
  std::vector<std::string> messages_;
  float strandedSince_ = -1;  // idle in open space with no way on since
  float parkedSince_ = -1;    // the fleet parked (Parked) since, or -1
  bool parkedReported_ = false;  // this parked state is reported
  bool fighting_ = false;
  float fightStart_ = 0;
  bool fightReported_ = false;
  unsigned batteriesFrame_ = 0;
};

}  // namespace

Report Play(uint64_t seed, float seconds, const Limits& limits) {
  Driver driver(seed, seconds, limits);
  Report r = driver.Run();
  // The rest clears what outlives a scene: input, the event system, the list of objects kept over
  // loads and the preferences with their save slots. Without it a second run in the same process
  // would begin with leftovers of this one. The report is a copy and does not depend on the
  // driver.
  test_scene::EndGameScene();
  eng::Input::Reset();
  eng::EventSystem::Reset();
  DoNotDestroyOnLoad_perName::list.clear();
  eng::Prefs::DeleteAll();
  return r;
}

// The first line holds the totals as key=value pairs, and one line follows for each stuck state in
// the order of reporting. The seed is repeated in each of them, so a single line is enough to play
// the run again.
std::vector<std::string> Summary(const Report& r) {
  std::vector<std::string> out;
  out.push_back(eng::Format(
      "campaign seed=%llu seconds=%.0f fights=%d longest_fight=%.1f moves=%d longest_move=%.1f jumps=%d "
      "longest_jump=%.1f saves=%d loads=%d trades=%d missions=%d weapons=%d upgrades=%d repairs=%d docks=%d "
      "losses=%d rank=%d promotions=%d refusals=%d parked=%d stuck=%zu",
      (unsigned long long)r.seed, r.seconds, r.fights, r.longestFight, r.moves, r.longestMove, r.jumps, r.longestJump,
      r.saves, r.loads, r.trades, r.missions, r.weaponsBought, r.upgrades, r.repairs, r.docks, r.losses, r.rank,
      r.promotions, r.refusals, r.parked, r.stuck.size()));
  for (const Stuck& s : r.stuck)
    out.push_back(eng::Format("stuck seed=%llu kind=%s at=%.1f lasted=%.1f | ", (unsigned long long)r.seed,
                              s.kind.c_str(), s.at, s.lasted) +
                  s.line);
  return out;
}

}  // namespace campaign
