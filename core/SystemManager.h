// Registry manager 10: the start-up of a game scene, the scene's world lists and the random spawn
// offset. When its object is created (right after the registry has bound the managers, before any
// other component sets itself up) it builds the solar systems, the root containers, the live weapon
// and item catalogues, then the war game's fleet or a saved slot's, places the flagship at the last
// station's arrival point, rebuilds the formation and aims the camera.
//
// Calls into screens that do not exist yet (the rank display) are left empty. Loading a slot is
// LoadGame(scene) (the saved-game files): start-up relies on it to leave PlayerManager's two lists
// with the player's captain and flagship at entry 0, ShipManager.laststationID and the pursuit
// count restored.
//
// The live weapon catalogue's objects stay inactive (records to copy from, not turrets in the
// world): whoever mounts a copy of one activates it.
#pragma once
#include <string>
#include <vector>

#include "core/CaptainM.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class ItemDateX;
class ShipDateX;

class SystemManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SystemManager)
 public:
  std::vector<eng::Ref<ShipDateX>> _Basic_basicStationDateXArray;  // station records, set in the scene
  std::vector<eng::Ref<CaptainDateX>> _Basic_CaptainDateXArray;    // the scene's captains
  std::vector<eng::Ref<ShipDateX>> _Basic_shipDateXArray;          // the scene's ships
  std::vector<eng::Ref<ShipDateX>> _Basic_AIcampShipDateXArray;
  // The live item catalogue: one record per item template in table order, then blueprint instances.
  std::vector<eng::Ref<ItemDateX>> _Basic_itemDateXArray;
  eng::Ref<eng::GameObject> jiaochengOB;  // the first-flight tutorial's object

  // True when the last start-up failed (its design data or a template did not load): the reason is
  // in the log, the scene is not fit to play, and the app ends instead of running it empty.
  static inline bool startUpFailed = false;

  void Awake() override;

  void NewGameInit();
  void InitShopWeapon();
  void InitShopItme();
  // Makes `count` captains from the first templates of `listcap`, each with its ship, as the fleet.
  void InitNewGameShip(const std::vector<CaptainM>& listcap, int count);
  void SetPlayer(bool fa);
  void InitShipMovePos();
  // A random spawn coordinate: 10 to 29 or -10 to -29, with even odds.
  float Vect3xyz();

  // ---- saving and loading: core/SystemManagerSave.cpp and core/SaveM.cpp ----
  // Writes the player's game into slot `index` (0 to 2) under the scene `senname`.
  bool SaveGame(int index, const std::string& senname);
  // Rebuilds the fleet from slot NewOrLoad.loadindex of scene `senname` (start-up, newOrloads 2).
  void LoadGame(const std::string& senname);
  void Save_Solar(int index);
  void Save_Timer(int index, const std::string& _scenenname);
  void Save_Player(int index, const std::string& _scenenname);
  void Save_Basic_itemDateXArray(int index, const std::string& _scenenname);
  void Load_Timer(int index, const std::string& _scenenname);
  void Load_Player(int index, const std::string& _scenenname);
  void Load_Basic_itemDateXArray(int index, const std::string& _scenenname);
  // A short wait before a save; writes nothing itself.
  eng::Routine SaveM(int index, std::string senname);

 private:
  // The flagship's object (the ship of captain 0), or null.
  eng::GameObject* Flagship() const;
};
