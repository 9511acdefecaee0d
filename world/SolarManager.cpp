/*
 * Ties suns, arrival points and system records together, and checks that a scene's content fits
 * that scheme. The link between a sun and its point is their shared index in solarOblist and
 * endOblist; InitSolarM_s_ turns it into references inside each point's record. The two lookups
 * search the list it fills, so they find nothing before it has run. CheckScene works on the
 * authored lists instead and needs no initialised manager.
 */
#include "world/SolarManager.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "engine/log/Log.h"
#include "world/PlanetDateX.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"

ENG_REGISTER(SolarManager, eng::MonoBehaviour) {
  t.field("_Solar_name", &SolarManager::_Solar_name)
      .field("solarMList", &SolarManager::solarMList)
      .field("solarOblist", &SolarManager::solarOblist)
      .field("endOblist", &SolarManager::endOblist)
      .field("solarSatationDateX", &SolarManager::solarSatationDateX)
      .field("nowSolar", &SolarManager::nowSolar);
}

// Appends to solarMList without clearing it, so a second run would list the points twice. Null
// points and points without a SolarSolt are left out, which means an index in solarMList need not
// match one in endOblist: if point 1 is missing, system 2 sits at index 1.
void SolarManager::InitSolarM_s_() {
  for (size_t i = 0; i < endOblist.size(); ++i) {
    eng::GameObject* point = endOblist[i].get();
    if (!point) continue;
    // A point beyond the end of the sun list gets a null sun but is still linked and listed.
    eng::GameObject* sun = i < solarOblist.size() ? solarOblist[i].get() : nullptr;
    // The sun is moved before the SolarSolt test, so it reaches its place even when the point
    // carries no record.
    if (sun) sun->transform()->set_position(point->transform()->position());
    auto* solt = point->GetComponent<SolarSolt>();
    if (!solt) continue;
    solt->solarHell.endPosOb = point;
    solt->solarHell.sunOb = sun;
    solarMList.push_back(solt);
  }
  // This follows the loop because nowSolar is a copy: taken earlier, it would lack the endPosOb
  // and sunOb links written above. Without a usable first point nowSolar keeps its previous value.
  if (!endOblist.empty() && endOblist[0]) {
    if (auto* first = endOblist[0]->GetComponent<SolarSolt>()) nowSolar = first->solarHell;
  }
}

SolarSolt* SolarManager::SunToendpos(eng::Ref<eng::GameObject> sun) {
  // Without this test a null sun would match the first listed point whose record has no sun.
  if (!sun) return nullptr;
  for (auto& s : solarMList)
    if (s && s->solarHell.sunOb == sun) return s.get();
  return nullptr;
}

// Compares the object itself, so passing a child or parent of an arrival point yields null.
SolarSolt* SolarManager::ObToendpos(eng::Ref<eng::GameObject> ob) {
  if (!ob) return nullptr;
  for (auto& s : solarMList)
    if (s && s->gameObject() == ob.get()) return s.get();
  return nullptr;
}

namespace {

using content_fault::PathOf;

// Gathers components from whole hierarchies. The objects passed in must be roots: giving both a
// parent and its child would return the child's components twice.
template <class T>
std::vector<T*> All(const std::vector<eng::GameObject*>& roots) {
  std::vector<T*> out;
  for (const eng::GameObject* ob : roots)
    for (T* c : ob->GetComponentsInChildren<T>(true)) out.push_back(c);
  return out;
}

}  // namespace

std::vector<eng::GameObject*> SolarManager::Roots(const std::vector<std::unique_ptr<eng::GameObject>>& objects) {
  std::vector<eng::GameObject*> roots;
  for (const auto& ob : objects)
    if (!ob->transform()->parent()) roots.push_back(ob.get());
  return roots;
}

// Reduces the list to its roots first, because the other overload descends from each object it is
// given and would otherwise report faults below a parent repeatedly.
std::vector<std::string> SolarManager::CheckScene(const std::string& file,
                                                  const std::vector<std::unique_ptr<eng::GameObject>>& objects,
                                                  const GameDateManager& data) {
  return CheckScene(file, Roots(objects), data);
}

