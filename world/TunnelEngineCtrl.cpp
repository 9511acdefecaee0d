/*
 * Carries one bound ship at a time through a warp jump, either out from a station or, when isBack
 * is set, on a one-off return engine that destroys itself afterwards. Binding a ship only stores
 * it; the physics step waits for the ship and its destination, then starts the jump. From there
 * each stage starts the next when its tween completes: turn, open the tunnel, accelerate, cruise,
 * brake, end. tunnelMoveOB is the lock the stages share, and Release clears it whether the jump
 * ends, is refused or is aborted. The destination, moveTtargets, must be set by the physics step
 * that follows the binding, or the binding is dropped.
 */
#include "world/TunnelEngineCtrl.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "ships/WarInfoFeed.h"
#include "world/CamRig.h"
#include "world/PlanetTunel.h"
#include "world/Rubish.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"
#include "world/TunnelEffect.h"
#include "world/ZhanshiHome.h"

ENG_REGISTER(TunnelEngineCtrl, eng::MonoBehaviour) {
  t.field("tunnelMoveOB", &TunnelEngineCtrl::tunnelMoveOB)
      .field("showDebug", &TunnelEngineCtrl::showDebug)
      .field("startPos", &TunnelEngineCtrl::startPos)
      .field("minWarpDistance", &TunnelEngineCtrl::minWarpDistance)
      .field("maxWarpDistance", &TunnelEngineCtrl::maxWarpDistance)
      .field("maxWarpSpeed", &TunnelEngineCtrl::maxWarpSpeed)
      .field("fullWarpTime", &TunnelEngineCtrl::fullWarpTime)
      .field("moveTtargets", &TunnelEngineCtrl::moveTtargets)
      .field("canMoveObList", &TunnelEngineCtrl::canMoveObList)
      .field("isBack", &TunnelEngineCtrl::isBack);
}

namespace {

using ship_links::Live;

// Prefers the camera held by the prefab manager and falls back to the engine's main one. The
// result is null when there is no camera or it has no CamRig, so callers must test it.
CamRig* Rig() {
  PreFabManeger* prefabs = Live(Singleton::preFabManeger);
  eng::Camera* camera = prefabs ? prefabs->mainCamera.get() : nullptr;
  if (!camera) camera = eng::Camera::main();
  return camera ? camera->GetComponent<CamRig>() : nullptr;
}

void CameraDistance(float d) {
  if (CamRig* rig = Rig()) rig->carmeraDistance = d;
}

void PlanetSpin(float speed) {
  if (PlayerManager* pm = Live(Singleton::playerManager)) pm->planetRotspeed = speed;
}

// Adding and removing the listener both build their handler here, so the two name the same object
// and method.
OneCallBack LostHandler(TunnelEngineCtrl* engine) {
  return OneCallBack::Bind(eng::Ref<TunnelEngineCtrl>(engine), &TunnelEngineCtrl::FleetLost);
}

PlayerUI* Hud() {
  UIManager* ui = Live(Singleton::uIManager);
  GameUI* screens = ui ? ui->gameUI.get() : nullptr;
  return screens ? screens->playerUI.get() : nullptr;
}

}  // namespace

// Overrides whatever the scene set for the two limits. fullTunnelDistance is the stretch covered
// while speed rises evenly from 0 to 200: with fullWarpTime 3 it is 300 units. The 200 is written
// twice and must change in both places.
void TunnelEngineCtrl::Start() {
  maxWarpDistance = 900000;
  maxWarpSpeed = 200;
  fullTunnelDistance = fullWarpTime * 200 * 0.5f;
}

void TunnelEngineCtrl::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

void TunnelEngineCtrl::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

// Reacts only to a std::string payload of "playerDie", and only when the bound ship is the
// flagship; an engine carrying another ship goes on. The pointer form of any_cast gives null for
// other payload types instead of throwing.
void TunnelEngineCtrl::FleetLost(const std::any& obs) {
  const auto* text = std::any_cast<std::string>(&obs);
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!text || *text != "playerDie" || !ship || ship->gameObject() != PlayerManager::Flagship()) return;
  AbortJump();
}

