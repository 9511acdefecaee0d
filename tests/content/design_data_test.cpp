// The design-data asset "DataAssets/GameDate0" loads clean through GameDateManager, its ids are
// unique, and every entry the game reads by index or id is there. Broken copies of the file, fed
// from a temporary content folder, must fail with a message that names table, entry and field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/GameDateManager.h"
#include "core/SolarM.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The solar systems' authored records, which the scenes copy onto their arrival points.
class SolarSystemsFile {
 public:
  ENG_RECORD(SolarSystemsFile)
  std::vector<SolarM> solarHell;
};

// The item kinds as the data file spells them. item_type is compared with them byte for byte, so
// this source must keep the same text encoding as the data.
const char* const kGoods = "物资";
const char* const kBlueprint = "设计图";
const char* const kWeapon = "武器";

// Each item starts with a line break, so the list begins below the heading that a failure message
// prints before it.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += "\n  " + s;
  return out;
}

}  // namespace

// Ties the key "solarHell" of the data file to the list, which LoadRecord fills in the rules test
// below.
ENG_REGISTER(SolarSystemsFile, void) { t.field("solarHell", &SolarSystemsFile::solarHell); }

// GameDateManager keeps one shared instance for the whole process. The fixture drops it before and
// after each test, so the first Instance() in a test loads from the content root set at that
// moment.
class DesignData : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    // An instance left over from earlier in the process would be handed out again, and the file
    // would not be read.
    GameDateManager::Unload();
  }
  void TearDown() override {
    GameDateManager::Unload();
    eng::Resources::SetContentRoot("");
    EngineFixture::TearDown();
  }

  // Pairs each list's name with a pointer to the list itself, so the result is for use only while
  // `d` is loaded.
  static std::vector<std::pair<std::string, const std::vector<CaptainM>*>> CaptainLists(const GameDateManager& d) {
    return d.CaptainLists();
  }
  // Searches the ship table only. Drones have their own table with its own ids, so id 3 names one
  // design here and another in fighterDataArray. Null when there is no such design.
  static const ShipM* Design(const GameDateManager& d, int id) {
    for (const ShipM& s : d.shiptDataArray)
      if (s.ShipM_ShipID == id) return &s;
    return nullptr;
  }
  // The first item with the id, or null; the rules test for null before they read its kind.
  static const ItemM* Item(const GameDateManager& d, int id) {
    for (const ItemM& i : d.itemDataArray)
      if (i.item_id == id) return &i;
    return nullptr;
  }
};

TEST_F(DesignData, LoadsOnceThroughTheInstance) {
  GameDateManager* first = nullptr;
  // The assignment stands inside the macro so that a load that throws is reported together with
  // the loader's last error, and `first` is set for the checks below.
  ASSERT_NO_THROW(first = &GameDateManager::Instance()) << eng::Assets::lastError();
  EXPECT_EQ(&GameDateManager::Instance(), first);
  EXPECT_EQ(GameDateManager::mInstance.get(), first);
  EXPECT_FALSE(first->shiptDataArray.empty());
}

