#include "ships/ShipManager.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/PoolManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "ships/AIShipCtrl.h"
#include "ships/FighterAi.h"
#include "ships/Forcefield_Mobile.h"
#if __has_include("ships/FighterContrl.h")
#include "ships/FighterContrl.h"
#endif
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

ENG_REGISTER(ShipManager, eng::MonoBehaviour) {
  t.field("ShipFight_ShipDie_Effect", &ShipManager::ShipFight_ShipDie_Effect)
      .field("ShipFight_FighterpDie_Effect", &ShipManager::ShipFight_FighterpDie_Effect)
      .field("attackTOplayerlist", &ShipManager::attackTOplayerlist)
      .field("_Basic_jieluezheShipDateXArray", &ShipManager::_Basic_jieluezheShipDateXArray)
      .field("teamPos", &ShipManager::teamPos)
      .field("teamShipTargetTranslist", &ShipManager::teamShipTargetTranslist)
      .field("laststationID", &ShipManager::laststationID)
      .field("timer", &ShipManager::timer);
}

namespace {

const char* const kAttackA = "AttacckA";
const char* const kAttackB = "AttacckB";

// A ship whose destruction was asked for this frame is gone for the battle already.
bool Alive(const eng::GameObject* g) { return g && !g->isDestroyed(); }
template <class T>
T* Live(const eng::Ref<T>& r) {
  T* p = r.get();
  return p && Alive(p->gameObject()) ? p : nullptr;
}
eng::GameObject* LiveObject(const eng::Ref<eng::GameObject>& r) {
  eng::GameObject* g = r.get();
  return Alive(g) ? g : nullptr;
}

ShipFightContrl* FightOf(const ShipDateX* s) { return s ? s->GetComponent<ShipFightContrl>() : nullptr; }
ShipEquip* EquipOf(const ShipDateX* s) { return s ? s->GetComponent<ShipEquip>() : nullptr; }
ShipMove* MoveOf(const ShipDateX* s) { return s ? s->GetComponent<ShipMove>() : nullptr; }
AIShipCtrl* AiOf(const ShipDateX* s) { return s ? s->GetComponent<AIShipCtrl>() : nullptr; }
eng::GameObject* ObjectOf(const ShipDateX* s) { return s ? s->gameObject() : nullptr; }
eng::Transform* TransformOf(const ShipDateX* s) { return s ? s->transform() : nullptr; }

bool AttackTargetAlive(const AIShipCtrl* ai) {
  eng::Transform* t = ai ? ai->aiAtacktarget.get() : nullptr;
  return t && Alive(t->gameObject());
}

PlayerManager* Player() { return Singleton::playerManager.get(); }

CaptainDateX* PlayerCaptain() {
  PlayerManager* pm = Player();
  return pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
}

ShipDateX* FlagshipData() {
  CaptainDateX* c = PlayerCaptain();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

// The ship of captain i, or null.
ShipDateX* CaptainShip(size_t i) {
  PlayerManager* pm = Player();
  if (!pm || i >= pm->_PlayerCaptainList.size()) return nullptr;
  CaptainDateX* c = pm->_PlayerCaptainList[i].get();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

// Puts the ship back under its captain's object (a leave manoeuvre may have moved it).
void UnderCaptain(ShipDateX* ship) {
  CaptainDateX* c = ship->ShipDateX_captainer.get();
  if (c && ship->transform()->parent() != c->transform()) ship->transform()->SetParent(c->transform());
}

void SetMoveTarget(ShipDateX* ship, eng::Transform* target, float distance, float angle) {
  if (AIShipCtrl* ai = AiOf(ship)) ai->SetMoveTarget(target, distance, angle);
}

// The mounted weapons and the autopilot on one target.
void AimAt(ShipFightContrl& fight, ShipEquip& equip, ShipDateX& ship, ShipDateX& target) {
  fight.Ship_weaponAttack_ob(&equip, target.gameObject());
  fight.Ship_attacktarget(&ship, target.transform());
}

void OpenFire(ShipFightContrl& fight, ShipEquip& equip) {
  fight.Ship_weaponIsopen(&equip, true);
  fight.Ship_fangkongIsopen(&equip, true);
  fight.Ship_CenterweaponIsopen(&equip, true);
}

std::string ColourName(const char* colour, const std::string& text) {
  return std::string("<color=") + colour + ">" + text + "</color>";
}

// Fleet ships an attacker may pick: those still shown, or the whole fleet when none is.
std::vector<eng::GameObject*> TargetableFleet(const std::vector<eng::Ref<eng::GameObject>>& teamlist) {
  std::vector<eng::GameObject*> shown, all;
  for (const auto& r : teamlist) {
    eng::GameObject* g = LiveObject(r);
    if (!g) continue;
    all.push_back(g);
    if (g->activeInHierarchy()) shown.push_back(g);
  }
  return shown.empty() ? all : shown;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle

void ShipManager::Start() {
  eng::Ref<PoolManager> pools = PoolManager::Create();
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pools || !pf) return;
  auto poolObjectOf = [](const eng::Ref<eng::GameObject>& g) -> eng::Ref<PoolObject> {
    return g ? g->GetComponent<PoolObject>() : nullptr;
  };
  pools->CreatePool(ShipFight_ShipDie_Effect, poolObjectOf(pf->ShipDieEffect), 0, 20, 20);
  pools->CreatePool(ShipFight_FighterpDie_Effect, poolObjectOf(pf->fighterDieEffect), 0, 20, 20);
}

void ShipManager::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_ShipAI_AicampsmallFight,
                           OneCallBack::Bind(eng::Ref<ShipManager>(this), &ShipManager::AIcampAttack));
  EventCenter::AddListen(MoreEventType::Event_gameWarType_CreateCaptain,
                         CreateCaptainCallBack::Bind(eng::Ref<ShipManager>(this), &ShipManager::CreateAiNewCaptainAndShip));
}

void ShipManager::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_ShipAI_AicampsmallFight,
                              OneCallBack::Bind(eng::Ref<ShipManager>(this), &ShipManager::AIcampAttack));
  if (EventCenter::HasEntry(MoreEventType::Event_gameWarType_CreateCaptain))
    EventCenter::RemoveListen(MoreEventType::Event_gameWarType_CreateCaptain,
                              CreateCaptainCallBack::Bind(eng::Ref<ShipManager>(this),
                                                          &ShipManager::CreateAiNewCaptainAndShip));
}