// Breaks off a binding or a jump at whatever stage it has reached. The tweens go first, since
// their callbacks would otherwise start the next stage. The ship's flags and the isTunnel test
// must come before Release, which forgets the ship and clears isTunnel.
void TunnelEngineCtrl::AbortJump() {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (ship) eng::Tweens::Kill(ship);
  eng::Tweens::Kill(transform());
  if (ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr) {
    move->isToTunnel = false;
    move->isLeaveStation = false;
  }
  // Camera distance and planet spin were changed only if the jump had begun; a ship still on its
  // approach leaves both alone.
  if (isTunnel) {
    CameraDistance(kFlightCameraDistance);
    PlanetSpin(0.1f);
  }
  if (TunnelEffect* tunnel = Live(nowTunnelEffect)) eng::Destroy(tunnel->gameObject());
  nowTunnelEffect = nullptr;
  Release();
  if (isBack) eng::Destroy(gameObject());
}

// A ship that is bound while isTunnel is false is still waiting. A station engine lets it
// approach, pulls it in once it is within kPullDistance, and jumps once it is within
// kBindDistance. A return engine jumps at once from where it stands.
void TunnelEngineCtrl::FixedUpdate() {
  if (tunnelMoveOB && !isTunnel) {
    eng::Transform* ship = Live(tunnelMoveOB);
    eng::Transform* goal = Live(moveTtargets);
    if (!ship || !goal) {
      // The ship or its destination went away while bound: nothing to jump.
      eng::Log::Warning(gameObject()->name + ": 迁跃的飞船或目的地已不存在");
      if (ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr) move->isToTunnel = false;
      Release();
      if (isBack) eng::Destroy(gameObject());
      return;
    }
    if (!isBack) {
      const float d = eng::Vector3::Distance(ship->position(), transform()->position());
      if (d <= kBindDistance) {
        // Set before the call, because a refused jump runs Release inside it and clears isTunnel
        // again; set afterwards, the flag would stay true with no ship bound, and later bindings
        // would never start.
        isTunnel = true;
        pulling_ = false;
        // The offset makes the ship arrive beside the destination, not inside it. CheckScene adds
        // the same offset when it measures jumps, so the two must stay alike. A return jump uses
        // the bare position.
        WarpTunnelGO(goal->position() + eng::Vector3(kStationOffsetX, kStationOffsetY, 0));
      } else if (d <= kPullDistance && !pulling_) {
        PullIn(ship);
      }
    } else {
      isTunnel = true;
      WarpTunnelBack(goal->position());
    }
  }
  if (isforward) {
    // Counts down from kFollowDelay once acceleration has begun, then stays at or below zero, so
    // following runs in each physics step until Release resets the timer.
    timer -= eng::Time::fixedDeltaTime;
    if (timer <= 0) Follow();
  }
}

// On an outbound jump the engine itself turns after the ship at a limited rate, and the tunnel,
// its child, swings with it. On a return the tunnel stands at the destination, so it is turned
// directly.
void TunnelEngineCtrl::Follow() {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!ship) return;
  if (!isBack) {
    const eng::Vector3 to = ship->position() - transform()->position();
    // A ship exactly at the engine's position gives no direction to look along.
    if (to.sqrMagnitude() <= 0) return;
    transform()->set_rotation(eng::Quaternion::RotateTowards(transform()->rotation(), eng::Quaternion::LookRotation(to),
                                                            kFollowTurnSpeed * eng::Time::fixedDeltaTime));
  } else if (TunnelEffect* tunnel = Live(nowTunnelEffect)) {
    tunnel->transform()->LookAt(ship->position(), transform()->forward());
  }
}

