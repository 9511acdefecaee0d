// Shared by the content module's tests: a fresh content root in a temporary folder per test, and
// the test-only component, record and asset types the fixture files use.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/time/MonoBehaviour.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace assets_test {

enum class Mode { Idle, Busy, Broken };

class Clip : public eng::Asset {
 public:
  static const char* AssetTypeName() { return "TestClip"; }
  int serial = 0;
};
// An asset type no module registers a loader for.
class Unowned : public eng::Asset {
 public:
  static const char* AssetTypeName() { return "TestUnowned"; }
};

struct Part {
  ENG_RECORD(Part)
  std::string name;
  std::vector<int> ids;
  eng::Color tint = eng::Color::white();
  Mode mode = Mode::Idle;
};

struct Design {
  ENG_RECORD(Design)
  int id = -1;
  std::vector<Part> parts;
  eng::Ref<eng::GameObject> model;
  std::shared_ptr<Clip> clip;
  eng::Vector2 limit;
};

struct Book {
  ENG_RECORD(Book)
  std::vector<Design> designs;
  std::vector<Design> spare;
  float version = 0;
};

// Every kind of field, and lifecycle notes in a journal.
class Holder : public eng::MonoBehaviour {
  ENG_COMPONENT(Holder)
 public:
  std::string label;
  float speed = 1;
  int count = 0;
  bool flag = false;
  Mode mode = Mode::Idle;
  eng::Vector2 v2;
  eng::Vector3 v3;
  eng::Vector4 v4;
  eng::Quaternion rot;
  eng::Color tint;
  std::vector<eng::Color> tints;
  std::vector<int> numbers;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::Transform> spot;
  eng::Ref<Holder> peer;
  std::vector<eng::Ref<Holder>> peers;
  Part part;
  std::vector<Part> parts;
  std::shared_ptr<Clip> clip;
  std::shared_ptr<Clip> clip2;
  std::shared_ptr<Unowned> unowned;

  static std::vector<std::string> journal;
  void Awake() override;
  void OnEnable() override;
};

// Declares an earlier execution order, like a registry that binds before anything sets itself up.
class EarlyHolder : public Holder {
  ENG_COMPONENT(EarlyHolder)
 public:
  // Filled in Awake: what the scene looked like when the first callback ran.
  static std::vector<std::string> seenInAwake;
  void Awake() override;
};

class Plain : public eng::MonoBehaviour {
  ENG_COMPONENT(Plain)
};

// Each test gets an empty content root of its own; the build's content folder comes back after.
class ContentTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dir_ = std::make_unique<TempDir>("assets-test");
    root_ = dir_->path();
    eng::Resources::SetContentRoot(root_ + "/content");
    Holder::journal.clear();
    EarlyHolder::seenInAwake.clear();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Resources::SetContentRoot("");
    dir_.reset();
  }
  // Writes a file below the content root ("resources/crate.json", "scenes/One.json").
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(root_) / "content" / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteResource(const std::string& path, const std::string& text) { Write("resources/" + path + ".json", text); }
  std::unique_ptr<TempDir> dir_;
  std::string root_;
};

}  // namespace assets_test
