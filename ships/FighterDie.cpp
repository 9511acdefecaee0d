/*
 * Counts a random delay down, then plays a pooled explosion where the drone is and destroys the
 * drone. Start makes the pool if it is not there yet, so later drones share it; without a pool the
 * drone goes without an effect.
 */
#include "ships/FighterDie.h"

#include "core/Pool.h"
#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENG_REGISTER(FighterDie, eng::MonoBehaviour) {
  t.field("timer", &FighterDie::timer).field("ShipFight_FighterpDie_Effect", &FighterDie::ShipFight_FighterpDie_Effect);
}

void FighterDie::Start() {
  timer = eng::Random::Range(0.0f, 15.0f);
  PoolManager* pools = PoolManager::Instance().get();
  if (!pools || pools->CheckHasPool(ShipFight_FighterpDie_Effect)) return;
  const PreFabManeger* pf = Singleton::preFabManeger.get();
  const eng::GameObject* effect = pf ? pf->fighterDieEffect.get() : nullptr;
  if (PoolObject* pooled = effect ? effect->GetComponent<PoolObject>() : nullptr)
    pools->CreatePool(ShipFight_FighterpDie_Effect, pooled, 0, 20, 20);
}

void FighterDie::Update() {
  timer -= eng::Time::deltaTime;
  // With 0.01 s left and a 0.016 s frame the timer drops to -0.006 and the drone bursts in that
  // frame.
  if (timer > 0) return;
  PoolManager* pools = PoolManager::Instance().get();
  if (pools && pools->CheckHasPool(ShipFight_FighterpDie_Effect)) {
    const eng::Vector3 at = transform()->position();
    // The position is captured by value, so the callback needs nothing from this object.
    pools->GetPool(ShipFight_FighterpDie_Effect)->Spawn([at](PoolObject* p) {
      p->transform()->set_position(at);
      p->OnDesSpawned();
    });
  }
  eng::Destroy(gameObject());
}
