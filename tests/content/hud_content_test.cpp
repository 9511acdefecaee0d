// The flight HUD in both game scenes has every widget its code reaches, the four views in one
// group; a broken copy is caught by field, and a HUD without its widgets names them as it starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDateManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "interface/PlayerUI.h"
#include "support/EngineFixture.h"

namespace {

using Objects = std::vector<std::unique_ptr<eng::GameObject>>;

// Loads the design data before any scene is built, then lets each test build the scene it wants
// and work on the HUD found there.
class HudContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    ASSERT_TRUE(data) << error;
  }
  void TearDown() override {
    objects.clear();
    GameDateManager::Unload();
    EngineFixture::TearDown();
  }
  // Returns the first HUD found, or null if the scene has none. The objects list owns it, so the
  // pointer is good only until the next Build or TearDown.
  PlayerUI* Build(const std::string& scene) {
    objects.clear();
    std::string error;
    // Not fatal, because gtest's ASSERT macros work only in functions returning void; callers
    // assert on the returned pointer instead.
    EXPECT_TRUE(eng::Assets::BuildScene(scene, objects, error)) << error;
    for (auto& ob : objects)
      if (PlayerUI* hud = ob->GetComponentInChildren<PlayerUI>(true)) return hud;
    return nullptr;
  }
  std::unique_ptr<GameDateManager> data;
  Objects objects;
};

TEST_F(HudContent, BothGameScenesPass) {
  for (const char* scene : {"Solar01", "SolarWargame"}) {
    PlayerUI* hud = Build(scene);
    ASSERT_NE(hud, nullptr) << scene;
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the messages themselves.
    EXPECT_EQ(PlayerUI::CheckContent("UI/GameUI", *hud), std::vector<std::string>{}) << scene;
  }
}

TEST_F(HudContent, AnUnsetFieldAndAViewOutsideTheGroupAreNamed) {
  PlayerUI* hud = Build("Solar01");
  ASSERT_NE(hud, nullptr);
  hud->fastMoveSlider = nullptr;
  hud->_junxianLevelImage = nullptr;
  // The toggle itself stays set, so the group message is expected for it and not the "not set"
  // one.
  hud->playershipInfoTog->set_group(nullptr);
  const std::string head = "UI/GameUI: object \"GameUI/PlayerUI\", component PlayerUI, field ";
  // The whole list is compared, order included. The image comes before the slider although the
  // slider was cleared first: the order is the checker's, not that of the edits.
  EXPECT_EQ(PlayerUI::CheckContent("UI/GameUI", *hud),
            (std::vector<std::string>{head + "\"_junxianLevelImage\": not set", head + "\"fastMoveSlider\": not set",
                                      head + "\"playershipInfoTog\": not in the star map toggle's group"}));
}

TEST_F(HudContent, AHudWithoutItsWidgetsNamesThemWhenItFirstRuns) {
  // Must exist before the frames run, or the warnings would be missed.
  eng::LogCapture log;
  eng::GameObject::Create("PlayerUI")->AddComponent<PlayerUI>();
  Frames(2);
  int unset = 0;  // the markers name their own three fields beside these
  // Each matching line adds one, whatever its log level.
  for (const auto& line : log.lines()) unset += line.text.find("\": not set") != std::string::npos;
  // An exact count, so it has to change whenever a reported widget field is added or dropped.
  EXPECT_EQ(unset, 23);
  EXPECT_TRUE(log.contains("field \"_playerMoneyTxt\": not set", eng::LogLevel::Warning));
  EXPECT_TRUE(log.contains("field \"closePlayerUIbtn\": not set", eng::LogLevel::Warning));
}

}  // namespace
