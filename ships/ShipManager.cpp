/*
 * Takes ships into battle, keeps them supplied with targets and stands them down again, by
 * switching the fight control, equipment and movement parts found on a ship. An event drives
 * AIcampAttack, which first asks whether the fight is spent, then sends the pursuit ships at the
 * fleet and turns the fleet on the front of attackTOplayerlist. ShipMove's isWar flag is the
 * shared state: engaging sets it, the stop methods clear it, and the repeated engagement calls
 * read it to choose between full set-up and a mere change of target.
 */
#include "ships/ShipManager.h"

#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/PoolManager.h"
#include "core/PreFabManeger.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/scene/Layers.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/PlayerUI.h"
#include "interface/ShipContactUI.h"
#include "ships/FighterContrl.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/ShipManagerDetail.h"
#include "ships/WarInfoFeed.h"
#include "world/MiniMap.h"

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

using namespace ship_manager_detail;

// ---------------------------------------------------------------------------------------------
// lifecycle

void ShipManager::Start() {
  // The pool manager has to exist before pools can be made in it, and the effect templates come
  // from the prefab manager; without either, no pool is created.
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
  // The callback is built anew for removal, so the object and method bound here must match those
  // bound in OnEnable.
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
  // Tested before any targeting: a withdrawal returns at once, so attackers that are being
  // destroyed get no new targets in the same call. FightSpent looks only at the present moment;
  // spent_ adds the waiting time.
  if (spent_.Over(FightSpent(attackTOplayerlist))) {
    WithdrawAttackers();
    return;
  }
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

// With calls two seconds apart and the fight first found spent at 100, since becomes 100, the
// calls at 102 and 104 answer false, and the one at 106 answers true because 6 >= 6. A single call
// with spent false in between throws the count away.
bool ShipManager::SpentWatch::Over(bool spent) {
  if (!spent) {
    since = -1;
  } else if (since < 0) {
    since = eng::Time::time;
  } else if (eng::Time::time - since >= kSpentGrace) {
    since = -1;
    return true;
  }
  return false;
}

// One ship able to fire on either side is enough to answer false. The flag any records that at
// least one foe is alive, so an empty or wholly dead list is not taken for a spent fight.
bool ShipManager::FightSpent(const std::vector<eng::Ref<ShipDateX>>& foes) const {
  bool any = false;
  for (const auto& r : foes) {
    const ShipDateX* ship = Live(r);
    if (!ship) continue;
    any = true;
    if (ShipFightContrl::CanStillFire(*ship)) return false;
  }
  const PlayerManager* pm = Player();
  if (!any || !pm) return false;
  for (const auto& r : pm->_PlayerShipList) {
    const eng::GameObject* ob = LiveObject(r);
    const ShipDateX* ship = ob && ob->activeInHierarchy() ? ob->GetComponent<ShipDateX>() : nullptr;
    if (ship && ShipFightContrl::CanStillFire(*ship)) return false;
  }
  return true;
}

void ShipManager::WithdrawAttackers() {
  WarInfoFeed::FloatingMessage(kWithdrawMessage);
  FighterCotrlUI* panel = BattlePanel();
  for (const auto& r : attackTOplayerlist) {
    ShipDateX* attacker = Live(r);
    if (!attacker) continue;
    RemoveMarker(attacker);
    if (panel) panel->RemoveenemyMiniCamera(attacker);
    // The captain is the ship's parent, so destroying it takes the ship along; a ship with no
    // parent is destroyed by itself.
    eng::Transform* captain = attacker->transform()->parent();
    eng::Destroy(captain ? captain->gameObject() : attacker->gameObject());
  }
  // Emptied only after the loop, which walks the list itself, and before the broadcast, so that a
  // listener reading the list finds no attackers left.
  attackTOplayerlist.clear();
  // Over as a fight whose attackers are gone: the fleet regroups and the countdown runs again.
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
  MatherShipDieSmallShipdie();
}

// The isWar flag tells two uses apart. The first call for a ship does the full set-up; later calls
// return while its target lives and otherwise give it a new one. Both paths that act end in
// SetMoveTarget, so the ship also steers for the target just drawn.
void ShipManager::AIfightPlayerShip(eng::Ref<ShipDateX> shipx, const std::vector<eng::Ref<eng::GameObject>>& teamlist) {
  ShipDateX* ship = Live(shipx);
  const std::vector<eng::GameObject*> fleet = TargetableFleet(teamlist);
  if (!ship || fleet.empty()) return;
  // The upper bound is exclusive: with three ships the draw is 0, 1 or 2. An empty fleet was
  // turned away above, so there is at least one index to draw.
  eng::GameObject* pick = fleet[(size_t)eng::Random::Range(0, (int)fleet.size())];
  ShipDateX* target = pick->GetComponent<ShipDateX>();
  ShipFightContrl* fight = FightOf(ship);
  ShipEquip* equip = EquipOf(ship);
  ShipMove* move = MoveOf(ship);
  if (!target || !fight || !equip || !move) return;

  if (move->isWar) {
    // Leaves a running duel alone; without this return, repeated calls would keep moving the ship
    // on to randomly drawn targets.
    if (AttackTargetAlive(AiOf(ship))) return;
    // Its target died: a fresh fleet target, and a refill for the new duel.
    fight->Ship_weaponAttack_ob(equip, pick);
    fight->Ship_attacktarget(ship, pick->transform());
    fight->SetShipstates(ship);
    fight->SetShield(ship, true);
    fight->Ship_CenterWeaponAttack_ob(equip, pick);
  } else {
    // Done on first engagement only, so that repeated calls do not ask for another slot for the
    // same ship.
    if (FighterCotrlUI* panel = BattlePanel()) {
      panel->warChooseEnemyShipdate = ship;
      panel->CreateWarEnemyShipSlotinfo(ship);
    }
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
  // The whole fleet shares one target, the front of the pursuit list. While first is null the loop
  // changes no ship's target, though the music calls still run.
  ShipDateX* first = Live(attackTOplayerlist.front());
  TimeManager* clock = Singleton::timeManager.get();
  AudioManager* audio = Singleton::audioManager.get();
  for (const auto& r : teamlist) {
    eng::GameObject* ob = LiveObject(r);
    ShipDateX* ship = ob ? ob->GetComponent<ShipDateX>() : nullptr;
    // The ship may be null here, so FightOf, EquipOf, MoveOf and AiOf have to answer null for a
    // null ship; the test below relies on that.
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
    // A ship with a live target is skipped here even if it is not yet at war, whereas
    // AIfightPlayerShip makes that test only for ships already at war.
    if (ship && !AttackTargetAlive(AiOf(ship))) AIfightPlayerShip(ship, pm->_PlayerShipList);
  }
  // The parameter shiplist only supplies the ships that attack; the fleet's target and the battle
  // screens both come from attackTOplayerlist, which must be filled beforehand.
  PlayerFightAiship(pm->_PlayerShipList);
  PlayerFightSetUI();
}

void ShipManager::PlayerFightSetUI() {
  if (attackTOplayerlist.empty() || !Live(attackTOplayerlist.front())) return;
  BattleScreens(attackTOplayerlist);
}

// Missing screens are skipped one by one, so a true result means that a live foe was found, not
// that every panel was shown.
bool ShipManager::BattleScreens(const std::vector<eng::Ref<ShipDateX>>& foes) {
  ShipDateX* first = nullptr;
  for (const auto& r : foes)
    if ((first = Live(r))) break;
  if (!first) return false;
  UIManager* ui = Singleton::uIManager.get();
  GameUI* screens = ui ? ui->gameUI.get() : nullptr;
  PlayerUI* hud = screens ? screens->playerUI.get() : nullptr;
  FighterCotrlUI* panel = BattlePanel();
  if (MiniMap* map = hud ? hud->minimap.get() : nullptr) map->CloseMin3dMap();
  if (panel) panel->warChooseEnemyShipdate = first;
  if (ui && screens) {
    if (ShipContactUI* hail = screens->shipContactUI.get()) ui->UIManagerDoDisappear(hail->GetComponent<eng::AnimatedPanel>());
    if (panel) ui->UIManagerDoAppear(panel->warBtnListInterface);
  }
  if (AudioManager* audio = Singleton::audioManager.get())
    audio->GetPlayingAudioClip("A攻击舰系统启动", audio->AudioNorSourceplay);
  if (ui && hud) ui->UIManagerDoDisappear(hud->playerUIshipandcangkuinterface);
  if (panel) {
    panel->CreateWarShipSlotinfo();
    panel->CreateWarEnemyShipMinicamera(foes);
  }
  if (hud) {
    hud->SetCreateSlotobinfo();
    hud->AllobAttackShowInfo(foes);
  }
  if (TimeManager* clock = Singleton::timeManager.get()) clock->AIshipMoveBroad();
  return true;
}

// The caller names the side and the opponent, where AIfightPlayerShip draws one at random. The
// isWar flag is not consulted, so calling this again repeats the whole set-up.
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

// Changes the opponent without setting layers or opening weapons, so it suits a ship already set
// up for battle. A ship without a ShipMove still gets the new target.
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

// Turns only the weapons: Ship_attacktarget, the shield and the war flags are left out, so the
// guns can be given a different opponent from the one the ship was last set to attack.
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
  // Uses get rather than Live, so a ship whose object is being torn down still resolves and is
  // stood down too.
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
    // Of the movement flags only isWar is reset here; PlayerWarStop also clears the tunnel and
    // station flags.
    if (ShipMove* move = MoveOf(ship)) move->isWar = false;
    if (AIShipCtrl* ai = AiOf(ship)) ai->aiAtacktarget = nullptr;
    fight->SetShipFight_layer(equip, "Default");
    fight->SetShipBodyLayer(equip, "Ship");
    fight->Ship_weaponAttack_ob(equip, nullptr);
    fight->Ship_attacktarget(ship, nullptr);
    fight->SetShield(ship, false);
    fight->Ship_CenterWeaponAttack_ob(equip, nullptr);
    // Goes beyond PlayerWarStop: the shipfieldOB object is switched off, and the shipbasic_Body
    // object is put on the Ship layer directly.
    if (equip->shipfieldOB) equip->shipfieldOB->gameObject()->SetActive(false);
    OnclickbackMotherShip(ship);
    if (equip->shipbasic_Body) equip->shipbasic_Body->gameObject()->layer = eng::LayerMask::NameToLayer("Ship");
  }
}