// Collects all the faults it finds instead of stopping at the first. The sun pass runs from suns
// to points and the later one from points to records, so a listed point without a SolarSolt that
// has a sun at its index is named in both.
std::vector<std::string> SolarManager::CheckScene(const std::string& file, const std::vector<eng::GameObject*>& objects,
                                                  const GameDateManager& data) {
  std::vector<std::string> errors;
  auto fault = [&](const eng::GameObject* g, const char* component, const std::string& field, const std::string& what) {
    errors.push_back(content_fault::Fault(file, g, component, field, what));
  };
  const auto solars = All<SolarManager>(objects);
  // A scene without a SolarManager counts as no game scene and returns an empty list, skipping the
  // flagship, tunnel and station checks as well. Where there are several managers, the first one
  // found is checked.
  if (solars.empty()) return errors;
  const SolarManager& solar = *solars[0];
  std::vector<const eng::GameObject*> listedSuns;
  for (size_t i = 0; i < solar.solarOblist.size(); ++i) {
    const eng::GameObject* sun = solar.solarOblist[i].get();
    if (!sun) continue;
    // Recorded before the point is examined, so a sun with a missing arrival point is not also
    // reported as unlisted.
    listedSuns.push_back(sun);
    const eng::GameObject* point = i < solar.endOblist.size() ? solar.endOblist[i].get() : nullptr;
    if (!point || !point->GetComponent<SolarSolt>())
      fault(solar.gameObject(), "SolarManager", eng::Format("endOblist[%zu]", i),
            "sun \"" + PathOf(sun) + "\" has no arrival point with a SolarSolt");
  }
  // Looks for the opposite mistake: an object tagged as a sun in the scene that the manager's list
  // does not hold.
  for (const auto& ob : objects)
    for (eng::Transform* t : ob->GetComponentsInChildren<eng::Transform>(true)) {
      const eng::GameObject* g = t->gameObject();
      if (g->tag == "sun" && std::find(listedSuns.begin(), listedSuns.end(), g) == listedSuns.end())
        fault(solar.gameObject(), "SolarManager", "solarOblist", "the sun \"" + PathOf(g) + "\" is not listed");
    }
  std::vector<const SolarSolt*> points;
  for (size_t i = 0; i < solar.endOblist.size(); ++i) {
    const eng::GameObject* point = solar.endOblist[i].get();
    const SolarSolt* solt = point ? point->GetComponent<SolarSolt>() : nullptr;
    if (!solt) {
      if (point) fault(point, "SolarSolt", "solarHell", "an arrival point without its SolarSolt");
      continue;
    }
    // From here on points holds just the arrival points that have a record; the planet check below
    // relies on that.
    points.push_back(solt);
    const SolarM& system = solt->solarHell;
    if (system.shipIdlist.empty())
      fault(point, "SolarSolt", "solarHell.shipIdlist",
            eng::Format("system %d has no attacker designs", system.solarMID));
    // A pursuit reads these as indexes of the ship table and makes the template found there.
    auto design = [&](int id, const std::string& field, const char* role) {
      const std::vector<ShipM>& designs = data.shiptDataArray;
      // Ids are positions in the table, so with 12 designs the valid range is 0 to 11. The range
      // test comes first because the next branch indexes the table with the id.
      if (id < 0 || id >= (int)designs.size())
        fault(point, "SolarSolt", field,
              eng::Format("system %d: %s %d is not a design of the ship table (0 to %d)", system.solarMID, role, id,
                          (int)designs.size() - 1));
      else if (!designs[(size_t)id].ShipM_Model || !designs[(size_t)id].ShipM_Model->GetComponent<ShipDateX>())
        fault(point, "SolarSolt", field,
              eng::Format("system %d: %s %d has no ship template with a ShipDateX", system.solarMID, role, id));
    };
    for (size_t k = 0; k < system.shipIdlist.size(); ++k)
      design(system.shipIdlist[k], eng::Format("solarHell.shipIdlist[%zu]", k), "attacker design");
    design(system.solarBossId, "solarHell.solarBossId", "boss design");
  }
  for (const PlanetDateX* planet : All<PlanetDateX>(objects)) {
    // Suns are exempt because InitSolarM_s_ places them exactly on their arrival points, and
    // PlanetDateX does not rescale them.
    if (planet->gameObject()->name.find("_Sun") != std::string::npos) continue;
    // A flagship arriving at the point would be almost no distance from such a planet: at 0.5
    // units PlanetDateX would enlarge it to 200 / 0.5 = 400 times its start height.
    for (const SolarSolt* solt : points)
      if (eng::Vector3::Distance(planet->transform()->position(), solt->transform()->position()) < 1)
        fault(planet->gameObject(), "Transform", "localPosition",
              "the planet stands on the arrival point \"" + PathOf(solt->gameObject()) + "\"");
  }
  for (const PlayerManager* pm : All<PlayerManager>(objects)) {
    // An empty ship list or a null first entry is passed over without a message.
    if (pm->_PlayerShipList.empty() || !pm->_PlayerShipList[0]) continue;
    const eng::GameObject* flagship = pm->_PlayerShipList[0].get();
    const ShipDateX* record = flagship->GetComponent<ShipDateX>();
    bool known = false;
    // The flagship is matched by ShipM_ShipID, not by table position as the attacker ids are, and
    // the matching row must also have a model. Without a ship record known stays false, and the
    // message says so.
    for (const ShipM& m : data.shiptDataArray) known |= record && m.ShipM_ShipID == record->ShipDateX_ShipID && m.ShipM_Model;
    if (!known)
      fault(pm->gameObject(), "PlayerManager", "_PlayerShipList[0]",
            "the flagship \"" + PathOf(flagship) + "\" flies " +
                (record ? eng::Format("design %d, which no ship template has", record->ShipDateX_ShipID)
                        : std::string("no ship record")));
  }
  // The tunnel and station checks join the same list, so a caller gets the whole scene's faults
  // from one call.
  for (std::string& e : TunnelEngineCtrl::CheckScene(file, objects)) errors.push_back(std::move(e));
  for (std::string& e : StationContrl::CheckScene(file, objects, data)) errors.push_back(std::move(e));
  return errors;
}
