// The few things the ships code needs from the rest of the game, in one place: the combat layers by
// name, whether an object is still alive, the kill report, and the calls into managers of other
// subsystems (battle manager, clock, player's fleet, audio, flight HUD).
//
// Every call here goes through the registry and does nothing when its manager is missing, so a
// test scene or a half-built game scene runs the ships code without them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

class ShipDateX;

namespace ship_links {

// Layer numbers of the combat sides and the shields; -1 when the project settings lack the name.
int LayerAttacckA();
int LayerAttacckB();
int LayerShield();
// The side a weapon on `ownLayer` shoots at: B for A, A for B, -1 for any other layer.
int EnemyLayer(int ownLayer);

// A handle reads empty once its object is gone. While an object is being torn down (its own
// OnDestroy calls, the destruction of its tree) it still resolves; it counts as gone then too.
inline bool Alive(const eng::GameObject* g) { return g != nullptr && !g->isDestroyed(); }
template <class T>
T* Live(const eng::Ref<T>& r) {
  T* p = r.get();
  if (p == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, eng::GameObject>) {
    return p->isDestroyed() ? nullptr : p;
  } else {
    return (p->destroyed() || p->gameObject()->isDestroyed()) ? nullptr : p;
  }
}

// When component look-ups were last made: they find the same while no component was added or died
// and no transform changed parent anywhere since. Renew says whether they must be made again (the
// first time too) and, if so, takes the time anew.
struct LookedUp {
  bool looked = false;
  uint64_t hierarchy = 0, destroys = 0;
  bool Renew() {
    const uint64_t h = eng::World::hierarchyCount(), d = eng::World::destroyCount();
    if (looked && hierarchy == h && destroys == d) return false;
    looked = true;
    hierarchy = h;
    destroys = d;
    return true;
  }
};

// The kill report: ShipManager.Ship_Die(fireShip, dieShipob), then `onShipDie` if set. `fireShip`
// may be none (the sun, a shot whose ship has died).
void ReportShipDie(ShipDateX* fireShip, eng::GameObject* dieShipob);
// Whether a kill report takes the ship away: ordinary ships and drones die, other types of 200
// and above only when tagged "Boss" or "BossStation".
bool DiesWhenReported(const eng::GameObject* ship);
// Told of every kill report after the battle manager (the headless run's log, tests).
inline std::function<void(ShipDateX* fireShip, eng::GameObject* dieShipob)> onShipDie;

// ShipManager.ShipFollowPlayer: every escort to its formation point.
void ShipFollowPlayer();
// TimeManager.gameTypeWarTimer, the pursuit countdown.
void SetPursuitCountdown(float seconds);
// Shows the flight HUD's fleet-and-hangar panel.
void ShowShipAndHangarPanel();
// The interface's screen fade (GameUI.FadeSecen), covering a return to the last station.
void FadeScreen();
// The player's flagship is entry 0 of PlayerManager._PlayerShipList.
bool IsFlagship(const eng::GameObject* ship);
// Entry i of AudioManager.audioTunrList, or null.
std::shared_ptr<eng::AudioClip> TurnClip(int index);
// A phone build takes no direct flight commands (NewOrLoad.phoneOrPc).
bool PhoneBuild();

}  // namespace ship_links
