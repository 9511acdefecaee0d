/*
 * Answers questions about combat sides, ship types and the fleet, and passes orders to managers
 * found through the Singleton registry. Layer numbers come from one cache that is refilled when
 * the set of layer names changes, and EnemyLayer builds on them. The forwarding calls look their
 * manager up anew and drop the order when a link in the chain is missing, so callers need no
 * checks of their own.
 */
#include "ships/ShipLinks.h"

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/scene/Layers.h"
#include "interface/GameUI.h"
#include "ships/ShipManager.h"
#include "interface/PlayerUI.h"

namespace ship_links {

namespace {

// Asked by every gate and every shot: looked up by name once for each set of layer names.
struct CombatLayers {
  // All bits set, so that the first comparison with namesVersion() differs and fills the cache; a
  // start of 0 could match a version of 0 and leave the layers at -1.
  uint64_t names = ~uint64_t{0};
  int a = -1, b = -1, shield = -1;
};

const CombatLayers& Combat() {
  static CombatLayers layers;
  if (layers.names != eng::LayerMask::namesVersion()) {
    layers.names = eng::LayerMask::namesVersion();
    layers.a = eng::LayerMask::NameToLayer("AttacckA");
    layers.b = eng::LayerMask::NameToLayer("AttacckB");
    layers.shield = eng::LayerMask::NameToLayer("shield");
  }
  return layers;
}

}  // namespace

int LayerAttacckA() { return Combat().a; }
int LayerAttacckB() { return Combat().b; }
int LayerShield() { return Combat().shield; }

int EnemyLayer(int ownLayer) {
  const int a = LayerAttacckA(), b = LayerAttacckB();
  // The sign tests keep a missing layer from matching: with AttacckA unknown, a is -1, and an
  // ownLayer of -1 would otherwise be answered with side B.
  if (ownLayer == a && a >= 0) return b;
  if (ownLayer == b && b >= 0) return a;
  return -1;
}

void ReportShipDie(ShipDateX* fireShip, eng::GameObject* dieShipob) {
  if (ShipManager* manager = Live(Singleton::shipManager)) manager->Ship_Die(fireShip, dieShipob);
  // Outside the manager's test, so the listener is told even in a scene without a battle manager.
  if (onShipDie) onShipDie(fireShip, dieShipob);
}

bool DiesWhenReported(const eng::GameObject* ship) {
  const ShipDateX* record = ship ? ship->GetComponent<ShipDateX>() : nullptr;
  if (!record) return false;
  const int type = record->ShipDateX_Type;
  // 150 and 450 pass here; 250 and 600 go on to the tag test.
  if (type < 200 || (type >= 400 && type <= 599)) return true;
  return ship->CompareTag("Boss") || ship->CompareTag("BossStation");
}

void ShipFollowPlayer() {
  if (ShipManager* manager = Live(Singleton::shipManager)) manager->ShipFollowPlayer();
}

void SetPursuitCountdown(float seconds) {
  if (TimeManager* clock = Live(Singleton::timeManager)) clock->gameTypeWarTimer = seconds;
}

void ShowShipAndHangarPanel() {
  UIManager* ui = Live(Singleton::uIManager);
  GameUI* gameUI = ui ? ui->gameUI.get() : nullptr;
  if (!gameUI) return;
  PlayerUI* hud = gameUI->playerUI.get();
  if (!hud) return;
  ui->UIManagerDoAppear(hud->playerUIshipandcangkuinterface);
  // Back in open space (a jump from a station, a fight's end): the menu button docking hid returns.
  if (eng::Button* menu = hud->menuBtn.get()) menu->gameObject()->SetActive(true);
}

void FadeScreen() {
  UIManager* ui = Live(Singleton::uIManager);
  if (GameUI* gameUI = ui ? ui->gameUI.get() : nullptr) gameUI->FadeSecen();
}

bool IsFlagship(const eng::GameObject* ship) {
  const PlayerManager* player = Singleton::playerManager.get();
  if (!player || !ship || player->_PlayerShipList.empty()) return false;
  // The null test on ship above keeps an emptied entry 0 from matching a null argument.
  return player->_PlayerShipList[0].get() == ship;
}

std::shared_ptr<eng::AudioClip> TurnClip(int index) {
  const AudioManager* audio = Singleton::audioManager.get();
  if (!audio || index < 0 || index >= (int)audio->audioTunrList.size()) return nullptr;
  return audio->audioTunrList[index];
}

bool PhoneBuild() { return NewOrLoad::phoneOrPc != 0; }

}  // namespace ship_links
