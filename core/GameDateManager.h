// The design-data asset "DataAssets/GameDate0": every template table of the game (planets,
// factions, the captain lists, ships, drones, items, AI nodes), loaded once on first use through
// Instance() and kept for the whole run, across scenes. The tables are read-only; live records
// copy from them (ShipDateX.InitShipdateX, ItemDateX.InitItemdateX, CaptainDateX.InitCaptain).
//
// The file is checked as it loads: besides the engine's checks (unknown field, wrong kind of value),
// every table and every field of every record must be present, so a record cannot quietly fall
// back to zeros, CaptainDataArray must reach entry 10 (the entries read by position), and every
// count, maximum, rank and id must be one the game can hold (core/ContentLimits.h). A file
// that fails is not kept, and the message names file, line, table, entry and field. Instance()
// then throws MissingReference, which the engine logs before abandoning the call, and tries the
// file again on the next use.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CampM.h"
#include "core/CaptainM.h"
#include "core/ItemM.h"
#include "core/PlanetM.h"
#include "core/ShipM.h"
#include "engine/scene/TypeInfo.h"

class GameDateManager {
 public:
  ENG_RECORD(GameDateManager)

  static constexpr const char* kAssetPath = "DataAssets/GameDate0";

  std::vector<PlanetM> solarSystem01;
  std::vector<CampM> campDataArray;
  std::vector<CaptainM> stationCaptainDataArray;  // system 0; then one list per system 1 to 7
  std::vector<CaptainM> solar2_stationCaptainDataArray;
  std::vector<CaptainM> solar3_stationCaptainDataArray;
  std::vector<CaptainM> solar4_stationCaptainDataArray;
  std::vector<CaptainM> solar5_stationCaptainDataArray;
  std::vector<CaptainM> solar6_stationCaptainDataArray;
  std::vector<CaptainM> solar7_stationCaptainDataArray;
  std::vector<CaptainM> solar8_stationCaptainDataArray;
  // Entry 0 the war game's player, entry 10 every pursuit attacker; every captain that can join
  // the fleet is here, since a saved captain is found again by id in this list only.
  std::vector<CaptainM> CaptainDataArray;
  std::vector<CaptainM> tempCaptainDataArray;  // a hostile station's raiders
  std::vector<ShipM> shiptDataArray;           // index equals ShipM_ShipID
  std::vector<ShipM> fighterDataArray;         // entry k - 1 is drone type k
  std::vector<ItemM> itemDataArray;            // entry 0 the empty record
  std::vector<CaptainM> _AIshiptDataArray;

  static std::unique_ptr<GameDateManager> mInstance;  // the loaded asset, or null

  // The loaded asset; loads it when there is none yet.
  static GameDateManager& Instance();
  // Drops the loaded asset (a new content root, tests); the next Instance() loads again.
  static void Unload();
  // Reads and checks a design-data file by resource path: the asset, or null with the message in
  // `error` (also logged).
  static std::unique_ptr<GameDateManager> Load(const std::string& path, std::string* error = nullptr);

  // The first captain template with this id, or null.
  const CaptainM* IdCheckIndex(int id) const;
  // Every captain list with its name, in the asset's order.
  std::vector<std::pair<std::string, const std::vector<CaptainM>*>> CaptainLists() const;
};
