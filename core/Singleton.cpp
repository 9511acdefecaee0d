#include "core/Singleton.h"

#include <array>

#include "core/AudioManager.h"
#include "core/CountryManager.h"
#include "core/KeyControl.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/SettingManager.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "interface/MouseManager.h"
#include "ships/ShipManager.h"
#include "station/MissionManager.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"

eng::Ref<PreFabManeger> Singleton::preFabManeger;
eng::Ref<PlayerManager> Singleton::playerManager;
eng::Ref<MouseManager> Singleton::mouseManager;
eng::Ref<CountryManager> Singleton::countryManager;
eng::Ref<AudioManager> Singleton::audioManager;
eng::Ref<SettingManager> Singleton::settingManager;
eng::Ref<KeyControl> Singleton::keyControl;
eng::Ref<TimeManager> Singleton::timeManager;
eng::Ref<ShipManager> Singleton::shipManager;
eng::Ref<UIManager> Singleton::uIManager;
eng::Ref<SystemManager> Singleton::systemManager;
eng::Ref<ShopManager> Singleton::shopManager;
eng::Ref<StringManager> Singleton::stringManager;
eng::Ref<MissionManager> Singleton::missionManager;
eng::Ref<SolarManager> Singleton::solarManager;

ENG_REGISTER(Singleton, eng::MonoBehaviour) {
  t.field("childList", &Singleton::childList);
  // Earliest of all: SystemManager (-900) runs the whole start-up from its Awake through these
  // fields, and no manager may set itself up before they are bound.
  t.order(-1000);
}

namespace {

// Binds one registry field from one slot's object; no object (or no such manager on it) empties it.
template <class T, eng::Ref<T>* Field>
void BindSlot(const eng::Transform* slot) {
  *Field = slot ? slot->GetComponent<T>() : nullptr;
}

using Binder = void (*)(const eng::Transform*);

// Row i binds childList[i]; the order is the scene's contract.
constexpr std::array<Binder, Singleton::kManagerCount> kSlots = {
    &BindSlot<PreFabManeger, &Singleton::preFabManeger>,
    &BindSlot<PlayerManager, &Singleton::playerManager>,
    &BindSlot<MouseManager, &Singleton::mouseManager>,
    &BindSlot<CountryManager, &Singleton::countryManager>,
    &BindSlot<AudioManager, &Singleton::audioManager>,
    &BindSlot<SettingManager, &Singleton::settingManager>,
    &BindSlot<KeyControl, &Singleton::keyControl>,
    &BindSlot<TimeManager, &Singleton::timeManager>,
    &BindSlot<ShipManager, &Singleton::shipManager>,
    &BindSlot<UIManager, &Singleton::uIManager>,
    &BindSlot<SystemManager, &Singleton::systemManager>,
    &BindSlot<ShopManager, &Singleton::shopManager>,
    &BindSlot<StringManager, &Singleton::stringManager>,
    &BindSlot<MissionManager, &Singleton::missionManager>,
    &BindSlot<SolarManager, &Singleton::solarManager>,
};

}  // namespace

void Singleton::Awake() {
  const size_t bound = std::min(childList.size(), kSlots.size());
  if (bound < kSlots.size())
    eng::Log::Error(eng::Format("Singleton: childList holds %zu managers of %zu; the rest stay empty",
                                childList.size(), kSlots.size()));
  // Slots past the end are emptied too, so nothing keeps pointing into an earlier scene.
  for (size_t i = 0; i < kSlots.size(); ++i) kSlots[i](i < bound ? childList[i].get() : nullptr);
}