// Hands the last stretch of the approach to a tween. The autopilot is switched off and the speeds
// are zeroed so that nothing else moves the ship meanwhile; pulling_ keeps the next physics steps
// from starting the tween again.
void TunnelEngineCtrl::PullIn(eng::Transform* ship) {
  pulling_ = true;
  if (AIShipCtrl* ai = ship->GetComponent<AIShipCtrl>()) ai->set_enabled(false);
  if (ShipMove* move = ship->GetComponent<ShipMove>()) {
    move->shipMove_nowForwardSpeed = 0;
    move->shipMove_nowUpSpeed = 0;
    move->shipMove_nowRotateSpeed = 0;
  }
  eng::Tweens::Move(ship, transform()->position(), kPullTime).SetEase(eng::Ease::OutCubic);
}

// Does nothing for a dead ship or when a ship is already bound, so the first binding wins. The
// autopilot is then sent to this engine, which brings the ship within the distances that the
// physics step tests.
void TunnelEngineCtrl::SetTunnelGoOb(eng::Ref<eng::Transform> ship) {
  eng::Transform* s = Live(ship);
  if (!s || tunnelMoveOB) return;
  tunnelMoveOB = s;
  if (ShipMove* move = s->GetComponent<ShipMove>()) move->isToTunnel = true;
  if (AIShipCtrl* ai = s->GetComponent<AIShipCtrl>()) {
    ai->set_enabled(true);
    ai->SetMoveTarget(transform(), 3, 5);
  }
}

// Gives the autopilot no target, unlike the outbound binding, because a return jump needs no
// approach.
void TunnelEngineCtrl::SetTunnelBackOb(eng::Ref<eng::Transform> ship) {
  eng::Transform* s = Live(ship);
  if (!s || tunnelMoveOB) return;
  tunnelMoveOB = s;
  if (ShipMove* move = s->GetComponent<ShipMove>()) move->isToTunnel = true;
}

// Aims at the position the target has now; a target that moves later is not followed.
void TunnelEngineCtrl::TunnelLookOb(eng::Ref<eng::Transform> target) {
  if (eng::Transform* t = Live(target)) eng::Tweens::LookAt(transform(), t->position(), kTurnTime);
}

// Searches inactive engines too, as a hidden one can still hold a ship. Engines already being
// destroyed do not count, nor does the one passed as except.
bool TunnelEngineCtrl::BoundElsewhere(const eng::Transform* ship, const TunnelEngineCtrl* except) {
  if (!ship) return false;
  for (TunnelEngineCtrl* e : eng::World::FindObjectsOfType<TunnelEngineCtrl>(true))
    if (e != except && e->tunnelMoveOB.get() == ship && !e->gameObject()->isDestroyed()) return true;
  return false;
}

// Splits the line from the engine to the target into acceleration, cruise and braking. With
// fullTunnelDistance 300, a jump of 1000 units cruises from 300 to 700, while one of 400 is too
// short to cruise and both points fall at 200. A target nearer than minWarpDistance returns false,
// with the points of the previous plan left in place.
bool TunnelEngineCtrl::Plan(eng::Vector3 target) {
  const eng::Vector3 e = transform()->position();
  realTarget = target;
  tunnelVel = (target - e).normalized();
  const float distance = eng::Vector3::Distance(e, realTarget);
  if (distance < minWarpDistance) return false;
  // A target that is too far is not refused but brought nearer along the same line: at 1,000,000
  // units the ship stops at 900,000.
  if (distance > maxWarpDistance) realTarget = e + tunnelVel * maxWarpDistance;
  const float d = eng::Vector3::Distance(e, realTarget);
  const float l = fullTunnelDistance;
  if (d < 2 * l) {
    tunnelStartBPos = tunnelEndAPos = e + tunnelVel * (d * 0.5f);
  } else {
    tunnelStartBPos = e + tunnelVel * l;
    tunnelEndAPos = e + tunnelVel * (d - l);
  }
  return true;
}