TEST_F(DesignData, IdsAreUniquePerTable) {
  const GameDateManager& d = GameDateManager::Instance();
  // Each table is reduced to its name and its ids in entry order, so one loop can check tables of
  // different record types.
  std::vector<std::pair<std::string, std::vector<int>>> tables;
  // Each captain list is a table of its own: the same captain id may stand in two lists, but not
  // twice in one.
  for (const auto& [name, list] : CaptainLists(d)) {
    std::vector<int> ids;
    for (const CaptainM& c : *list) ids.push_back(c.captainM_Id);
    tables.push_back({name, ids});
  }
  auto shipIds = [](const std::vector<ShipM>& ships) {
    std::vector<int> ids;
    for (const ShipM& s : ships) ids.push_back(s.ShipM_ShipID);
    return ids;
  };
  // Ships and drones are kept apart for the same reason: both tables use small numbers such as 1
  // to 7.
  tables.push_back({"shiptDataArray", shipIds(d.shiptDataArray)});
  tables.push_back({"fighterDataArray", shipIds(d.fighterDataArray)});
  std::vector<int> items, camps, planets;
  for (const ItemM& i : d.itemDataArray) items.push_back(i.item_id);
  for (const CampM& c : d.campDataArray) camps.push_back(c.camp_id);
  for (const PlanetM& p : d.solarSystem01) planets.push_back(p.PlanetM_Id);
  tables.push_back({"itemDataArray", items});
  tables.push_back({"campDataArray", camps});
  tables.push_back({"solarSystem01", planets});

  for (const auto& [name, ids] : tables) {
    std::map<int, int> seen;
    for (size_t i = 0; i < ids.size(); ++i) {
      // emplace leaves an existing entry alone, so `it->second` stays the first place of the id.
      // For ids 4, 7, 4 the second 4 is reported as "id 4 at entries 0 and 2", and a further 4
      // would be reported against entry 0 again.
      auto [it, fresh] = seen.emplace(ids[i], (int)i);
      EXPECT_TRUE(fresh) << name << ": id " << ids[i] << " at entries " << it->second << " and " << i;
    }
  }
}

// Each rule returns what is wrong, one line per fault.
using Rule = std::function<std::vector<std::string>(const GameDateManager&)>;