// ---------------------------------------------------------------------------------------------
// engagement

void ShipManager::AIcampAttack(const std::any&) {
  PlayerManager* pm = Player();
  if (!pm) return;
  // A copy: engaging never changes the list, but a handler further down the chain might.
  const std::vector<eng::Ref<ShipDateX>> attackers = attackTOplayerlist;
  for (const auto& r : attackers) {
    ShipDateX* ship = Live(r);
    if (!ship) continue;
    CaptainDateX* c = ship->ShipDateX_captainer.get();
    if (c && c->captainDateX_CampId == kPursuitCamp) AIfightPlayerShip(ship, pm->_PlayerShipList);
  }
  PlayerFightAiship(pm->_PlayerShipList);
}

void ShipManager::AIfightPlayerShip(eng::Ref<ShipDateX> shipx, const std::vector<eng::Ref<eng::GameObject>>& teamlist) {
  ShipDateX* ship = Live(shipx);
  const std::vector<eng::GameObject*> fleet = TargetableFleet(teamlist);
  if (!ship || fleet.empty()) return;
  eng::GameObject* pick = fleet[(size_t)eng::Random::Range(0, (int)fleet.size())];
  ShipDateX* target = pick->GetComponent<ShipDateX>();
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  ShipMove* move = MoveOf(ship);
  if (!target || !fight || !equip || !move) return;

  if (move->isWar) {
    if (AttackTargetAlive(AiOf(ship))) return;
    // Its target died: a fresh fleet target, and a refill for the new duel.
    fight->Ship_weaponAttack_ob(equip, pick);
    fight->Ship_attacktarget(ship, pick->transform());
    fight->SetShipstates(ship);
    fight->SetShield(ship, true);
    fight->Ship_CenterWeaponAttack_ob(equip, pick);
  } else {
    // Its enemy slot on the battle panel, as the chosen enemy, comes with the battle panel.
    fight->SetShipFight_layer(equip, kAttackB);
    AimAt(*fight, *equip, *ship, *target);
    fight->SetShipstates(ship);
    fight->SetShield(ship, true);
    fight->Ship_weaponIsopen(equip, true);
    fight->Ship_CenterweaponIsopen(equip, true);
    fight->Ship_CenterWeaponAttack_ob(equip, pick);
    fight->Ship_fangkongIsopen(equip, true);
    move->isInStation = false;
    move->isWar = true;
    UnderCaptain(ship);
  }
  SetMoveTarget(ship, pick->transform(), kEngageDistance, kEngageAngle);
}

