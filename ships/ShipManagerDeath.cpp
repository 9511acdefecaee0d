// ShipManager: a ship's death, the capture of an AI ship, salvage and experience.
#include <cmath>

#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/ItemDateX.h"
#include "core/PoolManager.h"
#include "core/PreFabManeger.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FighterDie.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipDieExplosion3D.h"
#include "ships/ShipManager.h"
#include "ships/ShipManagerDetail.h"
#include "ships/WarInfoFeed.h"
#include "station/MissionManager.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"

using namespace ship_manager_detail;


// ---------------------------------------------------------------------------------------------
// death

void ShipManager::Ship_Die(eng::Ref<ShipDateX>, eng::GameObject* dieShipob) {
  // The record passed as the first argument is ignored; everything is read from the object itself.
  // An object whose destruction was already asked for is skipped, so a late hit cannot pay salvage
  // and experience again.
  if (!Alive(dieShipob)) return;
  ShipEquip* equip = dieShipob->GetComponent<ShipEquip>();
  ShipDateX* ship = dieShipob->GetComponent<ShipDateX>();
  if (!ship) return;
  const int type = ship->ShipDateX_Type;
  // Types 400 to 599 die with the small blast alone: no salvage, no experience and no change to
  // the pursuit list.
  if (type >= 400 && type <= 599) {
    ShipExplore(dieShipob);
    // A drone leaves its carrier's list itself.
    if (FighterAi* drone = dieShipob->GetComponent<FighterAi>()) {
      drone->DestroyFighterAi();
    } else {
      eng::Destroy(dieShipob);
    }
    return;
  }
  // From 200 up, outside the range handled above, only objects tagged as bosses can die: a type
  // 250 without either tag returns here untouched.
  if (type >= 200 && !dieShipob->CompareTag("Boss") && !dieShipob->CompareTag("BossStation")) return;

  if (IsplayerTeamShip(dieShipob)) {
    ShipExplore(dieShipob, equip);
    CaptainDateX* captain = ship->ShipDateX_captainer.get();
    // A fleet ship whose captain has a nonzero Id is a local loss: its drones go and the attackers
    // drop it as a target. Id 0, or no captain at all, loses the whole fight.
    if (captain && captain->captainDateX_Id != 0) {
      MotherShipDieContrlSmallShip(ship);
      ClearShipAtcTarget(attackTOplayerlist, ship);
    } else {
      EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("playerDie"));
      MatherShipDieSmallShipdie();
      for (const auto& r : attackTOplayerlist) {
        ShipDateX* attacker = r.get();
        RemoveMarker(attacker);
        // An attacker hangs under its captain's object, so destroying the parent removes captain
        // and ship together. The list is cleared only after the loop, which still walks it.
        if (attacker && attacker->transform()->parent()) eng::Destroy(attacker->transform()->parent()->gameObject());
      }
      attackTOplayerlist.clear();
    }
    // A dead fleet ship is hidden rather than destroyed, and its entries in the player's lists
    // stay as they are.
    dieShipob->SetActive(false);
    return;
  }

  // An AI ship.
  RemoveMarker(ship);
  if (FighterCotrlUI* panel = BattlePanel()) panel->RemoveenemyMiniCamera(ship);
  // May destroy the ship or hand it to the player. The calls below still read the ship, so they
  // rely on eng::Destroy marking the object now and releasing it later.
  KillAiship(ship, equip);
  // Must come before the empty test below, which decides whether this was the last attacker.
  RemoveFromPursuit(ship);
  // A bounty on this ship pays now.
  if (MissionManager* missions = Singleton::missionManager.get()) missions->OverShangjinMission(ship);
  if (attackTOplayerlist.empty()) {
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
    MatherShipDieSmallShipdie();
  } else {
    // The fight goes on: fleet ships aiming at the dead ship lose that target, and only its own
    // drones are dealt with, not those of the other carriers.
    if (PlayerManager* pm = Player()) ClearShipAtcTarget(pm->_PlayerShipList, ship);
    MotherShipDieContrlSmallShip(ship);
  }
  // Experience is paid for a captured ship as well as for a destroyed one.
  GetExp(ship);
}