TEST_F(DesignData, EveryEntryTheGameReliesOnExists) {
  SolarSystemsFile solar;
  // Fatal, because after a failed load the last rule would walk an empty list and find nothing
  // wrong.
  ASSERT_TRUE(eng::Assets::LoadRecord("DataAssets/SolarSystems", solar)) << eng::Assets::lastError();

  // Each rule pairs what the game relies on, used as the heading of a failure, with a function
  // that lists the faults. A rule must check sizes itself before it indexes, because it runs even
  // when earlier rules have found the table too short.
  const std::vector<std::pair<std::string, Rule>> rules = {
      {"captain templates 0 (the war game's player) and 10 (every pursuit attacker)",
       [](const GameDateManager& d) -> std::vector<std::string> {
         // Returns at once, since entry 10 is read below and needs a list of at least 11.
         if (d.CaptainDataArray.size() < 11) return {"CaptainDataArray has fewer than 11 entries"};
         std::vector<std::string> out;
         const CaptainM& player = d.CaptainDataArray[0];
         if (player.captainM_Id != 0) out.push_back("entry 0 is not captain id 0");
         if (d.CaptainDataArray[10].captianM_CampId != 4) out.push_back("entry 10 is not of camp 4");
         return out;
       }},
      {"the three starting flagships 2, 8 and 18",
       [](const GameDateManager& d) {
         // Design is asked first, so the model is read only when the design exists.
         std::vector<std::string> out;
         for (int id : {2, 8, 18})
           if (!Design(d, id) || !Design(d, id)->ShipM_Model)
             out.push_back(eng::Format("design %d missing or without a model", id));
         return out;
       }},
      {"ship table entry i is design i (attacker draws index it, the rest look ids up)",
       [](const GameDateManager& d) {
         // Code that draws an attacker uses the position and other code uses the id, so the two
         // must agree: entry 5 has to be design 5. Inserting a ship in the middle of the table
         // shifts every later entry and is reported for each.
         std::vector<std::string> out;
         for (size_t i = 0; i < d.shiptDataArray.size(); ++i)
           if (d.shiptDataArray[i].ShipM_ShipID != (int)i)
             out.push_back(eng::Format("entry %zu has id %d", i, d.shiptDataArray[i].ShipM_ShipID));
         return out;
       }},
      {"every design has a model",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         for (const auto* table : {&d.shiptDataArray, &d.fighterDataArray})
           for (const ShipM& s : *table)
             if (!s.ShipM_Model) out.push_back(eng::Format("design %d (%s)", s.ShipM_ShipID, s.ShipM_name.c_str()));
         return out;
       }},
      {"every captain's ship design exists",
       [](const GameDateManager& d) {
         // Design looks in the ship table alone, so a captain whose ship id exists only among the
         // drones counts as a fault.
         std::vector<std::string> out;
         for (const auto& [name, list] : CaptainLists(d))
           for (const CaptainM& c : *list)
             if (!Design(d, c.captianM_shipId))
               out.push_back(eng::Format("%s: captain %d flies design %d", name.c_str(), c.captainM_Id, c.captianM_shipId));
         return out;
       }},
      {"every captain of any list can be found again by id (saved games)",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         for (const auto& [name, list] : CaptainLists(d))
           for (const CaptainM& c : *list)
             if (!d.IdCheckIndex(c.captainM_Id))
               out.push_back(eng::Format("%s: captain %d is not in CaptainDataArray", name.c_str(), c.captainM_Id));
         return out;
       }},
      {"stores are parallel lists",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         for (const auto& [name, list] : CaptainLists(d))
           for (const CaptainM& c : *list)
             if (c.captainM_StoreItemId.size() != c.captainM_StoreItemNum.size() ||
                 c.captainM_StoreweaponOB.size() != c.captainM_StoreweaponNum.size())
               out.push_back(eng::Format("%s: captain %d", name.c_str(), c.captainM_Id));
         return out;
       }},
      {"five raider captains",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         if (d.tempCaptainDataArray.size() < 5) out.push_back("tempCaptainDataArray has fewer than 5 entries");
         return out;
       }},
      {"hangar bays are parallel lists",
       [](const GameDateManager& d) {
         // Two comparisons are enough for three lists: if the first is as long as the second and
         // as long as the third, all have one length.
         std::vector<std::string> out;
         for (const auto* table : {&d.shiptDataArray, &d.fighterDataArray})
           for (const ShipM& s : *table)
             if (s.ShipM_fighterIDList.size() != s.ShipM_fighterNumList.size() ||
                 s.ShipM_fighterIDList.size() != s.ShipM_fighterMaxNumList.size())
               out.push_back(eng::Format("design %d", s.ShipM_ShipID));
         return out;
       }},
      {"drone types 1 to 7 (bays of bosses and raiders draw them) are drones of type 400 to 599",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         // Adds up booleans: each design whose type lies from 400 up to but not including 600
         // counts one.
         int drones = 0;
         for (const ShipM& s : d.fighterDataArray) drones += s.ShipM_Type >= 400 && s.ShipM_Type < 600;
         if (drones < 7) out.push_back(eng::Format("only %d drone designs", drones));
         // Drone type k sits at entry k - 1, so type 1 is entry 0 and type 7 is entry 6. The ship
         // table differs: there the id equals the entry. The size is tested first, so a short
         // table is reported and not read past its end.
         for (int k = 1; k <= 7; ++k)
           if ((int)d.fighterDataArray.size() < k || d.fighterDataArray[k - 1].ShipM_ShipID != k)
             out.push_back(eng::Format("fighterDataArray entry %d is not drone type %d", k - 1, k));
         return out;
       }},
      {"item 0 is the empty goods record, and every item has one of the three kinds",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         // The empty test comes first and stops the condition before entry 0 is read.
         if (d.itemDataArray.empty() || d.itemDataArray[0].item_id != 0 || d.itemDataArray[0].item_type != kGoods)
           out.push_back("entry 0 is not the empty record");
         for (const ItemM& i : d.itemDataArray)
           if (i.item_type != kGoods && i.item_type != kBlueprint && i.item_type != kWeapon)
             out.push_back(eng::Format("item %d is of kind \"%s\"", i.item_id, i.item_type.c_str()));
         return out;
       }},
      {"goods 1 to 50 (salvage), 19 and 20 (salvage staples), 17, 21, 22, 28, 34 (upgrades, fast move)",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         // The named ids all lie within 1 to 50, so the set ends up with fifty ids and a missing
         // one is reported once. They would still be tested if the salvage range were narrowed.
         std::set<int> ids = {17, 19, 20, 21, 22, 28, 34};
         for (int id = 1; id <= 50; ++id) ids.insert(id);
         for (int id : ids)
           if (!Item(d, id) || Item(d, id)->item_type != kGoods) out.push_back(eng::Format("goods %d", id));
         return out;
       }},
      {"every blueprint builds an existing design with a preview template",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         for (const ItemM& i : d.itemDataArray) {
           if (i.item_type != kBlueprint) continue;
           // The template's name is built from the design id, so a blueprint for design 18 needs
           // "ship/ship (18)".
           std::string preview = eng::Format("ship/ship (%d)", i.item_DesignShipId);
           std::string error;
           // The preview is tried only when the design exists, so an item gives one fault at most.
           if (!Design(d, i.item_DesignShipId)) out.push_back(eng::Format("item %d: no design %d", i.item_id, i.item_DesignShipId));
           else if (!eng::Resources::TryLoad(preview, &error)) out.push_back(eng::Format("item %d: %s", i.item_id, error.c_str()));
         }
         return out;
       }},
      {"the first item naming a design is its blueprint (blueprint instances are made from it)",
       [](const GameDateManager& d) {
         std::vector<std::string> out;
         // Holds the design ids met so far; insert succeeds only for the first item that names
         // one. The insert has to stay first in the condition: if the kind were tested before it,
         // blueprints would not be recorded and a later item naming the same design would be
         // reported wrongly. A weapon naming design 5 before its blueprint is a fault, and the
         // blueprint that follows does not cancel it.
         std::set<int> seen;
         for (const ItemM& i : d.itemDataArray)
           if (seen.insert(i.item_DesignShipId).second && Design(d, i.item_DesignShipId) && i.item_type != kBlueprint)
             out.push_back(eng::Format("item %d of kind %s names design %d", i.item_id, i.item_type.c_str(),
                                       i.item_DesignShipId));
         return out;
       }},
      {"climb and turn maxima are positive (the banking divides by them)",
       [](const GameDateManager& d) {
         // The condition is written as "not greater than zero", so zero, negative numbers and a
         // NaN all count as faults.
         std::vector<std::string> out;
         for (const auto* table : {&d.shiptDataArray, &d.fighterDataArray})
           for (const ShipM& s : *table)
             if (!(s.ShipM_maxUpSpeed > 0) || !(s.ShipM_maxRotateSpeed > 0)) out.push_back(eng::Format("design %d", s.ShipM_ShipID));
         return out;
       }},
      {"a blueprint for every buildable design and for design 4 (developer panel)",
       [](const GameDateManager& d) {
         // Starts with every design that needs a blueprint and strikes out those that have one;
         // what remains is missing. With 4 and 6 wanted and a blueprint for 6 alone, the fault
         // reads "design 4". A blueprint for a design that is not wanted changes nothing.
         std::set<int> wanted = {4};
         for (const ShipM& s : d.shiptDataArray)
           if (s.ShipM_IsBisicShip == 1) wanted.insert(s.ShipM_ShipID);
         for (const ItemM& i : d.itemDataArray)
           if (i.item_type == kBlueprint) wanted.erase(i.item_DesignShipId);
         std::vector<std::string> out;
         for (int id : wanted) out.push_back(eng::Format("design %d", id));
         return out;
       }},
      {"the pursuit side is the last faction (the intelligence office lists all but the last)",
       [](const GameDateManager& d) -> std::vector<std::string> {
         // back() on an empty list is undefined, so emptiness is tested first. The lambda spells
         // out its return type because a braced list gives the compiler nothing to deduce it from.
         if (d.campDataArray.empty() || d.campDataArray.back().camp_id != 4) return {"last faction is not camp 4"};
         return {};
       }},
      {"every system's attacker designs and flagship draw, read as ship table indexes",
       [&solar](const GameDateManager& d) {
         std::vector<std::string> out;
         for (size_t i = 0; i < solar.solarHell.size(); ++i) {
           const SolarM& s = solar.solarHell[i];
           // The scenes' systems are numbered from 0 in this file's order, so entry 3 must be
           // system 3.
           if (s.solarMID != (int)i) out.push_back(eng::Format("system entry %zu has id %d", i, s.solarMID));
           if (s.shipIdlist.empty()) out.push_back(eng::Format("system %d has no attacker designs", s.solarMID));
           // A copy with the flagship added, so attackers and flagship go through the same test.
           // An index passes when it is not negative, lies inside the ship table and the entry
           // found there carries that same id; the bounds are tested before the entry is read.
           std::vector<int> drawn = s.shipIdlist;
           drawn.push_back(s.solarBossId);
           for (int index : drawn)
             if (index < 0 || index >= (int)d.shiptDataArray.size() || d.shiptDataArray[index].ShipM_ShipID != index)
               out.push_back(eng::Format("system %d draws design %d", s.solarMID, index));
         }
         return out;
       }},
  };

  const GameDateManager& d = GameDateManager::Instance();
  for (const auto& [what, rule] : rules) {
    // All rules run even after one has failed, so a single run shows every broken rule with its
    // own list of faults.
    std::vector<std::string> faults = rule(d);
    EXPECT_TRUE(faults.empty()) << what << ":" << Join(faults);
  }
}