void ShipManager::PlayerFightAiship(const std::vector<eng::Ref<eng::GameObject>>& teamlist) {
  if (attackTOplayerlist.empty()) return;
  ShipDateX* first = Live(attackTOplayerlist.front());
  TimeManager* clock = Singleton::timeManager.get();
  AudioManager* audio = Singleton::audioManager.get();
  for (const auto& r : teamlist) {
    eng::GameObject* ob = LiveObject(r);
    ShipDateX* ship = ob ? ob->GetComponent<ShipDateX>() : nullptr;
    ShipFightContrl* fight = FightOf(ship);
    ShipEquip* equip = EquipOf(ship);
    ShipMove* move = MoveOf(ship);
    AIShipCtrl* ai = AiOf(ship);
    if (first && fight && equip && move && ai) {
      if (!move->isWar) {
        ai->aiAtacktarget = first->transform();
        fight->SetShipFight_layer(equip, kAttackA);
        fight->Ship_attacktarget(ship, first->transform());
        fight->SetShield(ship, true);
        fight->SetShipstates(ship);
        fight->Ship_weaponAttack_ob(equip, first->gameObject());
        fight->Ship_CenterWeaponAttack_ob(equip, first->gameObject());
        OpenFire(*fight, *equip);
        move->isInStation = false;
        move->isWar = true;
        UnderCaptain(ship);
        ai->SetMoveDisct(kEngageDistance, kEngageAngle);
      } else if (!AttackTargetAlive(ai)) {
        fight->Ship_attacktarget(ship, first->transform());
        fight->Ship_weaponAttack_ob(equip, first->gameObject());
        fight->Ship_CenterWeaponAttack_ob(equip, first->gameObject());
      }
    }
    // Battle music takes over: the peace track fades on every call, once per fleet ship.
    if (clock) clock->playerMusicTimer = 0;
    if (audio) StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
  }
}

void ShipManager::JieuluezhecampAttack(const std::vector<eng::Ref<ShipDateX>>& shiplist) {
  PlayerManager* pm = Player();
  if (!pm) return;
  for (const auto& r : shiplist) {
    ShipDateX* ship = Live(r);
    if (ship && !AttackTargetAlive(AiOf(ship))) AIfightPlayerShip(ship, pm->_PlayerShipList);
  }
  PlayerFightAiship(pm->_PlayerShipList);
  PlayerFightSetUI();
}

void ShipManager::PlayerFightSetUI() {
  if (attackTOplayerlist.empty() || !Live(attackTOplayerlist.front())) return;
  // The star map, the battle panel's slots and thumbnails, the hail dialogue and the markers'
  // battle display come with the interface.
  if (AudioManager* audio = Singleton::audioManager.get())
    audio->GetPlayingAudioClip("A攻击舰系统启动", audio->AudioNorSourceplay);
  if (TimeManager* clock = Singleton::timeManager.get()) clock->AIshipMoveBroad();
}

void ShipManager::InitWarSetShipstate(const std::string& layer, eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget) {
  ShipDateX* ship = Live(shipda);
  ShipDateX* target = Live(atcTarget);
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  ShipMove* move = MoveOf(ship);
  if (!fight || !equip || !move || !target) return;
  fight->SetShipFight_layer(equip, layer);
  fight->Ship_weaponAttack_ob(equip, target->gameObject());
  fight->Ship_CenterWeaponAttack_ob(equip, target->gameObject());
  fight->Ship_attacktarget(ship, target->transform());
  fight->SetShipstates(ship);
  fight->SetShield(ship, true);
  OpenFire(*fight, *equip);
  move->isWar = true;
  move->isInStation = false;
  UnderCaptain(ship);
}

void ShipManager::AIChangeShipAtcTarget(eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget) {
  ShipDateX* target = Live(atcTarget);
  ShipDateX* ship = Live(shipda);
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  if (!target || !fight || !equip) return;
  fight->Ship_weaponAttack_ob(equip, target->gameObject());
  fight->Ship_CenterWeaponAttack_ob(equip, target->gameObject());
  fight->Ship_attacktarget(ship, target->transform());
  fight->SetShield(ship, true);
  if (ShipMove* move = MoveOf(ship)) {
    move->isWar = true;
    move->isInStation = false;
  }
}

void ShipManager::PlayerChangeShipAtcTarget(eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget) {
  ShipDateX* target = Live(atcTarget);
  ShipDateX* ship = Live(shipda);
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  if (!target || !fight || !equip) return;
  fight->Ship_weaponAttack_ob(equip, target->gameObject());
  fight->Ship_CenterWeaponAttack_ob(equip, target->gameObject());
}

void ShipManager::PlayerWarStop(eng::Ref<ShipDateX> shiplist) {
  ShipDateX* ship = shiplist.get();
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  if (!fight || !equip) return;
  fight->SetShipFight_layer(equip, "Default");
  fight->SetShipBodyLayer(equip, "Ship");
  fight->Ship_weaponAttack_ob(equip, nullptr);
  fight->Ship_attacktarget(ship, nullptr);
  fight->SetShield(ship, false);
  fight->Ship_CenterWeaponAttack_ob(equip, nullptr);
  if (ShipMove* move = MoveOf(ship)) {
    move->isWar = false;
    move->isToTunnel = false;
    move->isLeaveStation = false;
    move->isInStation = false;
  }
  if (AIShipCtrl* ai = AiOf(ship)) ai->aiAtacktarget = nullptr;
  OnclickbackMotherShip(ship);
}