// Zero when the two points coincide or there is no speed, which tells Cruise to go straight to
// braking.
float TunnelEngineCtrl::CruiseTime() const {
  return maxWarpSpeed > 0 ? eng::Vector3::Distance(tunnelStartBPos, tunnelEndAPos) / maxWarpSpeed : 0.0f;
}

// Both directions call this after Plan has accepted the target, so a refused jump leaves camera,
// music and planets untouched. EndJump and AbortJump set camera and spin to fixed flight values,
// not to what they were before.
void TunnelEngineCtrl::BeginJump() {
  CameraDistance(kJumpCameraDistance);
  if (AudioManager* audio = Live(Singleton::audioManager)) StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
  PlanetSpin(0);
}

void TunnelEngineCtrl::WarpTunnelGO(eng::Vector3 target) {
  if (!Plan(target)) {
    eng::Log::Info("小于最小跃迁距离");
    // The flag must be cleared before Release, which drops the reference to the ship.
    if (eng::Transform* ship = Live(tunnelMoveOB))
      if (ShipMove* move = ship->GetComponent<ShipMove>()) move->isToTunnel = false;
    Release();
    return;
  }
  BeginJump();
  // The station may be hidden behind the ship while the jump runs; its tunnel must not go with it.
  homeParent_ = transform()->parent();
  // Keeps the world position. Release puts the engine back under homeParent_, so each way out of
  // the jump has to pass through it.
  if (homeParent_) transform()->SetParent(nullptr, true);
  eng::Ref<TunnelEngineCtrl> self(this);
  // The callback holds a Ref, not a bare this, since the engine may be destroyed before the turn
  // is over. The later stages do the same.
  eng::Tweens::LookAt(transform(), realTarget, kTurnTime).SetEase(eng::Ease::InCubic).OnComplete([self] {
    if (TunnelEngineCtrl* e = Live(self)) e->ShipTurn(true);
  });
}

// Unlike a refused outbound jump, a refusal here also tells the player, switches the return toggle
// off and destroys the engine, which exists for this one trip.
void TunnelEngineCtrl::WarpTunnelBack(eng::Vector3 target) {
  if (!Plan(target)) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>空间站拒绝：安全和成本致迁跃距离否决</color>");
    if (PlayerUI* hud = Hud())
      if (eng::Toggle* toggle = hud->backNeartog.get()) toggle->set_isOn(false);
    if (eng::Transform* ship = Live(tunnelMoveOB))
      if (ShipMove* move = ship->GetComponent<ShipMove>()) move->isToTunnel = false;
    Release();
    eng::Destroy(gameObject());
    return;
  }
  BeginJump();
  ShipTurn(false);
}

// Turns the ship to the target, then opens the tunnel and sets off. The callback reads the ship
// from the engine again, so a jump released during the turn goes no further.
void TunnelEngineCtrl::ShipTurn(bool fromStation) {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!ship) return;
  eng::Ref<TunnelEngineCtrl> self(this);
  eng::Tweens::LookAt(ship, realTarget, kShipTurnTime).SetEase(eng::Ease::InCubic).OnComplete([self, fromStation] {
    TunnelEngineCtrl* e = Live(self);
    eng::Transform* s = e ? Live(e->tunnelMoveOB) : nullptr;
    if (!s) return;
    // A departing ship moves under its captain's object, if it has one, with its world position
    // kept.
    if (fromStation) {
      const ShipDateX* record = s->GetComponent<ShipDateX>();
      if (const CaptainDateX* captain = record ? record->ShipDateX_captainer.get() : nullptr)
        s->SetParent(captain->transform(), true);
    }
    e->OpenTunnel(fromStation ? e->transform() : Live(e->moveTtargets));
    e->Accelerate();
  });
}