// ---- broken copies ----

namespace {

// Where the value of a key starts, the key being the n-th (from 0) after the start of a table.
size_t ValueOf(const std::string& text, const std::string& table, const std::string& key, int n) {
  // This is a text search, not a parse. It relies on the key being written once in every entry of
  // the table, since only then is the n-th match entry n. A key that some entry leaves out shifts
  // the count, and an n past the end of the table runs on into the tables after it.
  size_t at = text.find("\"" + table + "\":");
  // Throws instead of returning npos, so a renamed table or key fails the test here and no edit
  // lands in the wrong place.
  if (at == std::string::npos) throw std::runtime_error("no table " + table);
  // Runs n + 1 times: for n = 2 it passes entries 0 and 1 and stops at the key of entry 2. Each
  // search starts one past the last match, or it would find the same key again.
  for (int i = 0; i <= n; ++i) {
    at = text.find("\"" + key + "\":", at + 1);
    if (at == std::string::npos) throw std::runtime_error("no key " + key);
  }
  // Moves from the key's opening quote to just behind its colon; the loop after it skips the
  // spaces before the value.
  at = text.find(':', at) + 1;
  while (text[at] == ' ') ++at;
  return at;
}

// The end of the JSON value starting at `at` (one past it).
size_t ValueEnd(const std::string& text, size_t at) {
  // Numbers, true, false and null have no closing sign, so they end before the next comma, line
  // break or closing bracket: `72000,` ends at the comma.
  if (text[at] != '[' && text[at] != '{' && text[at] != '"') return text.find_first_of(",\n}]", at);
  // Counts open square and curly brackets together, so the value ends where the count returns to
  // zero.
  int depth = 0;
  bool inString = false;
  for (size_t i = at; i < text.size(); ++i) {
    char c = text[i];
    // Brackets inside a string must not change the depth, and a character after a backslash is
    // skipped so that an escaped quote does not close the string.
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      // A string that closes at depth 0 was the value itself. For `"a"` that is the second quote,
      // and the position after it is returned; a string inside a list closes at depth 1 or more
      // and the scan goes on.
      if (!inString && depth == 0) return i + 1;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') ++depth;
    else if ((c == ']' || c == '}') && --depth == 0) return i + 1;
  }
  throw std::runtime_error("unbalanced value");
}

// `value` goes in as raw JSON, so a string must bring its own quotes. The text is taken by value,
// which leaves the caller's intact copy as it was.
std::string ReplaceValue(std::string text, const std::string& table, const std::string& key, int n,
                         const std::string& value) {
  size_t at = ValueOf(text, table, key, n);
  return text.replace(at, ValueEnd(text, at) - at, value);
}

// Removes `"key": value,` (the member is never the last of its object here).
std::string RemoveMember(std::string text, const std::string& table, const std::string& key, int n) {
  // When the table itself is to go, ValueOf cannot be used: it looks for the key after the table's
  // name and would pass over the one meant here.
  size_t value = table == key ? text.find(':', text.find("\"" + key + "\":")) + 1 : ValueOf(text, table, key, n);
  while (text[value] == ' ') ++value;
  // Steps back from the value to the opening quote of its key, where the cut begins.
  size_t start = text.rfind("\"" + key + "\"", value);
  // The comma after the value goes too, so `"a": 1, "b": 2` without a becomes ` "b": 2` and is
  // still valid JSON.
  size_t end = text.find(',', ValueEnd(text, value)) + 1;
  return text.erase(start, end - start);
}

struct Broken {
  const char* name;
  // Gets the intact file text and returns the broken one, without touching the disk.
  std::function<std::string(const std::string&)> edit;
  std::vector<std::string> message;  // fragments the failure must show
};

}  // namespace