void ShipManager::AllshipStopwar(const std::vector<eng::Ref<ShipDateX>>& shiplist) {
  for (const auto& r : shiplist) {
    ShipDateX* ship = r.get();
    ShipFightContrl* fight = FightOf(ship);
    ShipEquip* equip = EquipOf(ship);
    if (!fight || !equip) continue;
    if (ShipMove* move = MoveOf(ship)) move->isWar = false;
    if (AIShipCtrl* ai = AiOf(ship)) ai->aiAtacktarget = nullptr;
    fight->SetShipFight_layer(equip, "Default");
    fight->SetShipBodyLayer(equip, "Ship");
    fight->Ship_weaponAttack_ob(equip, nullptr);
    fight->Ship_attacktarget(ship, nullptr);
    fight->SetShield(ship, false);
    fight->Ship_CenterWeaponAttack_ob(equip, nullptr);
    if (equip->shipfieldOB) equip->shipfieldOB->gameObject()->SetActive(false);
    OnclickbackMotherShip(ship);
    if (equip->shipbasic_Body) equip->shipbasic_Body->gameObject()->layer = eng::LayerMask::NameToLayer("Ship");
  }
}

namespace {
// The drone fighters' side of the battles, reached once they declare it.
template <class Carrier>
void SetWeaponOrder(Carrier* carrier, int order) {
  if constexpr (requires { carrier->warFighterWeaponType = order; }) carrier->warFighterWeaponType = order;
}
template <class Carrier>
void DestroyDrones(Carrier* carrier) {
  if constexpr (requires { carrier->DestroyAllfigher(); }) carrier->DestroyAllfigher();
}
template <class Drone>
bool DestroyDrone(Drone* drone) {
  if constexpr (requires { drone->DestroyFighterAi(); }) {
    drone->DestroyFighterAi();
    return true;
  }
  return false;
}

// The drone order of the battle panel, on a carrier; nothing reads it.
void SetDroneWeaponOrder([[maybe_unused]] ShipDateX* ship, [[maybe_unused]] int order) {
#if __has_include("ships/FighterContrl.h")
  if (auto* carrier = ship ? ship->GetComponent<FighterContrl>() : nullptr) SetWeaponOrder(carrier, order);
#endif
}
}  // namespace

void ShipManager::OnclickchangeMissile(eng::Ref<ShipDateX> shipdt) { SetDroneWeaponOrder(shipdt.get(), 1); }

void ShipManager::OnclickchangerebackWeapon(eng::Ref<ShipDateX> shipdt) { SetDroneWeaponOrder(shipdt.get(), 0); }

int ShipManager::RomdNum() { return eng::Random::Range(0, 2) == 1 ? -1 : 1; }

void ShipManager::ShakeScccreenA() {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  eng::Transform* rig = pf && pf->mainCamera ? pf->mainCamera->transform()->parent() : nullptr;
  if (!rig) return;
  eng::Tweens::ShakePosition(rig, 2, eng::Vector3(0.5f, 0.2f, 0), 10, 90, true);
  eng::Tweens::ShakeRotation(rig, 2, eng::Vector3(0.3f, 0.1f, 0), 10, 90, true);
}

// ---------------------------------------------------------------------------------------------
// death

void ShipManager::Ship_Die(eng::Ref<ShipDateX>, eng::GameObject* dieShipob) {
  if (!Alive(dieShipob)) return;
  ShipEquip* equip = dieShipob->GetComponent<ShipEquip>();
  ShipDateX* ship = dieShipob->GetComponent<ShipDateX>();
  if (!ship) return;
  const int type = ship->ShipDateX_Type;
  if (type >= 400 && type <= 599) {
    ShipExplore(dieShipob);
    // The drone leaves its carrier's list itself, once drone fighters can.
    FighterAi* drone = dieShipob->GetComponent<FighterAi>();
    if (!drone || !DestroyDrone(drone)) eng::Destroy(dieShipob);
    return;
  }
  if (type >= 200 && !dieShipob->CompareTag("Boss") && !dieShipob->CompareTag("BossStation")) return;

  if (IsplayerTeamShip(dieShipob)) {
    ShipExplore(dieShipob, equip);
    CaptainDateX* captain = ship->ShipDateX_captainer.get();
    if (captain && captain->captainDateX_Id != 0) {
      MotherShipDieContrlSmallShip(ship);
      ClearShipAtcTarget(attackTOplayerlist, ship);
    } else {
      EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("playerDie"));
      MatherShipDieSmallShipdie();
      for (const auto& r : attackTOplayerlist) {
        // Each attacker's marker goes with the markers' list of the flight HUD.
        ShipDateX* attacker = r.get();
        if (attacker && attacker->transform()->parent()) eng::Destroy(attacker->transform()->parent()->gameObject());
      }
      attackTOplayerlist.clear();
    }
    dieShipob->SetActive(false);
    return;
  }

  // An AI ship. Its marker and its enemy slot leave the flight HUD and the battle panel there.
  KillAiship(ship, equip);
  RemoveFromPursuit(ship);
  if (attackTOplayerlist.empty()) {
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
    MatherShipDieSmallShipdie();
  } else {
    if (PlayerManager* pm = Player()) ClearShipAtcTarget(pm->_PlayerShipList, ship);
    MotherShipDieContrlSmallShip(ship);
  }
  GetExp(ship);
}

