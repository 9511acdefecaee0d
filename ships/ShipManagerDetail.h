// Helpers shared by the three files of ShipManager (ShipManager.cpp: lifecycle and engagement,
// ShipManagerDeath.cpp: death, capture and salvage, ShipManagerCreate.cpp: attackers and formation).
// Only those files include it.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipMove.h"

namespace ship_manager_detail {

inline const char* const kAttackA = "AttacckA";
inline const char* const kAttackB = "AttacckB";

// A ship whose destruction was asked for this frame is gone for the battle already.
inline bool Alive(const eng::GameObject* g) { return g && !g->isDestroyed(); }
template <class T>
T* Live(const eng::Ref<T>& r) {
  T* p = r.get();
  return p && Alive(p->gameObject()) ? p : nullptr;
}
inline eng::GameObject* LiveObject(const eng::Ref<eng::GameObject>& r) {
  eng::GameObject* g = r.get();
  return Alive(g) ? g : nullptr;
}

inline ShipFightContrl* FightOf(const ShipDateX* s) { return s ? s->GetComponent<ShipFightContrl>() : nullptr; }
inline ShipEquip* EquipOf(const ShipDateX* s) { return s ? s->GetComponent<ShipEquip>() : nullptr; }
inline ShipMove* MoveOf(const ShipDateX* s) { return s ? s->GetComponent<ShipMove>() : nullptr; }
inline AIShipCtrl* AiOf(const ShipDateX* s) { return s ? s->GetComponent<AIShipCtrl>() : nullptr; }
inline eng::GameObject* ObjectOf(const ShipDateX* s) { return s ? s->gameObject() : nullptr; }
inline eng::Transform* TransformOf(const ShipDateX* s) { return s ? s->transform() : nullptr; }

inline bool AttackTargetAlive(const AIShipCtrl* ai) {
  eng::Transform* t = ai ? ai->aiAtacktarget.get() : nullptr;
  return t && Alive(t->gameObject());
}

inline PlayerManager* Player() { return Singleton::playerManager.get(); }

// The battle control panel, or null in a scene without the in-game interface.
inline FighterCotrlUI* BattlePanel() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* screens = ui ? ui->gameUI.get() : nullptr;
  return screens ? screens->fighterCotrlUI.get() : nullptr;
}

// The flight HUD, or null in a scene without the in-game interface.
inline PlayerUI* Hud() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* screens = ui ? ui->gameUI.get() : nullptr;
  return screens ? screens->playerUI.get() : nullptr;
}

// Takes the first marker following the ship out of the HUD's list and destroys it.
inline void RemoveMarker(const ShipDateX* ship) {
  PlayerUI* hud = Hud();
  AllobinfoUI* marker = hud && ship ? hud->FindMarker(ship->transform()) : nullptr;
  if (!marker) return;
  std::erase_if(hud->allobinfoUIList, [marker](const eng::Ref<AllobinfoUI>& r) { return r.get() == marker; });
  eng::Destroy(marker->gameObject());
}

inline CaptainDateX* PlayerCaptain() {
  PlayerManager* pm = Player();
  return pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
}

inline ShipDateX* FlagshipData() {
  CaptainDateX* c = PlayerCaptain();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

// The ship of captain i, or null.
inline ShipDateX* CaptainShip(size_t i) {
  PlayerManager* pm = Player();
  if (!pm || i >= pm->_PlayerCaptainList.size()) return nullptr;
  CaptainDateX* c = pm->_PlayerCaptainList[i].get();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

// Puts the ship back under its captain's object (a leave manoeuvre may have moved it).
inline void UnderCaptain(ShipDateX* ship) {
  CaptainDateX* c = ship->ShipDateX_captainer.get();
  if (c && ship->transform()->parent() != c->transform()) ship->transform()->SetParent(c->transform());
}

inline void SetMoveTarget(ShipDateX* ship, eng::Transform* target, float distance, float angle) {
  if (AIShipCtrl* ai = AiOf(ship)) ai->SetMoveTarget(target, distance, angle);
}

// The mounted weapons and the autopilot on one target.
inline void AimAt(ShipFightContrl& fight, ShipEquip& equip, ShipDateX& ship, ShipDateX& target) {
  fight.Ship_weaponAttack_ob(&equip, target.gameObject());
  fight.Ship_attacktarget(&ship, target.transform());
}

inline void OpenFire(ShipFightContrl& fight, ShipEquip& equip) {
  fight.Ship_weaponIsopen(&equip, true);
  fight.Ship_fangkongIsopen(&equip, true);
  fight.Ship_CenterweaponIsopen(&equip, true);
}

inline std::string ColourName(const char* colour, const std::string& text) {
  return std::string("<color=") + colour + ">" + text + "</color>";
}

// Fleet ships an attacker may pick: those still shown, or the whole fleet when none is.
inline std::vector<eng::GameObject*> TargetableFleet(const std::vector<eng::Ref<eng::GameObject>>& teamlist) {
  std::vector<eng::GameObject*> shown, all;
  for (const auto& r : teamlist) {
    eng::GameObject* g = LiveObject(r);
    if (!g) continue;
    all.push_back(g);
    if (g->activeInHierarchy()) shown.push_back(g);
  }
  return shown.empty() ? all : shown;
}

}  // namespace ship_manager_detail
