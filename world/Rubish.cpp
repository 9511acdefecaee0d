/*
 * Shows and removes one wreck field in answer to distance broadcasts. Each check measures the
 * flagship's distance, then creates or destroys the field and moves the visit counter. Between the
 * two limits neither changes, so a ship hovering near one limit does not make the field flicker.
 */
#include "world/Rubish.h"

#include "core/EventCenter.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "world/DebrisLinks.h"

ENG_REGISTER(Rubish, eng::MonoBehaviour) {
  t.field("rubushOB", &Rubish::rubushOB).field("rubishSp", &Rubish::rubishSp).field("rubishtimer", &Rubish::rubishtimer);
}

using namespace debris_links;

namespace {
OneCallBack Handler(Rubish* site) { return OneCallBack::Bind(eng::Ref<Rubish>(site), &Rubish::CheckPtoTdistan); }
}  // namespace

void Rubish::OnEnable() { EventCenter::AddListener(OneEventType::Event_Player_distance, Handler(this)); }

void Rubish::OnDestroy() { EventCenter::RemoveListener(OneEventType::Event_Player_distance, Handler(this)); }

void Rubish::CheckPtoTdistan(const std::any&) {
  const float d = FlagshipDistance(*gameObject());
  // A negative distance leaves both the field and the counter untouched.
  if (d < 0) return;
  if (d <= kInDistance) {
    // A long absence takes the counter below 0: after ten checks away from 0 it is -10, and the
    // field can then be shown, removed and shown again until the counter has climbed above 0.
    if (!rubushOB && rubishtimer <= 0) {
      rubushOB = eng::Resources::Instantiate(kWrecks, transform());
      // With the counter at -3, a template that does not load is tried on four successive checks
      // (-3 to 0); reported_ keeps that to one log entry.
      if (!rubushOB && !reported_) {
        eng::Log::Error("graveyard " + PathOf(gameObject()) + ": the wreck template \"" + kWrecks +
                        "\" does not load; the site shows no wrecks");
        reported_ = true;
      }
      Banner("进入飞船垃圾坟场", eng::Color::yellow());
    }
    rubishtimer += 1;
  } else if (d > kOutDistance) {
    if (rubushOB) {
      FadeMusic(*this);
      eng::Destroy(rubushOB.get());
      rubushOB = nullptr;
    }
    rubishtimer -= 1;
  }
}

std::vector<std::string> Rubish::CheckContent(const std::string& file, const Rubish& site) {
  std::vector<std::string> errors;
  if (!site.rubishSp) errors.push_back(Fault(file, site.gameObject(), "Rubish", "rubishSp", "no picture for the warp list"));
  eng::GameObject* wrecks = eng::Resources::Load(kWrecks);
  if (!wrecks) {
    errors.push_back(Fault(file, site.gameObject(), "Rubish", "rubushOB",
                           std::string("the wreck template \"") + kWrecks + "\" does not load"));
  } else if (wrecks->transform()->childCount() == 0) {
    errors.push_back(Fault(file, site.gameObject(), "Rubish", "rubushOB",
                           std::string("the wreck template \"") + kWrecks + "\" holds no wreck"));
  }
  return errors;
}