void ShipManager::RemoveFromPursuit(ShipDateX* ship) {
  std::erase_if(attackTOplayerlist, [ship](const eng::Ref<ShipDateX>& r) { return r.get() == ship || !r; });
}

void ShipManager::KillAiship(eng::Ref<ShipDateX> spdx, eng::Ref<ShipEquip> speq) {
  ShipDateX* ship = spdx.get();
  if (!ship) return;
  SolarManager* solar = Singleton::solarManager.get();
  const int catchLv = solar ? solar->nowSolar.solarCatchShipLv : 0;
  const int enemies = solar ? solar->nowSolar.solarEnemyNum : 0;
  const int r = eng::Random::Range(0, catchLv * enemies + 100);
  PlayerManager* pm = Player();
  if (r <= 1 && pm && (int)pm->_PlayerCaptainList.size() <= kMaxCaptains - 1) {
    WarInfoFeed::FloatingMessage(ColourName("#29FF00", "俘虏敌舰，加入我方舰队"));
    WarInfoFeed::Send(WarInfoFeed::Kind::Captured, ship->ShipDateX_name);
    CloneCapAndShip(ship->ShipDateX_captainer);
    return;
  }
  ShipExplore(ship->gameObject(), speq);
  StartCoroutine(GetDieShipPrize(ship));
  WarInfoFeed::Send(WarInfoFeed::Kind::Destroyed, ship->ShipDateX_name);
  if (eng::Transform* parent = ship->transform()->parent()) eng::Destroy(parent->gameObject());
  WarInfoFeed::FloatingMessage(ColourName("#29FF00", "击毁敌舰，开始搜寻飞船"));
}

void ShipManager::CloneCapAndShip(eng::Ref<CaptainDateX> cloneob) {
  CaptainDateX* captain = cloneob.get();
  PlayerManager* pm = Player();
  if (!captain || !pm) return;
  ShipDateX* ship = captain->captainDateX_shipDatx.get();
  if (ShipFightContrl* fight = FightOf(ship)) fight->SetShipFight_layer(EquipOf(ship), kAttackA);
  if (CaptainDateX* player = PlayerCaptain()) captain->captainDateX_CampId = player->captainDateX_CampId;
  pm->_PlayerCaptainList.push_back(captain);
  pm->_PlayerShipList.push_back(ObjectOf(ship));
  if (ship) ship->gameObject()->SetActive(false);
}

eng::Routine ShipManager::GetDieShipPrize(eng::Ref<ShipDateX> sqdx) {
  // The ship is destroyed before the routine's first step: keep what it reads.
  const float maxHP = sqdx ? sqdx->ShipDateX_MaxHP : 0;
  const int needLv = sqdx ? sqdx->ShipDateX_NeedLv : 0;
  auto player = [] { return eng::Ref<CaptainDateX>(PlayerCaptain()); };
  auto cue = [](const char* clip, bool ui) {
    if (AudioManager* audio = Singleton::audioManager.get())
      audio->GetPlayingAudioClip(clip, ui ? audio->AudioUISourceplay : audio->AudioNorSourceplay);
  };
  auto itemName = [](int id) {
    ShopManager* shop = Singleton::shopManager.get();
    ItemDateX* item = shop ? shop->FindItem(id) : nullptr;
    return item ? item->itemDatex_cn_name : std::string();
  };

  cue("采集残骸0", true);
  co_await eng::WaitSeconds{1.5f};
  ShopManager* shop = Singleton::shopManager.get();
  const int r = eng::Random::Range(0, 150);
  if (r >= 1 && r <= 70) {
    const int g = eng::Random::Range(1, 51);
    const int n = eng::Random::Range(1, (int)std::floor(maxHP / 2000));
    if (shop && player()) shop->GetAddItem(player(), g, n);
    WarInfoFeed::FloatingMessage("获得残余物资" + ColourName("#29FF00", itemName(g)), WarInfoFeed::Kind::Salvage);
  } else if (r >= 71 && r <= 74) {
    PreFabManeger* pf = Singleton::preFabManeger.get();
    const auto& live = pf ? pf->gameobject_weaponList : std::vector<eng::Ref<eng::GameObject>>{};
    if (!live.empty()) {
      const auto& w = live[(size_t)eng::Random::Range(0, (int)live.size())];
      const int s = eng::Random::Range(1, needLv);
      NormalTurretCtrl* record = w ? w->GetComponent<NormalTurretCtrl>() : nullptr;
      const std::string name = record ? record->weapon_cn_name : std::string();
      const bool stored = shop && player() && record && shop->GetAddWeapon(player(), record, 1, s);
      if (stored) {
        WarInfoFeed::FloatingMessage("获得[" + ColourName("#29FF00", std::to_string(s) + "星") + "[" +
                                         ColourName("#29FF00", name) + "]",
                                     WarInfoFeed::Kind::Salvage);
      } else {
        WarInfoFeed::FloatingMessage(ColourName("#FF0000", "武器仓已满，未能回收" + name));
      }
    }
  }
  co_await eng::WaitSeconds{1.0f};

  cue("C采集完毕", false);
  shop = Singleton::shopManager.get();
  if (shop && player()) shop->GetAddItem(player(), 19, eng::Random::Range(1, (int)std::floor(maxHP / 1000)));
  WarInfoFeed::FloatingMessage("获得 " + ColourName("#29FF00", itemName(19)), WarInfoFeed::Kind::Salvage);
  co_await eng::WaitSeconds{1.0f};

  cue("C采集完毕", false);
  shop = Singleton::shopManager.get();
  if (shop && player()) shop->GetAddItem(player(), 20, eng::Random::Range(1, 10));
  WarInfoFeed::FloatingMessage("获得 " + ColourName("#29FF00", itemName(20)), WarInfoFeed::Kind::Salvage);
}

