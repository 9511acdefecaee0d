/*
 * Loads the design data on the first call to Instance and hands out that one object until Unload.
 * Load first lets the engine fill the record, then parses the same file again as a node tree,
 * because the filled record no longer shows which fields were absent. The tree and the record then
 * pass through completeness, index and value checks, and only an asset that clears them all is
 * returned. Load reports failure through a null result and a message, which Instance turns into an
 * exception.
 */
#include "core/GameDateManager.h"

#include "core/ContentLimits.h"
#include "core/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentPlace.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"

// CheckComplete walks these registered fields, so a table added here becomes required: an asset
// without it no longer loads.
ENG_REGISTER(GameDateManager, void) {
  t.field("solarSystem01", &GameDateManager::solarSystem01)
      .field("campDataArray", &GameDateManager::campDataArray)
      .field("stationCaptainDataArray", &GameDateManager::stationCaptainDataArray)
      .field("solar2_stationCaptainDataArray", &GameDateManager::solar2_stationCaptainDataArray)
      .field("solar3_stationCaptainDataArray", &GameDateManager::solar3_stationCaptainDataArray)
      .field("solar4_stationCaptainDataArray", &GameDateManager::solar4_stationCaptainDataArray)
      .field("solar5_stationCaptainDataArray", &GameDateManager::solar5_stationCaptainDataArray)
      .field("solar6_stationCaptainDataArray", &GameDateManager::solar6_stationCaptainDataArray)
      .field("solar7_stationCaptainDataArray", &GameDateManager::solar7_stationCaptainDataArray)
      .field("solar8_stationCaptainDataArray", &GameDateManager::solar8_stationCaptainDataArray)
      .field("CaptainDataArray", &GameDateManager::CaptainDataArray)
      .field("tempCaptainDataArray", &GameDateManager::tempCaptainDataArray)
      .field("shiptDataArray", &GameDateManager::shiptDataArray)
      .field("fighterDataArray", &GameDateManager::fighterDataArray)
      .field("itemDataArray", &GameDateManager::itemDataArray)
      .field("_AIshiptDataArray", &GameDateManager::_AIshiptDataArray);
}

std::unique_ptr<GameDateManager> GameDateManager::mInstance;

namespace {

// Every field of `type` present in `node`, records within lists included. The engine's reader
// lets absent fields keep their defaults; for the design data an absent value is a mistake.
bool CheckComplete(const eng::ContentNode& node, const eng::TypeInfo& type, const eng::ContentPlace& place,
                   const eng::FieldPath* parent, std::string& error) {
  // ForEachField's callback cannot break out of the walk, so this flag turns the remaining calls
  // into no-ops and error keeps the first problem found.
  bool ok = true;
  type.ForEachField([&](const eng::FieldInfo& f) {
    if (!ok) return;
    // Paths are a chain of stack objects linked to their parents, such as table, then entry 2,
    // then field. They are valid only during this recursion, so the message is built at once.
    eng::FieldPath path{parent, &f.name, 0};
    const eng::ContentNode* value = node.Find(f.name);
    if (!value) {
      error = place.Describe(node.line, &path, parent ? "missing" : "missing table");
      ok = false;
      return;
    }
    // A field that is not a record only has to be present; its value is not looked at here.
    if (f.kind != eng::FieldKind::Struct) return;
    if (!f.isList) {
      ok = CheckComplete(*value, *f.refType, place, &path, error);
      return;
    }
    // An empty list passes, since there are no entries to look into; CheckIndexes sets the minimum
    // length for the captains.
    for (size_t i = 0; ok && i < value->items.size(); ++i) {
      eng::FieldPath item{&path, nullptr, i};
      ok = CheckComplete(value->items[i], *f.refType, place, &item, error);
    }
  });
  return ok;
}

// The entries the game reads by position: a table too short would fail only in play (start-up
// reading entry 0 of the war game, a pursuit finding no attacker template).
bool CheckIndexes(const eng::ContentNode& root, const GameDateManager& asset, const eng::ContentPlace& place,
                  std::string& error) {
  // The path takes the address of the name, so it has to be a std::string object that outlives the
  // path.
  static const std::string table = "CaptainDataArray";
  // Reading position n takes n + 1 entries.
  const size_t needed = (size_t)TimeManager::kPursuitCaptain + 1;
  if (asset.CaptainDataArray.size() >= needed) return true;
  const eng::ContentNode* node = root.Find(table);
  eng::FieldPath path{nullptr, &table, 0};
  error = place.Describe(node ? node->line : 0, &path,
                         eng::Format("holds %zu captains; entry 0 (the war game's player) and entry %d (the pursuit "
                                     "attackers' template) are needed",
                                     asset.CaptainDataArray.size(), TimeManager::kPursuitCaptain));
  return false;
}

}  // namespace

