/*
 * Keeps one random wreck drifting ahead of the player. A broadcast reaches CreateRubish, which
 * instantiates the whole wreck template, keeps one child and destroys the others, while Update
 * watches the distance and clears the reference when it removes the wreck. That reference,
 * rubishCreateRubsh, is the state the two share: while it is set, new requests are turned down.
 */
#include "world/RubishCreate.h"

#include <vector>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "ships/ShipMove.h"
#include "world/DebrisLinks.h"
#include "world/Rubish.h"

ENG_REGISTER(RubishCreate, eng::MonoBehaviour) { t.field("rubishCreateRubsh", &RubishCreate::rubishCreateRubsh); }

using namespace debris_links;

namespace {
OneCallBack Handler(RubishCreate* spawner) {
  return OneCallBack::Bind(eng::Ref<RubishCreate>(spawner), &RubishCreate::CreateRubish);
}

// Returns null when there is no captain, no ship, or the ship's object is already destroyed, so
// callers need one test.
ShipDateX* CaptainsFlagship() {
  CaptainDateX* captain = PlayerManager::PlayerCaptain();
  ShipDateX* ship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  return ship && !ship->gameObject()->isDestroyed() ? ship : nullptr;
}
}  // namespace

void RubishCreate::OnEnable() { EventCenter::AddListener(OneEventType::Event_Rubish_create, Handler(this)); }

void RubishCreate::OnDestroy() { EventCenter::RemoveListener(OneEventType::Event_Rubish_create, Handler(this)); }

void RubishCreate::CreateRubish(const std::any&) {
  if (rubishCreateRubsh) return;
  ShipDateX* flagship = CaptainsFlagship();
  if (!flagship) return;
  if (const ShipMove* move = flagship->GetComponent<ShipMove>(); move && move->isWar && move->isInStation) return;
  eng::GameObject* container = eng::Resources::Instantiate(Rubish::kWrecks, transform());
  std::vector<eng::GameObject*> wrecks;
  // The children are gathered in a list first, so the later destruction does not work on a child
  // list that is being walked.
  if (container)
    for (eng::Transform* t : container->transform()->children()) wrecks.push_back(t->gameObject());
  if (wrecks.empty()) {
    if (!reported_)
      eng::Log::Error(std::string("wreck spawner: the template \"") + Rubish::kWrecks + "\" holds no wreck; none is spawned");
    reported_ = true;
    // An unusable container is destroyed here; otherwise each further request would leave another
    // empty one under the spawner.
    if (container) eng::Destroy(container);
    return;
  }
  // The empty case has returned above, so there is at least one index to draw from.
  eng::GameObject* wreck = wrecks[(size_t)eng::Random::Range(0, (int)wrecks.size())];
  wreck->transform()->set_localScale(eng::Vector3(kScale, kScale, kScale));
  for (eng::GameObject* other : wrecks)
    if (other != wreck) eng::Destroy(other);
  SystemManager* sys = Singleton::systemManager.get();
  const float a = sys ? sys->Vect3xyz() : 10;
  const float b = sys ? sys->Vect3xyz() : 10;
  const eng::Transform* f = flagship->transform();
  // The sideways offset is along the world axes, not the flagship's. With the fallback values of
  // 10 it is (100, 20, 0): a flagship at the origin with forward (0, 0, 1) gets its wreck at (100,
  // 20, 300), about 317 units away and so inside the removal distance of 400.
  wreck->transform()->set_position(f->position() + f->forward() * kAhead + eng::Vector3(10 * a, 2 * b, 0));
  rubishCreateRubsh = wreck;
}

void RubishCreate::Update() {
  eng::GameObject* wreck = rubishCreateRubsh.get();
  if (!wreck || wreck->isDestroyed()) return;
  const float d = FlagshipDistance(*wreck);
  if (d > kRemoveDistance) {
    eng::Destroy(wreck);
    // Clearing the reference is what lets the next broadcast spawn again.
    rubishCreateRubsh = nullptr;
  }
}
