/*
 * Loads broken content files and checks that each load fails with a single error and leaves the
 * engine as it was. A case lists the files to write, the scene or template to load and the
 * fragments its message must contain. Two tables feed the same test, which takes its counts of
 * world objects, cached templates and live objects just before the load and compares them
 * afterwards. The fragments often name the line of the mistake, so the layout of the JSON text is
 * part of the test.
 */
#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace assets_test;

namespace {

// One of scene and resource is set and the other is null; the test looks at scene first. Fragments
// are searched for separately, so their order in the list does not matter.
struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // below the content root
  const char* scene;     // load this scene...
  const char* resource;  // ...or this template
  std::vector<std::string> expected;  // fragments of the one error message
};

// A valid tree around the broken spot, so a failure cannot hide behind an early stop.
std::string Crate(const std::string& partFields, const std::string& extra = "") {
  return R"json({
  "name": "crate (2)",
  "components": [{"type": "Holder", "fields": {"label": "crate"}}],
  "children": [{"name": "body", "children": [
    {"name": "hinge0", "components": [{"type": "Holder", "fields": {)json" +
         partFields + R"json(}}]}]}]
  )json" + extra + "}";
}

const BadCase kCases[] = {
    {"NotJson", {{"resources/props/crate (2).json", "{\n  \"name\": \"crate (2)\",\n  \"children\": [}\n"}}, nullptr,
     "props/crate (2)", {"content/resources/props/crate (2).json:3:", "not valid JSON"}},
    {"DuplicateKey", {{"resources/props/crate (2).json", "{\"name\": \"a\",\n \"name\": \"b\"}"}}, nullptr,
     "props/crate (2)", {"crate (2).json:2:", "appears twice"}},
    {"UnknownComponentType",
     {{"resources/props/crate (2).json",
       R"json({"name": "crate (2)", "children": [{"name": "body",
         "components": [{"type": "NoSuchThing"}]}]})json"}},
     nullptr, "props/crate (2)", {"crate (2).json:2:", "object \"crate (2)/body\"", "unknown component type \"NoSuchThing\""}},
    {"UnknownField", {{"resources/props/crate (2).json", Crate("\"label\": \"t\",\n \"sped\": 1")}}, nullptr,
     "props/crate (2)",
     {"crate (2).json:6:", "object \"crate (2)/body/hinge0\"", "component Holder", "field \"sped\"",
      "no such field"}},
    {"WrongType", {{"resources/props/crate (2).json", Crate("\"speed\": \"fast\"")}}, nullptr, "props/crate (2)",
     {"crate (2).json:5:", "object \"crate (2)/body/hinge0\"", "component Holder", "field \"speed\"",
      "expected a number, got a string"}},
    {"WrongTypeDeepInAList",
     {{"resources/props/crate (2).json", Crate("\"parts\": [{\"name\": \"a\"}, {\"ids\": [1, \"two\"]}]")}}, nullptr,
     "props/crate (2)", {"field \"parts[1].ids[1]\"", "expected a whole number, got a string"}},
    {"UnknownEnumName", {{"resources/props/crate (2).json", Crate("\"mode\": \"Sleeping\"")}}, nullptr,
     "props/crate (2)", {"field \"mode\"", "unknown name \"Sleeping\""}},
    {"UnresolvedRef", {{"resources/props/crate (2).json", Crate("\"spot\": {\"ref\": \"body/hinge9\"}")}}, nullptr,
     "props/crate (2)",
     {"crate (2).json:5:", "object \"crate (2)/body/hinge0\"", "field \"spot\"",
      "no object \"body/hinge9\" in this template"}},
    {"RefToObjectWithoutTheComponent", {{"resources/props/crate (2).json", Crate("\"peer\": {\"ref\": \"body\"}")}},
     nullptr, "props/crate (2)", {"field \"peer\"", "object \"body\" has no Holder"}},
    {"UnknownLayer", {{"resources/props/crate (2).json", Crate("", ", \"layer\": \"Nowhere\"")}}, nullptr,
     "props/crate (2)", {"object \"crate (2)\"", "unknown layer \"Nowhere\""}},
    {"UnknownObjectKey", {{"resources/props/crate (2).json", Crate("", ", \"chidlren\": []")}}, nullptr,
     "props/crate (2)", {"object \"crate (2)\"", "unknown key \"chidlren\""}},
    {"MissingFile", {}, nullptr, "props/crate (9)", {"content/resources/props/crate (9).json", "no such resource"}},
    {"BrokenNestedTemplate",
     {{"resources/parts/Axle.json", R"json({"name": "Axle", "components": [{"type": "Holder",
        "fields": {"count": 1.5}}]})json"},
      {"resources/props/crate (2).json", R"json({"name": "crate (2)", "children": [
        {"instance": "parts/Axle"}]})json"}},
     nullptr, "props/crate (2)",
     {"crate (2).json:2:", "cannot load template \"parts/Axle\"", "Axle.json:2:", "object \"Axle\"",
      "field \"count\"", "expected a whole number, got 1.5"}},
    {"TemplateThatContainsItself",
     {{"resources/a.json", R"json({"name": "a", "children": [{"instance": "b"}]})json"},
      {"resources/b.json", R"json({"name": "b", "children": [{"instance": "a"}]})json"}},
     nullptr, "a", {"contains itself (a -> b -> a)"}},
    {"SceneWithUnresolvedRef",
     {{"scenes/Level01.json", R"json({"objects": [
        {"name": "Singleton", "components": [{"type": "Holder", "fields": {"label": "s"}}]},
        {"name": "things", "components": [{"type": "Holder", "fields": {"label": "x",
          "peers": [{"ref": "Singleton"}, {"ref": "Singleton/manager"}]}}]}]})json"}},
     "Level01", nullptr,
     {"content/scenes/Level01.json:4:", "object \"things\"", "field \"peers[1]\"",
      "no object \"Singleton/manager\" in this scene"}},
    {"SceneWithWrongTypeInALaterObject",
     {{"scenes/Level01.json", R"json({"objects": [
        {"name": "fine", "components": [{"type": "Holder", "fields": {"label": "fine"}}]},
        {"name": "bad", "components": [{"type": "Holder", "fields": {"flag": 1}}]}]})json"}},
     "Level01", nullptr, {"Level01.json:3:", "object \"bad\"", "field \"flag\"", "expected true or false"}},
    {"SceneNotJson", {{"scenes/Level01.json", "{\"objects\": [\n\n"}}, "Level01", nullptr,
     {"Level01.json:", "not valid JSON"}},
    {"SceneNamedByAPath",
     {{"scenes/Level01.json", R"json({"objects": [{"name": "fine"}]})json"}}, "../scenes/Level01", nullptr,
     {"no such scene \"../scenes/Level01\""}},
    {"SceneNestedFarTooDeep",
     {{"scenes/Level01.json", "{\"objects\":\n" + std::string(200000, '[') + std::string(200000, ']') + "}"}},
     "Level01", nullptr, {"content/scenes/Level01.json:2:", "nested more than 256 deep"}},
};

