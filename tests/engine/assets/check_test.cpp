/*
 * Runs Assets::CheckAll over a small content tree of good files, faulty ones and files the check
 * passes over, and expects one message for each planted fault. The messages are compared by index,
 * so their order counts as well as their text. The run must leave no object in the world and wake
 * no Holder.
 */
#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace assets_test;

class ContentCheck : public ContentTest {};

TEST_F(ContentCheck, ListsEveryBrokenFileAndLeavesTheWorldAlone) {
  // Fails for audio/gone alone, so the asset fault planted in sound.json is the one this loader
  // can cause. The last argument names the folder where the type keeps its own files.
  Assets::RegisterLoader(
      "TestClip",
      [](const std::string& path) -> std::shared_ptr<Asset> {
        return path == "audio/gone" ? nullptr : std::make_shared<Clip>();
      },
      "clips");
  Write("project.json", R"json({"layers": {"8": "Props"}, "tags": []})json");
  WriteResource("ok/good", R"json({"name": "good", "layer": "Props"})json");
  WriteResource("ok/deep/bad", R"json({"name": "bad", "layer": "Sheep"})json");
  WriteResource("sound", R"json({"name": "sound", "components": [{"type": "Holder", "fields": {"clip": "audio/gone"}}]})json");
  WriteResource("DataAssets/GameDate0", R"json({"not": "a template"})json");  // records: not checked here
  WriteResource("clips/hum", R"json({"volume": 1})json");                      // the clip type's own file
  Write("resources/readme.txt", "not content");
  Write("scenes/Fine.json", R"json({"objects": [{"name": "x", "components": [{"type": "Holder"}]}]})json");
  Write("scenes/Broken.json", R"json({"objects": [{"name": "y", "components": [{"type": "Nope"}]}]})json");

  std::vector<std::string> errors = Assets::CheckAll();
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  // The missing asset is reported after the scene fault, although sound.json is a resource.
  EXPECT_NE(errors[0].find("ok/deep/bad.json:1: object \"bad\": unknown layer \"Sheep\""), std::string::npos);
  EXPECT_NE(errors[1].find("Broken.json:1: object \"y\": unknown component type \"Nope\""), std::string::npos);
  EXPECT_NE(errors[2].find("TestClip \"audio/gone\" did not load"), std::string::npos);
  EXPECT_NE(errors[2].find("sound.json:1: object \"sound\", component Holder, field \"clip\""), std::string::npos);
  EXPECT_TRUE(World::objects().empty());
  EXPECT_TRUE(Holder::journal.empty());
}