std::unique_ptr<GameDateManager> GameDateManager::Load(const std::string& path, std::string* error) {
  // Callers may pass a null error pointer when they only need to know whether loading worked.
  auto fail = [&](const std::string& message) -> std::unique_ptr<GameDateManager> {
    if (error) *error = message;
    return nullptr;
  };
  auto asset = std::make_unique<GameDateManager>();
  if (!eng::Assets::LoadRecord(path, *asset)) return fail(eng::Assets::lastError());

  // The engine has read it without complaint, so it parses; now look for what it left out.
  std::string file = eng::Resources::FilePath(path);
  eng::ContentPlace place;
  place.file = eng::Resources::DisplayPath(file);
  place.record = StaticType().name;
  eng::ContentNode root;
  std::string problem;
  // The order matters: parsing fills the root that both checks read, and the first step to fail
  // writes problem and skips the rest.
  if (!eng::ContentNode::ParseFile(file, place.file, root, problem) ||
      !CheckComplete(root, StaticType(), place, nullptr, problem) || !CheckIndexes(root, *asset, place, problem)) {
    eng::Log::Error(problem);
    return fail(problem);
  }
  // Values that read well but that no game can hold: all of them are listed, the first one fails.
  const std::vector<std::string> faults = content_limits::DesignDataFaults(root, *asset, place);
  for (const std::string& f : faults) eng::Log::Error(f);
  // With three faults the message is the first one followed by "(and 2 more faults, listed in the
  // log)".
  if (!faults.empty())
    return fail(faults.size() == 1
                    ? faults[0]
                    : eng::Format("%s (and %zu more faults, listed in the log)", faults[0].c_str(), faults.size() - 1));
  return asset;
}

GameDateManager& GameDateManager::Instance() {
  // A failed load leaves mInstance null, so the next call tries the file again.
  if (!mInstance) {
    std::string error;
    mInstance = Load(kAssetPath, &error);
    if (!mInstance) throw eng::MissingReference("design data \"" + std::string(kAssetPath) + "\" not loaded: " + error);
  }
  return *mInstance;
}

// References from Instance, and pointers into its tables, dangle after this; the next Instance
// call reads the file anew.
void GameDateManager::Unload() { mInstance.reset(); }

// Matches on the captain's id, not the position, and searches CaptainDataArray alone. With
// duplicate ids the first entry wins, and an unknown id gives null.
const CaptainM* GameDateManager::IdCheckIndex(int id) const {
  for (const CaptainM& c : CaptainDataArray)
    if (c.captainM_Id == id) return &c;
  return nullptr;
}

// Pairs each captain table's registered field name with a pointer to the member itself, so nothing
// is copied and the pointers last only as long as this object. A new captain table must be added
// here as well as in the registration.
std::vector<std::pair<std::string, const std::vector<CaptainM>*>> GameDateManager::CaptainLists() const {
  return {{"stationCaptainDataArray", &stationCaptainDataArray},
          {"solar2_stationCaptainDataArray", &solar2_stationCaptainDataArray},
          {"solar3_stationCaptainDataArray", &solar3_stationCaptainDataArray},
          {"solar4_stationCaptainDataArray", &solar4_stationCaptainDataArray},
          {"solar5_stationCaptainDataArray", &solar5_stationCaptainDataArray},
          {"solar6_stationCaptainDataArray", &solar6_stationCaptainDataArray},
          {"solar7_stationCaptainDataArray", &solar7_stationCaptainDataArray},
          {"solar8_stationCaptainDataArray", &solar8_stationCaptainDataArray},
          {"CaptainDataArray", &CaptainDataArray},
          {"tempCaptainDataArray", &tempCaptainDataArray},
          {"_AIshiptDataArray", &_AIshiptDataArray}};
}