// Null references are dropped along with the ship; one left behind would keep the list from ever
// being empty and the war from ending.
void ShipManager::RemoveFromPursuit(ShipDateX* ship) {
  std::erase_if(attackTOplayerlist, [ship](const eng::Ref<ShipDateX>& r) { return r.get() == ship || !r; });
}

// Ends an AI ship in one of two ways: capture, which keeps its objects and gives no salvage, or
// destruction with blast, salvage and messages. Taking the ship off the pursuit list is left to
// Ship_Die.
void ShipManager::KillAiship(eng::Ref<ShipDateX> spdx, eng::Ref<ShipEquip> speq) {
  ShipDateX* ship = spdx.get();
  if (!ship) return;
  SolarManager* solar = Singleton::solarManager.get();
  const int catchLv = solar ? solar->nowSolar.solarCatchShipLv : 0;
  const int enemies = solar ? solar->nowSolar.solarEnemyNum : 0;
  // The upper bound is exclusive and two results, 0 and 1, mean capture. With catchLv 0 that is 2
  // in 100; with catchLv 2 and 5 enemies it is 2 in 110, so higher values make capture rarer.
  const int r = eng::Random::Range(0, catchLv * enemies + 100);
  PlayerManager* pm = Player();
  // The list may hold at most kMaxCaptains - 1 entries here, which leaves room for the one a
  // capture adds.
  if (r <= 1 && pm && (int)pm->_PlayerCaptainList.size() <= kMaxCaptains - 1) {
    WarInfoFeed::FloatingMessage(ColourName("#29FF00", "俘虏敌舰，加入我方舰队"));
    WarInfoFeed::Send(WarInfoFeed::Kind::Captured, ship->ShipDateX_name);
    CloneCapAndShip(ship->ShipDateX_captainer);
    return;
  }
  ShipExplore(ship->gameObject(), speq);
  // Started on the manager, not on the ship, so salvage carries on after the ship is gone. It has
  // to precede the Destroy below because it is given the ship to read.
  StartCoroutine(GetDieShipPrize(ship));
  WarInfoFeed::Send(WarInfoFeed::Kind::Destroyed, ship->ShipDateX_name);
  if (eng::Transform* parent = ship->transform()->parent()) eng::Destroy(parent->gameObject());
  WarInfoFeed::FloatingMessage(ColourName("#29FF00", "击毁敌舰，开始搜寻飞船"));
}

// Nothing is copied: the same captain and ship objects change sides. The ship takes the kAttackA
// layer, the captain takes the player's camp, and the ship is then hidden.
void ShipManager::CloneCapAndShip(eng::Ref<CaptainDateX> cloneob) {
  CaptainDateX* captain = cloneob.get();
  PlayerManager* pm = Player();
  if (!captain || !pm) return;
  ShipDateX* ship = captain->captainDateX_shipDatx.get();
  if (ShipFightContrl* fight = FightOf(ship)) fight->SetShipFight_layer(EquipOf(ship), kAttackA);
  if (CaptainDateX* player = PlayerCaptain()) captain->captainDateX_CampId = player->captainDateX_CampId;
  pm->_PlayerCaptainList.push_back(captain);
  // Both lists grow by one even when the captain has no ship, which adds a null here and keeps
  // their new entries paired.
  pm->_PlayerShipList.push_back(ObjectOf(ship));
  if (ship) ship->gameObject()->SetActive(false);
}

