// Registry manager 14: the solar systems (arrival points and suns, in system order), the scene's
// one station and the current system. InitSolarM_s_, the first step of start-up, puts each sun on
// its arrival point, links each point's record to its point and sun, lists the points and makes
// the first system current; afterwards only the star map changes nowSolar.
//
// nowSolar is a copy of the current point's record (the record is authored on the point and
// nothing changes it during play).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SolarM.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class GameDateManager;
class SolarSolt;

class SolarManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SolarManager)
 public:
  std::string _Solar_name;
  std::vector<eng::Ref<SolarSolt>> solarMList;          // the arrival points, filled by InitSolarM_s_
  std::vector<eng::Ref<eng::GameObject>> solarOblist;   // the suns, in system order
  std::vector<eng::Ref<eng::GameObject>> endOblist;     // the arrival points, in the same order
  eng::Ref<CaptainDateX> solarSatationDateX;            // the one station
  SolarM nowSolar;                                      // the current system

  void InitSolarM_s_();
  // The arrival point whose sun is `sun`, or null.
  SolarSolt* SunToendpos(eng::Ref<eng::GameObject> sun);
  // The arrival point on `ob` itself, or null.
  SolarSolt* ObToendpos(eng::Ref<eng::GameObject> ob);

  // What a game scene's world must hold, one message per fault naming the file, object and field:
  // every "sun" has its arrival point with a SolarSolt, no planet sits on an arrival point (its
  // size is worked out from the distance to the flagship there), every system has attacker
  // designs and its attacker and boss ids name ship templates, the listed flagship flies a design
  // of the ship table, and every station has its faction. Start-up runs it on the scene's roots;
  // the content tests on a built scene.
  static std::vector<std::string> CheckScene(const std::string& file, const std::vector<eng::GameObject*>& roots,
                                             const GameDateManager& data);
  static std::vector<std::string> CheckScene(const std::string& file,
                                             const std::vector<std::unique_ptr<eng::GameObject>>& objects,
                                             const GameDateManager& data);
  // The objects of a built scene that have no parent.
  static std::vector<eng::GameObject*> Roots(const std::vector<std::unique_ptr<eng::GameObject>>& objects);
};
