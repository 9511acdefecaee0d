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

TEST(BrokenContent, IsNamedAtTheStartAndTheStartExitsOne) {
  struct Case {
    const char* what;
    const char* scene;
    std::string path, text;
    std::vector<std::string> message;  // all on one line of stderr
  };
  const std::string gameUI = "resources/UI/GameUI.json", message = "resources/UI/warinfoText.json",
                    label = "resources/UI/TipsTxt.json";
  const Case cases[] = {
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

}  // namespace
