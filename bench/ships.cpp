// Ships in a fight: 40 armed ships (20 a side, each set on the one facing it) made from their
// templates, flying under autopilot with every turret aiming and casting its firing ray every frame,
// shots flying from the pools. One iteration is one frame of one physics step (0.02 s), so the time
// is the fight's cost per step. "pruned" drops the layer pairs a fight needs no contacts for
// (shields and the two sides among themselves), as a game scene's layer matrix should. "effects" 0
// strips the ships' visual effects (flames, boost emitters, the hull's reveal, the hologram
// silhouette), so the ratio of the two runs is what the effects cost a step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/PoolManager.h"
#include "core/ShipDateX.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "ships/AIShipCtrl.h"
#include "ships/EngineFalme.h"
#include "ships/MaterialBuild.h"
#include "ships/ShipSetMapMesh.h"
#include "ships/FireBase.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipMove.h"

namespace {

using namespace eng;

constexpr int kPerSide = 20;

struct Fight {
  std::vector<ShipDateX*> ships;
  int turrets = 0;

  // Takes a ship's visual effects away: nothing of the fight reads them.
  static void StripEffects(GameObject* ship) {
    for (EngineFalme* f : ship->GetComponents<EngineFalme>()) {
      if (Transform* flame = f->falme.get()) Destroy(flame->gameObject());
      if (auto* boost = dynamic_cast<EngineChongfeng*>(f); boost && boost->chongfengEffect)
        Destroy(boost->chongfengEffect->parent()->gameObject());
      Destroy(f);
    }
    for (MaterialBuild* m : ship->GetComponentsInChildren<MaterialBuild>()) Destroy(m);
    for (ShipSetMapMesh* m : ship->GetComponentsInChildren<ShipSetMapMesh>()) Destroy(m->gameObject());
  }

  Fight(bool pruned, bool effects) {
    World::Clear();
    Scheduler::Clear();
    Time::Reset();
    Random::InitState(11);
    Resources::SetContentRoot("");
    Assets::LoadProjectSettings();
    Physics::ResetLayerCollisionMatrix();
    if (pruned) {
      const int a = LayerMask::NameToLayer("AttacckA"), b = LayerMask::NameToLayer("AttacckB");
      const int shield = LayerMask::NameToLayer("shield");
      for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(shield, l);
      Physics::IgnoreLayerCollision(a, b);
      Physics::IgnoreLayerCollision(a, a);
      Physics::IgnoreLayerCollision(b, b);
    }
    Physics::Install();
    Tweens::Install();
    RenderSystem::Install();
    Audio::Start(/*headless=*/true);
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    for (int i = 0; i < 2 * kPerSide; ++i) {
      const bool sideA = i < kPerSide;
      GameObject* g = Resources::Instantiate(sideA ? "ship/ship (3)" : "ship/ship (29)");
      const float x = float(i % kPerSide) * 60.0f - kPerSide * 30.0f;
      g->transform()->set_position({x, 0, sideA ? 0.0f : 320.0f});
      g->transform()->set_eulerAngles({0, sideA ? 0.0f : 180.0f, 0});
      ships.push_back(g->GetComponent<ShipDateX>());
      if (!effects) StripEffects(g);
    }
    for (int i = 0; i < 2 * kPerSide; ++i) {
      ShipDateX* ship = ships[i];
      ShipDateX* foe = ships[(i + kPerSide) % (2 * kPerSide)];
      auto* fight = ship->GetComponent<ShipFight>();
      auto* equip = ship->GetComponent<ShipEquip>();
      fight->SetShipFight_layer(equip, i < kPerSide ? "AttacckA" : "AttacckB");
      fight->Ship_weaponAttack_ob(equip, foe->gameObject());
      fight->Ship_attacktarget(ship, foe->transform());
      fight->SetShield(ship, true);
      fight->Ship_fangkongIsopen(equip, true);
      ship->GetComponent<AIShipCtrl>()->SetMoveTarget(foe->transform(), 220, 5);
      turrets += (int)equip->ship_weaponList.size() + (int)equip->ship_fankong.size();
    }
    for (int i = 0; i < 300; ++i) Application::RunFrame(0.02f);  // closing in, pools filled
  }
  ~Fight() {
    World::Clear();
    Physics::Uninstall();
  }
};

void BM_FightStep(benchmark::State& state) {
  Log::SetQuiet(true);
  Fight fight(state.range(0) != 0, state.range(1) != 0);
  for (auto _ : state) {
    for (ShipDateX* s : fight.ships) {  // nobody runs dry or dies: the fight stays the same size
      s->ShipDateX_NowEnergy = s->ShipDateX_MaxEnergy;
      s->ShipDateX_NowHP = s->ShipDateX_MaxHP;
      s->ShipDateX_shieldNowNum = s->ShipDateX_shieldMaxNum;
      s->isShipdie = false;
    }
    Application::RunFrame(0.02f);
  }
  state.counters["ships"] = (double)fight.ships.size();
  state.counters["turrets"] = fight.turrets;
  state.counters["bodies"] = Physics::BulletObjectCount();
}
BENCHMARK(BM_FightStep)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->ArgNames({"pruned", "effects"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