void ShipManager::GetExp(eng::Ref<ShipDateX> spdx) {
  CaptainDateX* player = PlayerCaptain();
  if (!player || !spdx) return;
  player->captainDateX_Exp += (spdx->ShipDateX_shieldMaxNum + spdx->ShipDateX_MaxHP + spdx->ShipDateX_MaxEnergy) / 1000;
}

void ShipManager::ShipExplore(eng::GameObject* expOb) {
  PoolManager* pools = PoolManager::Instance().get();
  if (!expOb || !pools || !pools->CheckHasPool(ShipFight_FighterpDie_Effect)) return;
  const eng::Vector3 at = expOb->transform()->position();
  pools->GetPool(ShipFight_FighterpDie_Effect)->Spawn([at](PoolObject* p) {
    p->transform()->set_position(at);
    p->OnDesSpawned();
  });
}

void ShipManager::ShipExplore(eng::GameObject* expOb, eng::Ref<ShipEquip>) {
  PoolManager* pools = PoolManager::Instance().get();
  if (!expOb || !pools || !pools->CheckHasPool(ShipFight_ShipDie_Effect)) return;
  const eng::Vector3 at = expOb->transform()->position();
  // Shaping the emitters on the ship's body comes with the ship effects.
  pools->GetPool(ShipFight_ShipDie_Effect)->Spawn([at](PoolObject* p) {
    p->transform()->set_position(at);
    p->OnDesSpawned();
  });
}

void ShipManager::ClearShipAtcTarget(const std::vector<eng::Ref<eng::GameObject>>& teamlist, eng::Ref<ShipDateX> shipdx) {
  eng::Transform* dying = TransformOf(shipdx.get());
  if (!dying) return;
  for (const auto& r : teamlist) {
    AIShipCtrl* ai = r ? r->GetComponent<AIShipCtrl>() : nullptr;
    if (ai && ai->aiAtacktarget.get() == dying) ai->aiAtacktarget = nullptr;
  }
}

void ShipManager::ClearShipAtcTarget(const std::vector<eng::Ref<ShipDateX>>& teamlist, eng::Ref<ShipDateX> shipdx) {
  eng::Transform* dying = TransformOf(shipdx.get());
  if (!dying) return;
  for (const auto& r : teamlist) {
    AIShipCtrl* ai = AiOf(r.get());
    if (!ai) continue;
    if (ai->aiAtacktarget.get() == dying) ai->aiAtacktarget = nullptr;
    if (ai->aiMovetarget.get() == dying) ai->aiMovetarget = nullptr;
  }
}

void ShipManager::MatherShipDieSmallShipdie() {
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_mshipDie, std::string());
}

void ShipManager::MotherShipDieContrlSmallShip([[maybe_unused]] eng::Ref<ShipDateX> shidx) {
#if __has_include("ships/FighterContrl.h")
  ShipDateX* ship = shidx.get();
  auto* carrier = ship ? ship->GetComponent<FighterContrl>() : nullptr;
  if (carrier && ship->ShipDateX_title != "战舰") DestroyDrones(carrier);
#endif
}

void ShipManager::SetAiallFighter(eng::Ref<ShipDateX> shipdt) {
  ShipDateX* s = shipdt.get();
  if (!s) return;
  for (size_t i = 0; i < s->ShipDateX_fighterMaxNumList.size() && i < s->ShipDateX_fighterNumList.size(); ++i)
    if (s->ShipDateX_fighterMaxNumList[i] > 0) s->ShipDateX_fighterNumList[i] = s->ShipDateX_fighterMaxNumList[i];
}

void ShipManager::SetAiallFighterDie(eng::Ref<ShipDateX> shipdt) {
  ShipDateX* s = shipdt.get();
  if (!s) return;
  for (size_t i = 0; i < s->ShipDateX_fighterMaxNumList.size() && i < s->ShipDateX_fighterNumList.size(); ++i)
    if (s->ShipDateX_fighterMaxNumList[i] > 0) s->ShipDateX_fighterNumList[i] = 0;
  // The carrier's own drones blow up with the drone fighters.
}

