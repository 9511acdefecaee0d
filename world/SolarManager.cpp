#include "world/SolarManager.h"

#include "core/CaptainDateX.h"
#include "world/SolarSolt.h"

ENG_REGISTER(SolarManager, eng::MonoBehaviour) {
  t.field("_Solar_name", &SolarManager::_Solar_name)
      .field("solarMList", &SolarManager::solarMList)
      .field("solarOblist", &SolarManager::solarOblist)
      .field("endOblist", &SolarManager::endOblist)
      .field("solarSatationDateX", &SolarManager::solarSatationDateX)
      .field("nowSolar", &SolarManager::nowSolar);
}

void SolarManager::InitSolarM_s_() {
  for (size_t i = 0; i < endOblist.size(); ++i) {
    eng::GameObject* point = endOblist[i].get();
    if (!point) continue;
    eng::GameObject* sun = i < solarOblist.size() ? solarOblist[i].get() : nullptr;
    if (sun) sun->transform()->set_position(point->transform()->position());
    auto* solt = point->GetComponent<SolarSolt>();
    if (!solt) continue;
    solt->solarHell.endPosOb = point;
    solt->solarHell.sunOb = sun;
    solarMList.push_back(solt);
  }
  if (!endOblist.empty() && endOblist[0]) {
    if (auto* first = endOblist[0]->GetComponent<SolarSolt>()) nowSolar = first->solarHell;
  }
}

SolarSolt* SolarManager::SunToendpos(eng::Ref<eng::GameObject> sun) {
  if (!sun) return nullptr;
  for (auto& s : solarMList)
    if (s && s->solarHell.sunOb == sun) return s.get();
  return nullptr;
}

SolarSolt* SolarManager::ObToendpos(eng::Ref<eng::GameObject> ob) {
  if (!ob) return nullptr;
  for (auto& s : solarMList)
    if (s && s->gameObject() == ob.get()) return s.get();
  return nullptr;
}
