// Templates: copying a 30-object template with its references remapped (what every Instantiate
// pays), the same adopted and woken into the world, and building it from its JSON file (what the
// first Resources::Load of a path pays). Also parsing the design-data file, read at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/MonoBehaviour.h"
#include "tests/support/TempDir.h"

namespace {

// Bounds the template built below, is the size BM_CopyTemplate checks, and scales the
// items-per-second figures.
constexpr int kObjects = 30;

// Mixes plain values, a list and object references, so a copy has both data to duplicate and links
// to remap.
class BenchPart : public eng::MonoBehaviour {
  ENG_COMPONENT(BenchPart)
 public:
  std::string label;
  float speed = 0;
  int count = 0;
  eng::Vector3 offset;
  eng::Color tint;
  std::vector<int> ids;
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::Transform> mount;
  std::vector<eng::Ref<BenchPart>> links;
};

// A root with five children of five leaves each, less one: every object carries a part that
// refers to the root, to its parent's transform and to a sibling.
std::string TemplateJson() {
  // Reference paths start at the template's root, as in "c1/l0". The first of each group, c0 or
  // l0, names itself as its sibling.
  auto part = [](const std::string& label, const std::string& parent, const std::string& sibling) {
    return eng::Format(
        R"({"type": "BenchPart", "fields": {"label": "%s", "speed": 1.5, "count": 3, "offset": [1, 2, 3],
           "tint": "#80FF40", "ids": [1, 2, 3, 4], "root": {"ref": ""}, "mount": {"ref": "%s"},
           "links": [{"ref": "%s"}, {"ref": ""}]}})",
        label.c_str(), parent.c_str(), sibling.c_str());
  };
  // Counts the root already. Each full child adds itself and five leaves, giving 7, 13, 19 and 25;
  // the last child makes 26, and its fourth leaf reaches 30 and ends the loop.
  int made = 1;
  std::string children;
  for (int c = 0; c < 5 && made < kObjects; ++c) {
    std::string cname = "c" + std::to_string(c);
    std::string leaves;
    ++made;
    for (int l = 0; l < 5 && made < kObjects; ++l, ++made) {
      std::string lname = "l" + std::to_string(l);
      if (!leaves.empty()) leaves += ",";
      leaves += R"({"name": ")" + lname + R"(", "transform": {"localPosition": [0, 1, 0]}, "components": [)" +
                part(lname, cname, cname + "/l0") + "]}";
    }
    if (!children.empty()) children += ",";
    children += R"({"name": ")" + cname + R"(", "components": [)" + part(cname, "", "c0") + R"(], "children": [)" +
                leaves + "]}";
  }
  return R"({"name": "bench", "components": [)" + part("root", "", "c0") + R"(], "children": [)" + children + "]}";
}

// Keeps the content root pointed at a temporary folder for as long as it lives. Declare it before
// loading anything in a benchmark.
class Content {
 public:
  Content() {
    std::filesystem::create_directories(dir_.path() + "/content/resources");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any load reads it.
    std::ofstream(dir_.path() + "/content/resources/bench.json") << TemplateJson();
    eng::Resources::SetContentRoot(dir_.path() + "/content");
  }
  ~Content() {
    // The world is emptied and the root reset while the folder object still exists: members such
    // as dir_ are destroyed after this body.
    eng::World::Clear();
    eng::Resources::SetContentRoot("");
  }

 private:
  TempDir dir_{"bench-assets"};
};

void BM_CopyTemplate(benchmark::State& state) {
  Content content;
  const eng::GameObject* t = eng::Resources::Load("bench");
  // One untimed copy proves the size, since a shorter template would make the item rate wrong.
  if (!t || eng::World::CloneTree(t).size() != kObjects) {
    state.SkipWithError("the template did not load as 30 objects");
    return;
  }
  // The returned container is destroyed within each iteration, so that cost is timed as well.
  for (auto _ : state) benchmark::DoNotOptimize(eng::World::CloneTree(t));
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyTemplate);

// Destruction and end-of-frame work are inside the timed loop, so the figure is for a whole life
// cycle, not for Instantiate alone.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  Content content;
  const eng::GameObject* t = eng::Resources::Load("bench");
  if (!t) {
    state.SkipWithError("the template did not load");
    return;
  }
  for (auto _ : state) {
    eng::GameObject* copy = eng::World::Instantiate(t);
    eng::World::DestroyImmediate(copy);
    eng::World::RunEndOfFrame();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_InstantiateAndDestroy);

void BM_LoadTemplateFromJson(benchmark::State& state) {
  Content content;
  for (auto _ : state) {
    // Without this, later iterations would find the path already loaded and not build it from
    // JSON. The unloading is timed too.
    eng::Resources::UnloadAll();
    if (!eng::Resources::Load("bench")) {
      // SkipWithError does not leave the loop by itself, so the return is needed.
      state.SkipWithError("the template did not load");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadTemplateFromJson);

void BM_ParseDesignData(benchmark::State& state) {
  // Reads the real content folder, not a temporary one. Binary mode keeps the byte count equal to
  // the file's size.
  std::ifstream in(std::string(ENG_CONTENT_DIR) + "/resources/DataAssets/GameDate0.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  // A file that could not be opened also ends up here, with empty text.
  if (json.empty()) {
    state.SkipWithError("no design data in the content folder");
    return;
  }
  // The text is already in memory, so disk reading is not timed. A fresh node each time means
  // building and freeing the tree both count.
  for (auto _ : state) {
    eng::ContentNode node;
    std::string error;
    if (!eng::ContentNode::Parse(json, node, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(node);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)json.size());
}
BENCHMARK(BM_ParseDesignData);

}  // namespace

// These names are the keys TemplateJson writes under "fields"; rename them together.
ENG_REGISTER(BenchPart, eng::MonoBehaviour) {
  t.field("label", &BenchPart::label).field("speed", &BenchPart::speed).field("count", &BenchPart::count);
  t.field("offset", &BenchPart::offset).field("tint", &BenchPart::tint).field("ids", &BenchPart::ids);
  t.field("root", &BenchPart::root).field("mount", &BenchPart::mount).field("links", &BenchPart::links);
}
