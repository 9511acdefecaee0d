// Shaders from content files: the fixed state and defaults a file gives, the built-ins' head and
// vertex stage around its fragment source, and a broken file named with what is wrong in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Shader.h"
#include "support/TempDir.h"

namespace eng {
namespace {

// Gives each test a content root of its own under a temporary path and puts the former one back
// afterwards. The root is a process-wide setting, so a test that left its own in place would send
// later lookups to a deleted folder.
class ShaderFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempPath("render_shaders");
    std::filesystem::create_directories(dir_ / "resources" / "shaders" / "Test");
    saved_ = ResourcePath::contentRoot();
    ResourcePath::SetContentRoot(dir_.string());
  }
  void TearDown() override {
    ResourcePath::SetContentRoot(saved_);
    std::filesystem::remove_all(dir_);
  }
  // The stream is a temporary, closed and flushed when the statement ends, so the file is complete
  // before Shader::Find reads it. A stream creates no folders: a name in a folder other than Test
  // would need that folder made in SetUp first.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "resources" / "shaders" / (name + ".json")) << text;
  }
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(ShaderFile, AFileGivesItsStateDefaultsAndFragment) {
  Write("Test/Glow", R"({"queue": 3000, "blend": "Additive", "cull": "Off", "zWrite": false, "grabsScene": true,
    "colors": {"_Glow": [1, 0.5, 0]}, "floats": {"_Power": 2},
    "fragment": "uniform vec4 _Glow;\nvoid main() { o_Color = _Glow; }\n"})");
  std::shared_ptr<Shader> s = Shader::Find("Test/Glow");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->renderQueue, 3000);
  EXPECT_EQ(s->blend, BlendMode::Additive);
  EXPECT_EQ(s->cull, CullMode::Off);
  EXPECT_FALSE(s->zWrite);
  EXPECT_TRUE(s->grabsScene);
  EXPECT_TRUE(s->transparent());
  EXPECT_EQ(s->vertexSource, BuiltinShaders::MeshVertex());
  // Searching backwards from position 0 can match only at the start, so this checks that the head
  // is a prefix.
  EXPECT_EQ(s->fragmentSource.rfind(BuiltinShaders::FragmentHead(), 0), 0u);
  EXPECT_NE(s->fragmentSource.find("o_Color = _Glow"), std::string::npos);
  EXPECT_EQ(Shader::Find("Test/Glow"), s) << "loaded once";

  Material m(s);
  EXPECT_FLOAT_EQ(m.GetColor("_Glow").g, 0.5f) << "an unset value reads the file's default";
  EXPECT_FLOAT_EQ(m.GetFloat("_Power"), 2);
}

TEST_F(ShaderFile, ABrokenFileIsNamedWithWhatIsWrong) {
  struct Case {
    const char* name;
    const char* text;
    // Text the error log must hold for this case, not shader source.
    const char* fragment;
  };
  for (const Case& c : {Case{"Test/NoSource", R"({"queue": 3000})", "\"fragment\""},
                        Case{"Test/BadBlend", R"({"blend": "Glow", "fragment": ""})", "\"blend\""},
                        Case{"Test/BadFlag", R"({"zWrite": 1, "fragment": ""})", "\"zWrite\""},
                        Case{"Test/Unknown", R"({"colour": 1, "fragment": ""})", "unknown key \"colour\""},
                        Case{"Test/NotJson", "{", "not a JSON object"}}) {
    Write(c.name, c.text);
    // A fresh capture for each case keeps an earlier file's errors from satisfying this one's
    // checks.
    LogCapture log;
    EXPECT_EQ(Shader::Find(c.name), nullptr) << c.name;
    EXPECT_TRUE(log.contains(std::string(c.name) + ".json", LogLevel::Error)) << c.name;
    EXPECT_TRUE(log.contains(c.fragment, LogLevel::Error)) << c.name;
  }
  // A template elsewhere under resources is no shader.
  std::ofstream(dir_ / "resources" / "Lonely.json") << R"({"fragment": ""})";
  // The text has the same form as a shader file, so its place one level above shaders is what
  // keeps it from being found.
  EXPECT_EQ(Shader::Find("Lonely"), nullptr);
}

}  // namespace
}  // namespace eng