namespace {
// The drone order of the battle panel, on a carrier; nothing reads it.
void SetDroneWeaponOrder(ShipDateX* ship, int order) {
  if (auto* carrier = ship ? ship->GetComponent<FighterContrl>() : nullptr) carrier->warFighterWeaponType = order;
}
}  // namespace

void ShipManager::OnclickchangeMissile(eng::Ref<ShipDateX> shipdt) { SetDroneWeaponOrder(shipdt.get(), 1); }

void ShipManager::OnclickchangerebackWeapon(eng::Ref<ShipDateX> shipdt) { SetDroneWeaponOrder(shipdt.get(), 0); }

// The draw is 0 or 1: 1 gives -1 and 0 gives 1, so the result is a random sign and never 0.
int ShipManager::RomdNum() { return eng::Random::Range(0, 2) == 1 ? -1 : 1; }

void ShipManager::ShakeScccreenA() {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  // The camera's parent is shaken, not the camera, so the camera keeps its own local pose; a
  // camera without a parent gives no shake.
  eng::Transform* rig = pf && pf->mainCamera ? pf->mainCamera->transform()->parent() : nullptr;
  if (!rig) return;
  eng::Tweens::ShakePosition(rig, 2, eng::Vector3(0.5f, 0.2f, 0), 10, 90, true);
  eng::Tweens::ShakeRotation(rig, 2, eng::Vector3(0.3f, 0.1f, 0), 10, 90, true);
}
