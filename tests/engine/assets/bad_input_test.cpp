#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace assets_test;

namespace {

struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // below the content root
  const char* scene;     // load this scene...
  const char* resource;  // ...or this template
  std::vector<std::string> expected;  // fragments of the one error message
};

// A valid tree around the broken spot, so a failure cannot hide behind an early stop.
std::string Ship(const std::string& gunFields, const std::string& extra = "") {
  return R"json({
  "name": "ship (2)",
  "components": [{"type": "Holder", "fields": {"label": "ship"}}],
  "children": [{"name": "body", "children": [
    {"name": "turret0", "components": [{"type": "Holder", "fields": {)json" +
         gunFields + R"json(}}]}]}]
  )json" + extra + "}";
}

const BadCase kCases[] = {
    {"NotJson", {{"resources/ship/ship (2).json", "{\n  \"name\": \"ship (2)\",\n  \"children\": [}\n"}}, nullptr,
     "ship/ship (2)", {"content/resources/ship/ship (2).json:3:", "not valid JSON"}},
    {"DuplicateKey", {{"resources/ship/ship (2).json", "{\"name\": \"a\",\n \"name\": \"b\"}"}}, nullptr,
     "ship/ship (2)", {"ship (2).json:2:", "appears twice"}},
    {"UnknownComponentType",
     {{"resources/ship/ship (2).json",
       R"json({"name": "ship (2)", "children": [{"name": "body",
         "components": [{"type": "NoSuchThing"}]}]})json"}},
     nullptr, "ship/ship (2)", {"ship (2).json:2:", "object \"ship (2)/body\"", "unknown component type \"NoSuchThing\""}},
    {"UnknownField", {{"resources/ship/ship (2).json", Ship("\"label\": \"t\",\n \"fireTme\": 1")}}, nullptr,
     "ship/ship (2)",
     {"ship (2).json:6:", "object \"ship (2)/body/turret0\"", "component Holder", "field \"fireTme\"",
      "no such field"}},
    {"WrongType", {{"resources/ship/ship (2).json", Ship("\"speed\": \"fast\"")}}, nullptr, "ship/ship (2)",
     {"ship (2).json:5:", "object \"ship (2)/body/turret0\"", "component Holder", "field \"speed\"",
      "expected a number, got a string"}},
    {"WrongTypeDeepInAList",
     {{"resources/ship/ship (2).json", Ship("\"parts\": [{\"name\": \"a\"}, {\"ids\": [1, \"two\"]}]")}}, nullptr,
     "ship/ship (2)", {"field \"parts[1].ids[1]\"", "expected a whole number, got a string"}},
    {"UnknownEnumName", {{"resources/ship/ship (2).json", Ship("\"mode\": \"Sleeping\"")}}, nullptr,
     "ship/ship (2)", {"field \"mode\"", "unknown name \"Sleeping\""}},
    {"UnresolvedRef", {{"resources/ship/ship (2).json", Ship("\"spot\": {\"ref\": \"body/turret9\"}")}}, nullptr,
     "ship/ship (2)",
     {"ship (2).json:5:", "object \"ship (2)/body/turret0\"", "field \"spot\"",
      "no object \"body/turret9\" in this template"}},
    {"RefToObjectWithoutTheComponent", {{"resources/ship/ship (2).json", Ship("\"peer\": {\"ref\": \"body\"}")}},
     nullptr, "ship/ship (2)", {"field \"peer\"", "object \"body\" has no Holder"}},
    {"UnknownLayer", {{"resources/ship/ship (2).json", Ship("", ", \"layer\": \"Nowhere\"")}}, nullptr,
     "ship/ship (2)", {"object \"ship (2)\"", "unknown layer \"Nowhere\""}},
    {"UnknownObjectKey", {{"resources/ship/ship (2).json", Ship("", ", \"chidlren\": []")}}, nullptr,
     "ship/ship (2)", {"object \"ship (2)\"", "unknown key \"chidlren\""}},
    {"MissingFile", {}, nullptr, "ship/ship (9)", {"content/resources/ship/ship (9).json", "no such resource"}},
    {"BrokenNestedTemplate",
     {{"resources/weapons/Vulcan.json", R"json({"name": "Vulcan", "components": [{"type": "Holder",
        "fields": {"count": 1.5}}]})json"},
      {"resources/ship/ship (2).json", R"json({"name": "ship (2)", "children": [
        {"instance": "weapons/Vulcan"}]})json"}},
     nullptr, "ship/ship (2)",
     {"ship (2).json:2:", "cannot load template \"weapons/Vulcan\"", "Vulcan.json:2:", "object \"Vulcan\"",
      "field \"count\"", "expected a whole number, got 1.5"}},
    {"TemplateThatContainsItself",
     {{"resources/a.json", R"json({"name": "a", "children": [{"instance": "b"}]})json"},
      {"resources/b.json", R"json({"name": "b", "children": [{"instance": "a"}]})json"}},
     nullptr, "a", {"contains itself (a -> b -> a)"}},
    {"SceneWithUnresolvedRef",
     {{"scenes/Solar01.json", R"json({"objects": [
        {"name": "Singleton", "components": [{"type": "Holder", "fields": {"label": "s"}}]},
        {"name": "ships", "components": [{"type": "Holder", "fields": {"label": "x",
          "peers": [{"ref": "Singleton"}, {"ref": "Singleton/shipManager"}]}}]}]})json"}},
     "Solar01", nullptr,
     {"content/scenes/Solar01.json:4:", "object \"ships\"", "field \"peers[1]\"",
      "no object \"Singleton/shipManager\" in this scene"}},
    {"SceneWithWrongTypeInALaterObject",
     {{"scenes/Solar01.json", R"json({"objects": [
        {"name": "fine", "components": [{"type": "Holder", "fields": {"label": "fine"}}]},
        {"name": "bad", "components": [{"type": "Holder", "fields": {"flag": 1}}]}]})json"}},
     "Solar01", nullptr, {"Solar01.json:3:", "object \"bad\"", "field \"flag\"", "expected true or false"}},
    {"SceneNotJson", {{"scenes/Solar01.json", "{\"objects\": [\n\n"}}, "Solar01", nullptr,
     {"Solar01.json:", "not valid JSON"}},
    {"SceneNamedByAPath",
     {{"scenes/Solar01.json", R"json({"objects": [{"name": "fine"}]})json"}}, "../scenes/Solar01", nullptr,
     {"no such scene \"../scenes/Solar01\""}},
    {"SceneNestedFarTooDeep",
     {{"scenes/Solar01.json", "{\"objects\":\n" + std::string(200000, '[') + std::string(200000, ']') + "}"}},
     "Solar01", nullptr, {"content/scenes/Solar01.json:2:", "nested more than 256 deep"}},
};

}  // namespace