// The jump does not depend on the tunnel: without a prefab or a parent it logs a warning and the
// ship still flies, with the later stages testing nowTunnelEffect before use. An outbound tunnel
// hangs on the engine, a return one on the destination.
void TunnelEngineCtrl::OpenTunnel(eng::Transform* parent) {
  if (AudioManager* audio = Live(Singleton::audioManager)) audio->GetPlayingAudioClip("迁跃场1", audio->AudioNorSourceplay);
  PreFabManeger* prefabs = Live(Singleton::preFabManeger);
  eng::GameObject* prefab = prefabs ? prefabs->tunnelPrefab.get() : nullptr;
  if (!prefab || !parent) {
    eng::Log::Warning(gameObject()->name + ": 没有迁跃隧道模板，迁跃不显示隧道");
    return;
  }
  eng::GameObject* tunnel = eng::Instantiate(prefab, parent);
  eng::Transform* t = tunnel->transform();
  t->set_localPosition(eng::Vector3::zero());
  if (isBack) {
    // It stands at the destination and opens toward where the ship sets out.
    const eng::Vector3 back = transform()->position() - t->position();
    if (back.sqrMagnitude() > 0) t->set_rotation(eng::Quaternion::LookRotation(back, transform()->forward()));
  } else {
    t->set_localRotation(eng::Quaternion::identity());
  }
  const float d = eng::Vector3::Distance(transform()->position(), realTarget);
  // Only the length follows the jump: 1000 units give a z scale of 4000. The distance runs to
  // realTarget, so it is already shortened for targets beyond the maximum.
  t->set_localScale(eng::Vector3(kTunnelWidth, kTunnelWidth, 4 * d));
  nowTunnelEffect = tunnel->GetComponent<TunnelEffect>();
  // Half the acceleration time, so with fullWarpTime 3 the fade-in lasts 1.5 s and is over before
  // the cruise.
  if (TunnelEffect* effect = nowTunnelEffect.get()) effect->StartWarpTunnel(fullWarpTime * 0.5f);
}

// The cubic ease starts slowly: halfway through fullWarpTime the ship has covered an eighth of the
// stretch.
void TunnelEngineCtrl::Accelerate() {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!ship) return;
  eng::Ref<TunnelEngineCtrl> self(this);
  eng::Ref<eng::Transform> shipRef(ship);
  warpStartTime = 0;
  eng::Tweens::Move(ship, tunnelStartBPos, fullWarpTime)
      .SetEase(eng::Ease::InCubic)
      .OnStart([self, shipRef] {
        TunnelEngineCtrl* e = Live(self);
        eng::Transform* s = Live(shipRef);
        if (!e || !s) return;
        if (ShipMove* move = s->GetComponent<ShipMove>()) {
          move->isInStation = false;
          move->isLeaveStation = true;
        }
        // From here the tweens alone steer the ship; Release switches the autopilot on again.
        if (AIShipCtrl* ai = s->GetComponent<AIShipCtrl>()) ai->set_enabled(false);
        eng::Tweens::LookAt(s, e->realTarget, kShipTurnTime);
        e->isforward = true;
      })
      .OnUpdate([self] {
        if (TunnelEngineCtrl* e = Live(self)) {
          e->warpStartTime += eng::Time::deltaTime;
          // The speed is worked out from elapsed time, not measured from the tween: at 200 and
          // fullWarpTime 3 it reads 100 after 1.5 s. The cap holds it at the maximum if the last
          // frame runs over.
          e->nowWarpSpeed = e->maxWarpSpeed * std::min(e->warpStartTime / e->fullWarpTime, 1.0f);
        }
      })
      .OnComplete([self] {
        if (TunnelEngineCtrl* e = Live(self)) e->Cruise();
      });
}

// A short jump has no middle stretch and brakes at once. Otherwise the ship moves evenly, so 400
// units at 200 take 2 s.
void TunnelEngineCtrl::Cruise() {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!ship) return;
  const float seconds = CruiseTime();
  if (seconds <= 0) {
    Decelerate();
    return;
  }
  nowWarpSpeed = maxWarpSpeed;
  eng::Ref<TunnelEngineCtrl> self(this);
  eng::Tweens::Move(ship, tunnelEndAPos, seconds).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (TunnelEngineCtrl* e = Live(self)) e->Decelerate();
  });
}

// Mirrors the acceleration with the opposite ease, and the tunnel fades out during the first half.
void TunnelEngineCtrl::Decelerate() {
  eng::Transform* ship = Live(tunnelMoveOB);
  if (!ship) return;
  eng::Ref<TunnelEngineCtrl> self(this);
  warpEndTime = fullWarpTime;
  eng::Tweens::Move(ship, realTarget, fullWarpTime)
      .SetEase(eng::Ease::OutCubic)
      .OnStart([self] {
        TunnelEngineCtrl* e = Live(self);
        if (TunnelEffect* tunnel = e ? Live(e->nowTunnelEffect) : nullptr) tunnel->EndWarpTunnel(e->fullWarpTime * 0.5f);
      })
      .OnUpdate([self] {
        if (TunnelEngineCtrl* e = Live(self)) {
          // Stopping at 0 keeps the speed from turning negative when the last frame overruns: with
          // 0.75 s of 3 left and a maximum of 200 it reads 50.
          e->warpEndTime = std::max(e->warpEndTime - eng::Time::deltaTime, 0.0f);
          e->nowWarpSpeed = e->maxWarpSpeed * e->warpEndTime / e->fullWarpTime;
        }
      })
      .OnComplete([self] {
        if (TunnelEngineCtrl* e = Live(self)) e->EndJump();
      });
}

// The normal end of a jump. The ship's flags are cleared while tunnelMoveOB still holds it, and
// the return engine is destroyed last, after Release has handed the ship back.
void TunnelEngineCtrl::EndJump() {
  eng::Transform* ship = Live(tunnelMoveOB);
  ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr;
  if (move) {
    move->isToTunnel = false;
    move->isLeaveStation = false;
    move->isInStation = false;
  }
  CameraDistance(kFlightCameraDistance);
  // A return tunnel is a child of the destination, so destroying the engine would leave it
  // standing.
  if (TunnelEffect* tunnel = Live(nowTunnelEffect)) eng::Destroy(tunnel->gameObject());
  nowTunnelEffect = nullptr;
  isforward = false;
  isTunnel = false;
  timer = kFollowDelay;
  // The panel stays closed for a ship in battle; a ship without ShipMove counts as not in battle.
  if (!move || !move->isWar) ship_links::ShowShipAndHangarPanel();
  PlanetSpin(0.1f);
  Release();
  if (isBack) eng::Destroy(gameObject());
}

// Frees the engine for the next binding and gives the ship back to its pilot. It also copes with a
// ship that is gone: the engine's own state is reset first, and only then is the ship looked at.
void TunnelEngineCtrl::Release() {
  eng::Transform* ship = Live(tunnelMoveOB);
  tunnelMoveOB = nullptr;
  moveTtargets = nullptr;
  isforward = false;
  isTunnel = false;
  pulling_ = false;
  timer = kFollowDelay;
  // If the former parent has gone meanwhile, the engine stays at the root of the scene.
  if (eng::Transform* home = Live(homeParent_)) transform()->SetParent(home, true);
  homeParent_ = nullptr;
  if (!ship) return;
  // The ship flies on from where the jump left it, under its own control again, and not back here.
  if (AIShipCtrl* ai = ship->GetComponent<AIShipCtrl>()) {
    ai->set_enabled(true);
    ai->aiMovetarget = nullptr;
  }
  if (ShipMove* move = ship->GetComponent<ShipMove>()) {
    // The tweens turned the ship without going through ShipMove, so its stored heading is taken
    // afresh from the real one, and the old speeds are dropped.
    move->shipMove_nowRotateAngle = ship->rotation().eulerAngles().y;
    move->shipMove_nowRotateSpeed = 0;
    move->shipMove_nowForwardSpeed = 0;
    move->shipMove_nowUpSpeed = 0;
  }
}