// Read as a float such a number would be infinity, and so would everything computed from it.
const BadCase kNumberCases[] = {
    {"PastAFloat",
     {{"resources/props/crate (2).json", Crate("\"speed\": -1e39")}},
     nullptr,
     "props/crate (2)",
     {"crate (2).json:5:", "field \"speed\"", "-1e+39 does not fit a float"}},
    {"PastAFloatInAVector",
     {{"resources/props/crate (2).json", Crate("\"label\": \"t\",\n \"v3\": [0, 1e300,\n 2]")}},
     nullptr,
     "props/crate (2)",
     {"crate (2).json:6:", "field \"v3\"", "1e+300 does not fit a float"}},
    {"PastADouble",
     {{"resources/props/crate (2).json", Crate("\"speed\": 1e400")}},
     nullptr,
     "props/crate (2)",
     {"crate (2).json:5:", "number overflow parsing '1e400'"}},
};

}  // namespace

// Adds the case parameter to the content fixture, so every case starts with an empty content root
// and no file from one case can be found by another.
class BadInput : public ContentTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  void SetUp() override { ContentTest::SetUp(); }
  void TearDown() override { ContentTest::TearDown(); }
};

TEST_P(BadInput, FailsWithOneMessageAndLeavesNothingBehind) {
  const BadCase& c = GetParam();
  // A case may write several files, such as a template and the one nested in it. All must exist
  // before the load starts.
  for (auto& [path, text] : c.files) Write(path, text);
  // Something already live, which must stay as it is.
  GameObject::Create("bystander");
  // Lets the bystander finish its first frame, so that nothing still pending from its creation can
  // shift the counts taken next.
  Frames(1);
  // From here on, an entry in the journal can only come from an object made by the failing load.
  Holder::journal.clear();
  size_t worldBefore = World::objects().size();
  size_t cachedBefore = Resources::loadedCount();
  size_t liveBefore = Object::LiveCount();

  // Capture starts after the setup, so only messages from the load and what follows are counted.
  LogCapture log;
  // The two loaders report failure differently, one with false and the other with null, so both
  // are turned into one bool.
  bool loaded = c.scene ? Assets::LoadSceneNow(c.scene) : Resources::Load(c.resource) != nullptr;
  EXPECT_FALSE(loaded);

  // Fatal because the next line takes the last log line, which must exist. That line also has to
  // be the error itself, so nothing may be logged after it.
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  const std::string& message = log.lines().back().text;
  for (const std::string& fragment : c.expected) EXPECT_NE(message.find(fragment), std::string::npos) << fragment;
  // The stored error must be the full logged text, with the file, line and object, and not a
  // shortened form.
  EXPECT_EQ(Assets::lastError(), message);
  // Asked only for templates, because a scene case has no resource name to look up.
  if (!c.scene) {
    EXPECT_FALSE(Resources::IsLoaded(c.resource));
  }
  // The total also covers templates loaded along the way. In the case where a contains b and b
  // contains a, neither may stay cached.
  EXPECT_EQ(Resources::loadedCount(), cachedBefore);
  EXPECT_EQ(World::objects().size(), worldBefore);
  EXPECT_EQ(Object::LiveCount(), liveBefore);  // nothing half-built survives, even outside the world
  // Callbacks put off to the next frame get their chance here, so an Awake or OnEnable from a
  // leftover object would show up in the journal.
  Frames(1);
  EXPECT_TRUE(Holder::journal.empty());
  // Equal counts alone would not notice the bystander being swapped for another object, so it is
  // looked up by name.
  EXPECT_NE(GameObject::Find("bystander"), nullptr);
}

// The generator puts the case name in the test name in place of an index, so a failure shows which
// case broke.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });
// The number cases run through the same checks under their own prefix, so they can be filtered
// separately, and a name need only be unique within its own table.
INSTANTIATE_TEST_SUITE_P(Numbers, BadInput, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });
