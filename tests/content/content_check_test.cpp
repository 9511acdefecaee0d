// The authored content loads clean: every template, every scene, the project settings and every
// asset they name. The game starts only from content that passes this.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "support/EngineFixture.h"

class ContentCheck : public eng::test::EngineFixture {};

TEST_F(ContentCheck, EveryTemplateAndSceneLoads) {
  eng::Resources::SetContentRoot("");
  std::vector<std::string> errors = eng::Assets::CheckAll();
  std::string all;
  for (const std::string& e : errors) all += "\n  " + e;
  EXPECT_TRUE(errors.empty()) << errors.size() << " content errors:" << all;
}