// ---------------------------------------------------------------------------------------------
// attackers

void ShipManager::CreateAiNewCaptainAndShip(const int&, const int&, const CaptainM& cptainer, const eng::Vector3&) {
  ShipDateX* flagship = FlagshipData();
  SolarManager* solar = Singleton::solarManager.get();
  SystemManager* sys = Singleton::systemManager.get();
  if (!flagship || !solar || !sys) return;
  const eng::Vector3 f = flagship->transform()->position();
  auto make = [&](int design) {
    const float x = f.x + sys->Vect3xyz() + 200;
    const float y = (float)eng::Random::Range(-10, 10);
    const float z = f.z + sys->Vect3xyz() + 200;
    eng::Ref<ShipDateX> ship = CreateCapAndShip(design, cptainer, eng::Vector3(x, y, z));
    if (!ship) return;
    attackTOplayerlist.push_back(ship);
    SetCreateShipState(ship);
    WarInfoFeed::Send(WarInfoFeed::Kind::Attacker, ship->ShipDateX_name);
  };
  const int t = CreateShipTypeID();
  if (t == solar->nowSolar.solarBossId) {
    make(t);
  } else {
    const int n = CreateShipNum();
    for (int i = 0; i < n; ++i) make(CreateShipTypeID());
  }
  if (!attackTOplayerlist.empty()) return;
  // Not one attacker could be made: the fight is over before it began, or the countdown, parked
  // for the fight, would never run again.
  eng::Log::Error("ShipManager: the pursuit made no attacker; it ends at once");
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
  MatherShipDieSmallShipdie();
}

int ShipManager::CreateShipTypeID() {
  CaptainDateX* player = PlayerCaptain();
  SolarManager* solar = Singleton::solarManager.get();
  if (!solar) return -1;
  const int r = eng::Random::Range(0, (player ? player->captainDateX_shipLevel : 0) + 100);
  const std::vector<int>& ids = solar->nowSolar.shipIdlist;
  if (r >= 3) return ids.empty() ? -1 : ids[(size_t)eng::Random::Range(0, (int)ids.size())];
  WarInfoFeed::FloatingMessage(ColourName("#FF0000", "遭遇敌方旗舰"));
  return solar->nowSolar.solarBossId;
}

int ShipManager::CreateShipNum() {
  SolarManager* solar = Singleton::solarManager.get();
  const int n = solar ? solar->nowSolar.solarEnemyNum : 0;
  return n == 0 ? 1 : n;
}

eng::Ref<ShipDateX> ShipManager::CreateCapAndShip(int shipid, const CaptainM& cptainer, eng::Vector3 postrsns) {
  const auto& designs = GameDateManager::Instance().shiptDataArray;
  if (shipid < 0 || shipid >= (int)designs.size()) {
    eng::Log::Error(eng::Format("ShipManager: no ship design %d; the attacker is skipped", shipid));
    return nullptr;
  }
  const ShipM& m = designs[(size_t)shipid];
  PreFabManeger* pf = Singleton::preFabManeger.get();
  ShipDateX* probe = m.ShipM_Model ? m.ShipM_Model->GetComponent<ShipDateX>() : nullptr;
  if (!probe || !pf || !pf->allShipOb) {
    eng::Log::Error(eng::Format("ShipManager: ship design %d has no ship template; the attacker is skipped", shipid));
    return nullptr;
  }
  eng::GameObject* captainOb = eng::GameObject::Create("xxxcapter");
  captainOb->transform()->SetParent(pf->allShipOb.get(), false);
  auto* captain = captainOb->AddComponent<CaptainDateX>();
  captain->InitCaptain(cptainer);
  captain->captainDateX_shipId = shipid;

  eng::GameObject* shipOb = eng::Instantiate(m.ShipM_Model.get(), captainOb->transform());
  auto* ship = shipOb->GetComponent<ShipDateX>();
  ship->InitShipdateX(m);
  ship->ShipDateX_captainer = captain;
  captain->captainDateX_shipDatx = ship;
  SetShipName(ship);
  ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
  ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
  if (ShipFightContrl* fight = FightOf(ship)) fight->SetShipBodyLayer(EquipOf(ship), "Ship");
  PlaceShip(shipOb, postrsns);
  // Its marker, in the hostile colour with bars, comes with the flight HUD's markers.
  return ship;
}