// Hands out salvage in three rounds, 1.5, 2.5 and 3.5 seconds after the start: a random find, then
// item 19, then item 20. Each round tells the player what was stored or lost.
eng::Routine ShipManager::GetDieShipPrize(eng::Ref<ShipDateX> sqdx) {
  // The ship is destroyed before the routine's first step: keep what it reads.
  const float maxHP = sqdx ? sqdx->ShipDateX_MaxHP : 0;
  const int needLv = sqdx ? sqdx->ShipDateX_NeedLv : 0;
  // Looked up again at each call, since the player's captain may change or vanish during the
  // waits.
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

  // Goods that find no free or matching slot are lost, and the message says so.
  auto addGoods = [&](int id, int n, const std::string& gained) {
    ShopManager* shop = Singleton::shopManager.get();
    // The order matters: shop and captain are checked before GetAddItem is called through them.
    const bool stored = shop && player() && shop->GetAddItem(player(), id, n);
    if (stored)
      WarInfoFeed::FloatingMessage(gained + ColourName("#29FF00", itemName(id)), WarInfoFeed::Kind::Salvage);
    else
      WarInfoFeed::FloatingMessage(ColourName("#FF0000", "货舱已满，未能回收" + itemName(id)));
  };

  cue("采集残骸0", true);
  co_await eng::WaitSeconds{1.5f};
  ShopManager* shop = Singleton::shopManager.get();
  // Of the 150 results 0 to 149, 70 give goods, 4 (71 to 74) give a weapon, and the other 76 give
  // nothing in this round.
  const int r = eng::Random::Range(0, 150);
  if (r >= 1 && r <= 70) {
    const int g = eng::Random::Range(1, 51);
    // The amount grows with the hull: a MaxHP of 10000 gives bounds 1 and 5, so 1 to 4 units.
    const int n = eng::Random::Range(1, (int)std::floor(maxHP / 2000));
    addGoods(g, n, "获得残余物资");
  } else if (r >= 71 && r <= 74) {
    PreFabManeger* pf = Singleton::preFabManeger.get();
    // The conditional yields a temporary copy of the list, which the reference keeps alive for
    // this block; changes to it would not reach the prefab manager.
    const auto& live = pf ? pf->gameobject_weaponList : std::vector<eng::Ref<eng::GameObject>>{};
    if (!live.empty()) {
      const auto& w = live[(size_t)eng::Random::Range(0, (int)live.size())];
      // The star level stays below the ship's needed level: with needLv 5 it is 1 to 4.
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
  // Divides by 1000 where the first round divides by 2000: a MaxHP of 10000 gives 1 to 9 units.
  addGoods(19, eng::Random::Range(1, (int)std::floor(maxHP / 1000)), "获得 ");
  co_await eng::WaitSeconds{1.0f};

  cue("C采集完毕", false);
  addGoods(20, eng::Random::Range(1, 10), "获得 ");
}

// Pays a thousandth of shield, hull and energy maxima together: 2000 + 10000 + 1000 gives 13.
// Maxima are used because the current values may be spent by the time of death.
void ShipManager::GetExp(eng::Ref<ShipDateX> spdx) {
  CaptainDateX* player = PlayerCaptain();
  if (!player || !spdx) return;
  player->captainDateX_Exp += (spdx->ShipDateX_shieldMaxNum + spdx->ShipDateX_MaxHP + spdx->ShipDateX_MaxEnergy) / 1000;
}

// The small blast, used for drones. The position is copied before the spawn, so the callback does
// not touch the dying object; without a registered pool nothing is shown.
void ShipManager::ShipExplore(eng::GameObject* expOb) {
  PoolManager* pools = PoolManager::Instance().get();
  if (!expOb || !pools || !pools->CheckHasPool(ShipFight_FighterpDie_Effect)) return;
  const eng::Vector3 at = expOb->transform()->position();
  pools->GetPool(ShipFight_FighterpDie_Effect)->Spawn([at](PoolObject* p) {
    p->transform()->set_position(at);
    p->OnDesSpawned();
  });
}

// The large blast for full ships. Missing equipment or a missing body leaves body null, and the
// blast is still placed at the ship's position.
void ShipManager::ShipExplore(eng::GameObject* expOb, eng::Ref<ShipEquip> seqmet) {
  PoolManager* pools = PoolManager::Instance().get();
  if (!expOb || !pools || !pools->CheckHasPool(ShipFight_ShipDie_Effect)) return;
  const eng::Vector3 at = expOb->transform()->position();
  const ShipEquip* equip = seqmet.get();
  eng::Ref<eng::GameObject> body = equip && equip->shipbasic_Body ? equip->shipbasic_Body->gameObject() : nullptr;
  pools->GetPool(ShipFight_ShipDie_Effect)->Spawn([at, body](PoolObject* p) {
    p->transform()->set_position(at);
    // The blast springs from the ship's body.
    if (auto* blast = p->GetComponent<ShipDieExplosion3D>()) blast->ShipDieExplosion(body.get());
    p->OnDesSpawned();
  });
}

// For fleet ships only the attack target is cleared; their move target, which may be a formation
// point, is left alone.
void ShipManager::ClearShipAtcTarget(const std::vector<eng::Ref<eng::GameObject>>& teamlist, eng::Ref<ShipDateX> shipdx) {
  eng::Transform* dying = TransformOf(shipdx.get());
  if (!dying) return;
  for (const auto& r : teamlist) {
    AIShipCtrl* ai = r ? r->GetComponent<AIShipCtrl>() : nullptr;
    if (ai && ai->aiAtacktarget.get() == dying) ai->aiAtacktarget = nullptr;
  }
}

// Attackers also lose their move target, or they would go on steering for the dead ship.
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

// Broadcast to all listeners rather than aimed at one carrier, so it suits the end of a whole
// fight.
void ShipManager::MatherShipDieSmallShipdie() {
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_mshipDie, std::string());
}

// Deals with the drones of this one carrier. A ship without FighterContrl, or one titled "战舰", is
// left alone.
void ShipManager::MotherShipDieContrlSmallShip(eng::Ref<ShipDateX> shidx) {
  ShipDateX* ship = shidx.get();
  auto* carrier = ship ? ship->GetComponent<FighterContrl>() : nullptr;
  if (carrier && ship->ShipDateX_title != "战舰") carrier->DestroyAllfigher();
}

// Refills each drone type to its maximum. Types with a maximum of 0 keep their count, and the
// shorter of the two lists bounds the loop.
void ShipManager::SetAiallFighter(eng::Ref<ShipDateX> shipdt) {
  ShipDateX* s = shipdt.get();
  if (!s) return;
  for (size_t i = 0; i < s->ShipDateX_fighterMaxNumList.size() && i < s->ShipDateX_fighterNumList.size(); ++i)
    if (s->ShipDateX_fighterMaxNumList[i] > 0) s->ShipDateX_fighterNumList[i] = s->ShipDateX_fighterMaxNumList[i];
}

// The counterpart of the refill: counts drop to zero and each drone still listed gets a FighterDie
// component. One that already has it is skipped, so its death is not started twice. The list is
// emptied last, as the loop needs it.
void ShipManager::SetAiallFighterDie(eng::Ref<ShipDateX> shipdt) {
  ShipDateX* s = shipdt.get();
  if (!s) return;
  for (size_t i = 0; i < s->ShipDateX_fighterMaxNumList.size() && i < s->ShipDateX_fighterNumList.size(); ++i)
    if (s->ShipDateX_fighterMaxNumList[i] > 0) s->ShipDateX_fighterNumList[i] = 0;
  FighterContrl* carrier = s->GetComponent<FighterContrl>();
  if (!carrier) return;
  carrier->_fighterAmount = 0;
  for (const auto& r : carrier->_fightersList)
    if (FighterAi* drone = r.get(); drone && !drone->GetComponent<FighterDie>()) drone->gameObject()->AddComponent<FighterDie>();
  carrier->_fightersList.clear();
}