// One of the four components is enough, but it must sit on the object itself; children are not
// searched.
bool TunnelEngineCtrl::IsDestination(const eng::GameObject& g) {
  return g.GetComponent<Rubish>() || g.GetComponent<StationEnemyBasic>() || g.GetComponent<ZhanshiHome>() ||
         g.GetComponent<PlanetTunel>();
}

// Collects faults as text and goes on after each one, so a single run reports them together; an
// empty list means none were found. The objects are gathered from all roots before any station is
// checked, because a station and the arrival points that move it may lie under different roots.
std::vector<std::string> TunnelEngineCtrl::CheckScene(const std::string& file,
                                                      const std::vector<eng::GameObject*>& roots) {
  std::vector<std::string> errors;
  auto fault = [&](const eng::GameObject* g, const char* component, const std::string& field, const std::string& what) {
    errors.push_back(content_fault::Fault(file, g, component, field, what));
  };
  std::vector<StationContrl*> stations;
  std::vector<const SolarManager*> solars;
  std::vector<const SolarSolt*> points;
  for (const eng::GameObject* ob : roots) {
    for (StationContrl* s : ob->GetComponentsInChildren<StationContrl>(true)) stations.push_back(s);
    for (SolarManager* m : ob->GetComponentsInChildren<SolarManager>(true)) solars.push_back(m);
    for (SolarSolt* p : ob->GetComponentsInChildren<SolarSolt>(true)) points.push_back(p);
    for (eng::Transform* t : ob->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->tag == "Tunnel" && !t->GetComponent<PlanetTunel>())
        fault(t->gameObject(), "PlanetTunel", "planetTunelENName", "an object tagged \"Tunnel\" without its PlanetTunel");
  }
  for (const StationContrl* station : stations) {
    const TunnelEngineCtrl* engine = station->station_TunnelEngineCtrl.get();
    if (!engine) continue;
    // The station stands where it was put, or at every arrival point when the points move it.
    const eng::Vector3 beside = engine->transform()->position() - station->transform()->position();
    std::vector<eng::Vector3> places = {engine->transform()->position()};
    // Only a manager that refers to this station adds the arrival points; the engine keeps its
    // offset from the station at each of them.
    for (const SolarManager* m : solars)
      if (m->solarSatationDateX && m->solarSatationDateX->gameObject() == station->gameObject())
        for (const SolarSolt* p : points) places.push_back(p->transform()->position() + SolarSolt::kStationOffset + beside);
    for (size_t i = 0; i < engine->canMoveObList.size(); ++i) {
      const std::string field = eng::Format("canMoveObList[%zu]", i);
      const eng::GameObject* goal = engine->canMoveObList[i].get();
      if (!goal) {
        fault(engine->gameObject(), "TunnelEngineCtrl", field, "no destination");
        continue;
      }
      if (!IsDestination(*goal))
        fault(engine->gameObject(), "TunnelEngineCtrl", field,
              "\"" + content_fault::PathOf(goal) + "\" is no graveyard, hostile station, proximity site or planet, so it has no fare");
      const eng::Vector3 end = goal->transform()->position() + eng::Vector3(kStationOffsetX, kStationOffsetY, 0);
      // -1 stands for no distance yet. The shortest jump decides: with places 500 and 900 units
      // away and a minimum of 600, the 500 is reported. If the nearest place passes, the farther
      // ones do too.
      float nearest = -1;
      for (const eng::Vector3& at : places) {
        const float d = eng::Vector3::Distance(at, end);
        if (nearest < 0 || d < nearest) nearest = d;
      }
      // The same strict comparison as in Plan, so a jump of exactly the minimum passes both. There
      // is no upper test, because Plan shortens long jumps.
      if (nearest >= 0 && nearest < engine->minWarpDistance)
        fault(engine->gameObject(), "TunnelEngineCtrl", field,
              eng::Format("the jump to \"%s\" would be %.0f units, under the least of %.0f", content_fault::PathOf(goal).c_str(),
                          (double)nearest, (double)engine->minWarpDistance));
    }
  }
  return errors;
}