void ShipManager::SetCreateShipState(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* s = shipdax.get();
  SolarManager* solar = Singleton::solarManager.get();
  PlayerManager* pm = Player();
  if (!s || !solar) return;
  const int n = pm ? pm->gameTypewarNum : 0;
  s->ShipDateX_MaxHP *= solar->nowSolar.solarHpLv;
  s->ShipDateX_NowHP = s->ShipDateX_MaxHP;
  s->ShipDateX_shieldMaxNum *= solar->nowSolar.solarShieldLv;
  s->ShipDateX_shieldNowNum = s->ShipDateX_shieldMaxNum;
  s->ShipDateX_MaxEnergy = s->ShipDateX_MaxEnergy * ((float)n * 0.1f) + 1000;
  s->ShipDateX_NowEnergy = s->ShipDateX_MaxEnergy;
}

void ShipManager::SetShipName(eng::Ref<ShipDateX> sqdx) {
  StringManager* strings = Singleton::stringManager.get();
  if (!sqdx || !strings) return;
  const auto& a = strings->shipnameA;
  const auto& b = strings->shipnameB;
  if (!a.empty()) sqdx->ShipDateX_name += a[(size_t)eng::Random::Range(0, (int)a.size())];
  if (!b.empty()) sqdx->ShipDateX_name += b[(size_t)eng::Random::Range(0, (int)b.size())];
}

bool ShipManager::IsplayerTeamShip(const eng::GameObject* ship) const {
  PlayerManager* pm = Player();
  if (!pm || !ship) return false;
  return std::any_of(pm->_PlayerShipList.begin(), pm->_PlayerShipList.end(),
                     [ship](const eng::Ref<eng::GameObject>& r) { return r.get() == ship; });
}

// ---------------------------------------------------------------------------------------------
// formation

void ShipManager::CreateTeamShipFollowOB(eng::Ref<ShipDateX> shpdax) {
  for (auto& p : teamShipTargetTranslist)
    if (p) eng::Destroy(p->gameObject());
  teamShipTargetTranslist.clear();
  if (!shpdax) return;
  for (const eng::Vector3& offset : teamPos) {
    eng::GameObject* point = eng::GameObject::Create("teamPos");
    point->transform()->SetParent(shpdax->transform(), false);
    point->transform()->localPosition = offset;
    teamShipTargetTranslist.push_back(point->transform());
  }
  PlayerManager* pm = Player();
  if (!pm) return;
  for (size_t i = 1; i < pm->_PlayerCaptainList.size() && i < teamShipTargetTranslist.size(); ++i)
    if (AIShipCtrl* ai = AiOf(CaptainShip(i))) ai->aiMovetarget = teamShipTargetTranslist[i];
}

void ShipManager::ShipFollowPlayer() {
  PlayerManager* pm = Player();
  if (!pm) return;
  for (size_t i = 1; i < pm->_PlayerCaptainList.size() && i < teamShipTargetTranslist.size(); ++i) {
    if (!pm->_PlayerCaptainList[i]) continue;
    if (AIShipCtrl* ai = AiOf(CaptainShip(i))) {
      ai->aiMovetarget = teamShipTargetTranslist[i];
      ai->SetMoveDisct(20, 5);
    }
  }
}

SolarSolt* ShipManager::ReturnPoint() const {
  SolarManager* solar = Singleton::solarManager.get();
  if (!solar) return nullptr;
  SolarSolt* systemZero = nullptr;
  SolarSolt* first = nullptr;
  for (const auto& ob : solar->endOblist) {
    SolarSolt* s = ob ? ob->GetComponent<SolarSolt>() : nullptr;
    if (!s) continue;
    if (s->solarHell.solarMID == laststationID) return s;
    if (!first) first = s;
    if (!systemZero && s->solarHell.solarMID == 0) systemZero = s;
  }
  return systemZero ? systemZero : first;
}

void ShipManager::SetPlayerTeamPos() {
  PlayerManager* pm = Player();
  if (!pm) return;
  SolarSolt* point = ReturnPoint();
  eng::GameObject* place = point ? (point->solarHell.endPosOb ? point->solarHell.endPosOb.get() : point->gameObject())
                                 : nullptr;
  eng::Vector3 flagshipAt;
  for (size_t i = 0; i < pm->_PlayerCaptainList.size(); ++i) {
    ShipDateX* ship = CaptainShip(i);
    if (!ship) continue;
    if (i == 0) {
      ship->gameObject()->SetActive(true);
      if (place) PlaceShip(ship->gameObject(), place->transform()->position());
      flagshipAt = ship->transform()->position();
    } else if (i < teamPos.size()) {
      PlaceShip(ship->gameObject(), flagshipAt + teamPos[i]);
    } else {
      continue;
    }
    if (AIShipCtrl* ai = AiOf(ship)) ai->aiMovetarget = nullptr;
  }
}

eng::Routine ShipManager::ShipBackStation() {
  ship_links::FadeScreen();
  co_await eng::WaitSeconds{2.0f};
  SetPlayerTeamPos();
}

void ShipManager::PlaceShip(eng::GameObject* ship, const eng::Vector3& at) {
  if (!ship) return;
  ship->transform()->set_position(at);
  if (auto* body = ship->GetComponent<eng::Rigidbody>()) body->MovePosition(at);
}