// Gives each test a content folder of its own that it may damage. `text` keeps the intact file; a
// test writes it, edited or not, into the copy with Write and points the content root at `dir`
// itself, since SetUp leaves the root on the real content.
class BrokenDesignData : public DesignData {
 protected:
  void SetUp() override {
    DesignData::SetUp();
    // Read after the base SetUp has set the root and before a test changes it, so it names the
    // folder to copy from.
    original = eng::Resources::contentRoot();
    std::ifstream in(original + "/resources/DataAssets/GameDate0.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    // A file that could not be opened reads as an empty string; stopping here keeps the edits from
    // failing later with a misleading "no table".
    ASSERT_FALSE(text.empty());
    static int counter = 0;
    // The counter gives each test of this process its own parent folder. The last part must be
    // called "content", because the messages are expected to show the path from that folder on.
    dir = FreshTempPath("design-data-" + std::to_string(counter++)) / "content";
    fs::create_directories(dir);
    fs::copy(original + "/project.json", dir / "project.json");
    // The whole resources tree is copied, not just the data file, because ships refer to model
    // templates that have to be found under the same root.
    fs::copy(original + "/resources", dir / "resources", fs::copy_options::recursive);
  }
  void TearDown() override {
    // First the base class unloads the data and moves the content root away, then the folder it
    // pointed to is deleted.
    DesignData::TearDown();
    std::error_code ec;
    // Removes the folder above "content", which was made for this test alone. With an error code
    // passed in, a failed deletion is ignored and does not throw out of TearDown.
    fs::remove_all(dir.parent_path(), ec);
  }
  void Write(const std::string& content) {
    // Replaces the file completely, and the stream closes when Write returns, so the next load
    // sees the full content.
    std::ofstream out(dir / "resources/DataAssets/GameDate0.json", std::ios::binary | std::ios::trunc);
    out << content;
  }

  std::string original;
  std::string text;
  fs::path dir;
};

// The counterpart of the broken cases: it shows that the copied folder loads by itself, so a
// failure there comes from the edit.
TEST_F(BrokenDesignData, AnIntactCopyLoads) {
  Write(text);
  eng::Resources::SetContentRoot(dir.string());
  EXPECT_NO_THROW(GameDateManager::Instance()) << eng::Assets::lastError();
}

TEST_F(BrokenDesignData, AFaultNamesTableEntryAndField) {
  // The number given to an edit is the entry the message must name: entry 2 of shiptDataArray
  // comes back as "shiptDataArray[2]". All fragments of a case must appear in the failure.
  const std::vector<Broken> cases = {
      {"a string for a float",
       [](const std::string& t) { return ReplaceValue(t, "shiptDataArray", "ShipM_MaxHP", 2, "\"72000\""); },
       {"record GameDateManager", "field \"shiptDataArray[2].ShipM_MaxHP\"", "expected a number, got a string"}},
      {"a fraction for an int",
       [](const std::string& t) { return ReplaceValue(t, "itemDataArray", "item_id", 5, "5.5"); },
       {"field \"itemDataArray[5].item_id\"", "whole number"}},
      {"a number for a list",
       [](const std::string& t) { return ReplaceValue(t, "CaptainDataArray", "captainM_StoreItemId", 0, "7"); },
       {"field \"CaptainDataArray[0].captainM_StoreItemId\"", "expected a list"}},
      {"a number for a template reference",
       [](const std::string& t) { return ReplaceValue(t, "fighterDataArray", "ShipM_Model", 3, "3"); },
       {"field \"fighterDataArray[3].ShipM_Model\""}},
      {"a missing table",
       [](const std::string& t) { return RemoveMember(t, "fighterDataArray", "fighterDataArray", 0); },
       {"record GameDateManager", "field \"fighterDataArray\": missing table"}},
      {"a missing field",
       [](const std::string& t) { return RemoveMember(t, "CaptainDataArray", "captianM_EXP", 10); },
       {"field \"CaptainDataArray[10].captianM_EXP\": missing"}},
      {"a misspelt field",
       [](const std::string& t) {
         std::string out = t;
         size_t at = ValueOf(out, "campDataArray", "camp_cnname", 1);
         // ValueOf gives the place of the value, so the key is found by searching backwards from
         // there. The 13 characters replaced are the 11 of camp_cnname and its two quotes; the
         // value stays, now under a key the record does not know.
         size_t key = out.rfind("\"camp_cnname\"", at);
         return out.replace(key, 13, "\"camp_name\"");
       },
       {"field \"campDataArray[1].camp_name\"", "no such field"}},
  };
  eng::Resources::SetContentRoot(dir.string());
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    // Each edit starts from the intact text, so the faults of earlier cases do not add up.
    Write(c.edit(text));
    // If the case before loaded after all, its instance would answer the next Instance() and this
    // case's file would not be read.
    GameDateManager::Unload();
    // Opened before the load and anew for each case, so it holds the lines of this load alone.
    eng::LogCapture log;
    std::string message;
    try {
      GameDateManager::Instance();
      ADD_FAILURE() << "loaded";
      // A file that loads although it is broken counts as a failure, and the remaining cases still
      // run.
      continue;
    } catch (const eng::MissingReference& e) {
      message = e.what();
    }
    // A failed load must not leave a half-filled instance behind, or the next use would get it
    // without an error.
    EXPECT_EQ(GameDateManager::mInstance, nullptr);
    for (const std::string& fragment : c.message) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    EXPECT_NE(message.find("content/resources/DataAssets/GameDate0.json:"), std::string::npos) << message;
    int logged = 0;
    // Looks for each logged line inside the exception's message, not the reverse, so the message
    // may hold more than the line. Each match adds one; a second log of the same fault would make
    // it two.
    for (const eng::LogLine& line : log.lines()) logged += message.find(line.text) != std::string::npos;
    EXPECT_EQ(logged, 1) << "the fault is logged once";
  }
}

TEST_F(BrokenDesignData, AFixedFileLoadsOnTheNextUse) {
  eng::Resources::SetContentRoot(dir.string());
  // With the file gone, the first use has to fail before the intact file is put back.
  fs::remove(dir / "resources/DataAssets/GameDate0.json");
  try {
    GameDateManager::Instance();
    ADD_FAILURE() << "loaded without a file";
  } catch (const eng::MissingReference& e) {
    EXPECT_NE(std::string(e.what()).find("no such resource \"DataAssets/GameDate0\""), std::string::npos) << e.what();
  }
  Write(text);
  // No Unload comes before this: the earlier failure must not be remembered, and the next use must
  // read the file again.
  EXPECT_NO_THROW(GameDateManager::Instance());
}