class BadInput : public ContentTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  void SetUp() override { ContentTest::SetUp(); }
  void TearDown() override { ContentTest::TearDown(); }
};

TEST_P(BadInput, FailsWithOneMessageAndLeavesNothingBehind) {
  const BadCase& c = GetParam();
  for (auto& [path, text] : c.files) Write(path, text);
  // Something already live, which must stay as it is.
  GameObject::Create("bystander");
  Frames(1);
  Holder::journal.clear();
  size_t worldBefore = World::objects().size();
  size_t cachedBefore = Resources::loadedCount();
  size_t liveBefore = Object::LiveCount();

  LogCapture log;
  bool loaded = c.scene ? Assets::LoadSceneNow(c.scene) : Resources::Load(c.resource) != nullptr;
  EXPECT_FALSE(loaded);

  ASSERT_EQ(log.count(LogLevel::Error), 1);
  const std::string& message = log.lines().back().text;
  for (const std::string& fragment : c.expected) EXPECT_NE(message.find(fragment), std::string::npos) << fragment;
  EXPECT_EQ(Assets::lastError(), message);
  if (!c.scene) {
    EXPECT_FALSE(Resources::IsLoaded(c.resource));
  }
  EXPECT_EQ(Resources::loadedCount(), cachedBefore);
  EXPECT_EQ(World::objects().size(), worldBefore);
  EXPECT_EQ(Object::LiveCount(), liveBefore);  // nothing half-built survives, even outside the world
  Frames(1);
  EXPECT_TRUE(Holder::journal.empty());
  EXPECT_NE(GameObject::Find("bystander"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });
