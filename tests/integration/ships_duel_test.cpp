// Two ships of opposite sides, made from their templates in a headless scene and set on each other
// as an engagement does, fight under autopilot with turrets, shields and pooled projectiles until
// one of them is reported dead, its hull spent. The same seed gives the same fight.
#include <gtest/gtest.h>

#include <string>

#include "core/PoolManager.h"
#include "core/ShipDateX.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"
#include "support/ShipFixtures.h"

namespace {

using eng::GameObject;

struct Outcome {
  std::string loser;
  int frame = -1;  // when the kill was reported
  float hull[2] = {0, 0};
  float shield[2] = {0, 0};
  float energy[2] = {0, 0};
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << o.loser << " at frame " << o.frame << ", hulls " << o.hull[0] << " / " << o.hull[1] << ", shields "
            << o.shield[0] << " / " << o.shield[1] << ", energy " << o.energy[0] << " / " << o.energy[1];
}

class ShipsDuel : public ships_test::ShipsTest {
 protected:
  static ShipDateX* Launch(const std::string& design, const eng::Vector3& at, float yaw) {
    GameObject* ship = eng::Resources::Instantiate(design);
    EXPECT_NE(ship, nullptr) << design;
    ship->transform()->set_position(at);
    ship->transform()->set_eulerAngles({0, yaw, 0});
    return ship->GetComponent<ShipDateX>();
  }

  // One ship into battle on `layer` against `foe`, as the battle manager's engagement does it.
  static void Engage(ShipDateX* ship, const std::string& layer, ShipDateX* foe) {
    auto* fight = ship->GetComponent<ShipFight>();
    auto* equip = ship->GetComponent<ShipEquip>();
    fight->SetShipFight_layer(equip, layer);
    fight->Ship_weaponAttack_ob(equip, foe->gameObject());
    fight->Ship_attacktarget(ship, foe->transform());
    fight->SetShipstates(ship);
    fight->SetShield(ship, true);
    fight->Ship_weaponIsopen(equip, true);
    fight->Ship_CenterWeaponAttack_ob(equip, foe->gameObject());
    fight->Ship_CenterweaponIsopen(equip, true);
    fight->Ship_fangkongIsopen(equip, true);
    ship->GetComponent<ShipMove>()->isWar = true;
    ship->GetComponent<AIShipCtrl>()->SetMoveTarget(foe->transform(), 220, 5);
  }

  // The fight from a fresh world: a destroyer of the player's side against a rebel interceptor.
  Outcome Fight(uint64_t seed) {
    TearDown();
    SetUp();
    eng::Random::InitState(seed);
    ShipDateX* ships[2] = {Launch("ship/ship (2)", {0, 0, 0}, 0), Launch("ship/ship (26)", {30, 0, 260}, 180)};
    Engage(ships[0], "AttacckA", ships[1]);
    Engage(ships[1], "AttacckB", ships[0]);
    Outcome out;
    int frame = 0;
    ship_links::onShipDie = [&](ShipDateX*, GameObject* dead) {
      if (out.frame < 0) {
        out.loser = dead->GetComponent<ShipDateX>()->ShipDateX_name;
        out.frame = frame;
      }
    };
    for (frame = 0; frame < 60 * 240 && out.frame < 0; ++frame) eng::Application::RunFrame(1.0f / 60);
    for (int i = 0; i < 2; ++i) {
      out.hull[i] = ships[i]->ShipDateX_NowHP;
      out.shield[i] = ships[i]->ShipDateX_shieldNowNum;
      out.energy[i] = ships[i]->ShipDateX_NowEnergy;
    }
    return out;
  }
};

TEST_F(ShipsDuel, TwoShipsSetOnEachOtherFightUntilOneIsDead) {
  const Outcome out = Fight(7);
  ASSERT_GE(out.frame, 0) << "no kill in four minutes: " << out;
  EXPECT_EQ(out.loser, "叛军拦截艇") << out;
  // The loser's shield fell first and the last hit would have emptied its hull (the battle manager
  // decides what a dead ship becomes); the winner's shield soaked up the loser's gun.
  EXPECT_LE(out.shield[1], 0) << out;
  EXPECT_LE(out.hull[1], 440 * 1.1f) << out;
  EXPECT_LT(out.shield[0], 36000) << out;
  EXPECT_LT(out.energy[0], 31000) << out;
  EXPECT_LT(out.energy[1], 5800) << out;
}

TEST_F(ShipsDuel, TheSameSeedGivesTheSameFight) {
  const Outcome first = Fight(3);
  const Outcome second = Fight(3);
  ASSERT_GE(first.frame, 0) << first;
  EXPECT_EQ(first, second) << first << "\n" << second;
}

}  // namespace
