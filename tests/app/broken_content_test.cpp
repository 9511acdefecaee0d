// Broken content a game scene would otherwise meet only in play (a crash in C++ words, a silent
// start, a menu that never opens, a message logged at every use, a pursuit that skips its
// attackers): each is found as the scene starts, named by file, object and field, and the start
// ends with exit code 1 before any game time runs.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/ContentVariant.h"
#include "support/GameProcess.h"

namespace {

using test_support::ContentVariant;

const std::string kDesign = "resources/DataAssets/GameDate0.json";

// The design data with only the first `n` captains of CaptainDataArray.
std::string WithCaptains(size_t n) {
  const std::string text = ContentVariant::Original(kDesign);
  const size_t list = text.find('[', text.find("\"CaptainDataArray\":"));
  size_t end = list + 1;  // past the last captain kept
  for (size_t i = 0; i < n; ++i) end = ContentVariant::ValueEnd(text, text.find_first_not_of(" \n,", end));
  return text.substr(0, end) + "\n ]" + text.substr(ContentVariant::ValueEnd(text, list));
}

std::string Edited(const std::string& path, const std::string& after, const std::string& key,
                   const std::string& value) {
  const std::string original = ContentVariant::Original(path);
  const std::string text = ContentVariant::ReplaceValue(original, after, key, value);
  EXPECT_NE(text, original) << path << ": no \"" << key << "\" after \"" << after << "\"";
  return text;
}

struct Case {
  const char* what;
  const char* scene;
  std::string path, text;
  std::vector<std::string> message;  // all on one line of stderr
};

// Each case's content refused as its scene starts: named on one line, exit 1, no game time run.
void ExpectRefusedAtTheStart(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<std::string, std::optional<std::string>> changes = {{c.path, c.text}};
    ContentVariant content(changes);
    const test_support::GameOutcome r =
        test_support::RunGame({"--headless", "--content", content.root(), "--scene", c.scene, "--seconds", "5"});
    EXPECT_EQ(r.code, 1) << r.err;
    std::string named;  // the first line holding the first fragment
    if (size_t at = r.err.find(c.message[0]); at != std::string::npos)
      named = r.err.substr(r.err.rfind('\n', at) + 1, r.err.find('\n', at) - r.err.rfind('\n', at) - 1);
    for (const std::string& fragment : c.message) EXPECT_NE(named.find(fragment), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scene '" + std::string(c.scene) + "' did not load"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("vector::"), std::string::npos) << "a fault in the C++ library's words";
    EXPECT_EQ(r.out.find("headless:"), std::string::npos) << "no game time runs: " << r.out;
  }
}

TEST(BrokenContent, IsNamedAtTheStartAndTheStartExitsOne) {
  const std::string gameUI = "resources/UI/GameUI.json", message = "resources/UI/warinfoText.json",
                    label = "resources/UI/TipsTxt.json";
  const std::vector<Case> cases = {
      {"no captains, war game",
       "SolarWargame",
       kDesign,
       Edited(kDesign, "", "CaptainDataArray", "[]"),
       {"content/resources/DataAssets/GameDate0.json:", "record GameDateManager", "field \"CaptainDataArray\"",
        "holds 0 captains"}},
      {"no captains, campaign",
       "Solar01",
       kDesign,
       Edited(kDesign, "", "CaptainDataArray", "[]"),
       {"content/resources/DataAssets/GameDate0.json:", "field \"CaptainDataArray\"", "holds 0 captains"}},
      {"no pursuit template (entry 10)",
       "Solar01",
       kDesign,
       WithCaptains(10),
       {"field \"CaptainDataArray\"", "holds 10 captains", "entry 10"}},
      {"a station menu without its fields",
       "Solar01",
       gameUI,
       Edited(gameUI, "\"type\": \"StationbannerUI\"", "fields", "{}"),
       {"content/resources/UI/GameUI.json: object \"GameUI/ShipStationUI/StationBanner\", component StationbannerUI, "
        "field \"bannerInterface\": not set"}},
      {"a message template without its text",
       "SolarWargame",
       message,
       Edited(message, "\"type\": \"UIdestroy\"", "destroyText", "null"),
       {"content/resources/UI/warinfoText.json: object \"warinfoText\", component UIdestroy, field \"destroyText\": "
        "not set"}},
      {"a message template that does not parse",
       "Solar01",
       message,
       ContentVariant::Original(message).substr(0, 300),
       {"content/resources/UI/warinfoText.json:", "not valid JSON"}},
      {"a label template without its text",
       "Solar01",
       label,
       Edited(label, "\"type\": \"TipsTxt\"", "fields", "{}"),
       {"content/resources/UI/TipsTxt.json: object \"TipsTxt\", component TipsTxt, field \"tiptext\": not set"}},
      {"an unknown attacker design",
       "Solar01",
       "scenes/Solar01.json",
       Edited("scenes/Solar01.json", "\"SolarSolt (1)\"", "shipIdlist", "[28, 290, 30]"),
       {"content/scenes/Solar01.json: object \"Solar/SolarSolt (1)\", component SolarSolt, field "
        "\"solarHell.shipIdlist[1]\": system 1: attacker design 290 is not a design of the ship table"}},
      {"an unknown boss design",
       "SolarWargame",
       "scenes/SolarWargame.json",
       Edited("scenes/SolarWargame.json", "\"SolarSolt (0)\"", "solarBossId", "-1"),
       {"content/scenes/SolarWargame.json: object ",
        "SolarSolt (0)\", component SolarSolt, field "
        "\"solarHell.solarBossId\": system 0: boss design -1 is not a design of the ship table"}},
  };
  ExpectRefusedAtTheStart(cases);
}

// Values that read well but that no game holds: each started a scene without a word, and failed
// only in play (a pursuit that never ends making its attackers, a flagship lost again and again,
// merit going negative, a value saved as "Inf" that no load takes back, ids that find nothing).
TEST(BrokenContent, SystemValuesOutOfWhatTheGameHoldsAreNamedAtTheStart) {
  const std::string wargame = "scenes/SolarWargame.json", campaign = "scenes/Solar01.json";
  const std::vector<Case> cases = {
      {"a pursuit of two billion attackers",
       "SolarWargame",
       wargame,
       Edited(wargame, "\"SolarSolt (0)\"", "solarEnemyNum", "2000000000"),
       {"content/scenes/SolarWargame.json: object ", "SolarSolt (0)\", component SolarSolt",
        "field \"solarHell.solarEnemyNum\": system 0: 2000000000 attackers is outside 0 to 1000"}},
      {"a negative pursuit",
       "Solar01",
       campaign,
       Edited(campaign, "\"SolarSolt (1)\"", "solarEnemyNum", "-3"),
       {"content/scenes/Solar01.json: object \"Solar/SolarSolt (1)\", component SolarSolt, field "
        "\"solarHell.solarEnemyNum\": system 1: -3 attackers is outside 0 to 1000"}},
      {"a negative hull factor",
       "SolarWargame",
       wargame,
       Edited(wargame, "\"SolarSolt (0)\"", "solarHpLv", "-1.5"),
       {"content/scenes/SolarWargame.json: object ",
        "field \"solarHell.solarHpLv\": system 0: factor -1.5 is not above 0"}},
      {"a float past what a float holds, in a scene",
       "Solar01",
       campaign,
       Edited(campaign, "\"SolarSolt (1)\"", "solarShieldLv", "1e39"),
       {"content/scenes/Solar01.json:", "field \"solarHell.solarShieldLv\"", "1e+39 does not fit a float"}},
  };
  ExpectRefusedAtTheStart(cases);
}

TEST(BrokenContent, DesignValuesOutOfWhatTheGameHoldsAreNamedAtTheStart) {
  const std::string flagship = "\"ShipM_ShipID\": 2,";  // design 2 of the ship table, the war game's flagship
  const std::vector<Case> cases = {
      {"a negative hull maximum",
       "SolarWargame",
       kDesign,
       Edited(kDesign, flagship, "ShipM_MaxHP", "-72000.0"),
       {"content/resources/DataAssets/GameDate0.json:", "record GameDateManager",
        "field \"shiptDataArray[2].ShipM_MaxHP\": design 2 \"暴雨-I\": -72000 is not above 0"}},
      {"a float past what a float holds",
       "SolarWargame",
       kDesign,
       Edited(kDesign, flagship, "ShipM_shieldMaxNum", "1e39"),
       {"content/resources/DataAssets/GameDate0.json:", "field \"shiptDataArray[2].ShipM_shieldMaxNum\"",
        "1e+39 does not fit a float"}},
      {"two designs of one id",
       "Solar01",
       kDesign,
       Edited(kDesign, "\"ShipM_ShipID\": 3,", "ShipM_ShipID", "2"),
       {"content/resources/DataAssets/GameDate0.json:",
        "field \"shiptDataArray[3].ShipM_ShipID\": id 2 is also the id of entry 2"}},
      {"a negative weapon count",
       "SolarWargame",
       kDesign,
       Edited(kDesign, flagship, "ShipM_WeaponNum", "-1"),
       {"content/resources/DataAssets/GameDate0.json:",
        "field \"shiptDataArray[2].ShipM_WeaponNum\": design 2 \"暴雨-I\": -1 is not a count"}},
      {"a captain flying a design that does not exist",
       "SolarWargame",
       kDesign,
       Edited(kDesign, "\"captainM_Id\": 0,", "captianM_shipId", "9999"),
       {"content/resources/DataAssets/GameDate0.json:", "field \"CaptainDataArray[0].captianM_shipId\": captain 0 ",
        "ship design 9999 is not in shiptDataArray"}},
      {"a bay of a drone type that does not exist",
       "Solar01",
       kDesign,
       Edited(kDesign, "\"ShipM_ShipID\": 33,", "ShipM_fighterIDList", "[999999]"),
       {"content/resources/DataAssets/GameDate0.json:", "field \"shiptDataArray[33].ShipM_fighterIDList[0]\"",
        "drone type 999999 is not in fighterDataArray (1 to 8, or 0 for none)"}},
  };
  ExpectRefusedAtTheStart(cases);
}

}  // namespace
