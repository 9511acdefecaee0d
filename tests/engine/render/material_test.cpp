#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, PropertiesAreReadBackByNameAndById) {
  Material m("FX/Forcefield");
  m.SetFloat("_RefractionFactor", 0.05f);
  m.SetColor("_TintColor", {1, 0.5f, 0.25f, 0.3f});
  m.SetVector("_Pos_3", {1, 2, 3, 0.3f});
  // The array keeps its full length of 200 although _PointsCount says 17: the count is an ordinary
  // int property and does not trim the array.
  m.SetVectorArray("_Points", std::vector<Vector4>(200, {1, 1, 1, 1}));
  m.SetInt("_PointsCount", 17);
  EXPECT_FLOAT_EQ(m.GetFloat("_RefractionFactor"), 0.05f);
  EXPECT_EQ(m.GetColor("_TintColor"), Color(1, 0.5f, 0.25f, 0.3f));
  EXPECT_EQ(m.GetVector(Shader::PropertyToID("_Pos_3")), Vector4(1, 2, 3, 0.3f));
  EXPECT_EQ(m.GetVectorArray("_Points").size(), 200u);
  EXPECT_EQ(m.GetInt("_PointsCount"), 17);
  int id = Shader::PropertyToID("_Pos_0");
  EXPECT_EQ(id, Shader::PropertyToID("_Pos_0"));
  EXPECT_NE(id, Shader::PropertyToID("_Pos_1"));
  // Written by id and read by name below, so both must lead to the same stored value.
  m.SetVector(id, {0, 0, 1, 0.5f});
  EXPECT_EQ(m.GetVector("_Pos_0"), Vector4(0, 0, 1, 0.5f));
}

TEST_F(MaterialTest, UnsetValuesReadTheShadersDefaults) {
  Material sky("Skybox/Starfield");
  EXPECT_TRUE(sky.HasProperty("_Exposure"));
  EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.0f);
  sky.SetFloat("_Exposure", 0.4f);
  EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 0.4f);
  Material lit("Standard");
  EXPECT_EQ(lit.color(), Color::white());
  // A property the shader does not declare reads as clear until it is set. Setting it is enough to
  // make HasProperty true, for this material at least.
  EXPECT_FALSE(lit.HasProperty("_node_6523"));
  EXPECT_EQ(lit.GetColor("_node_6523"), Color::clear());
  lit.SetColor("_node_6523", Color::red());
  EXPECT_TRUE(lit.HasProperty("_node_6523"));
}

TEST_F(MaterialTest, MainTextureOffsetAndScale) {
  Material m("Particles/Additive");
  EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
  // Scale is written by property name and offset through the main texture setter, then each is
  // read through the other route. The values come to 25 / 10 = 2.5 and -30 * 2 = -60.
  m.SetTextureScale("_MainTex", {25.0f / 10, 1});
  m.set_mainTextureOffset({-30.0f * 2, 0});
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2.5f, 1));
  EXPECT_EQ(m.mainTextureOffset(), Vector2(-60, 0));
  auto rt = std::make_shared<RenderTexture>(32, 32);
  m.set_mainTexture(rt);
  EXPECT_EQ(m.mainTexture(), rt);
  EXPECT_EQ(m.mainTextureScale(), Vector2(2.5f, 1)) << "a new texture keeps the tiling";
}

TEST_F(MaterialTest, RendererMaterialIsOwnCopySharedMaterialIsShared) {
  auto shared = std::make_shared<Material>("FX/Forcefield");
  MeshRenderer* a = MakeCube("a", {}, 0, shared);
  MeshRenderer* b = MakeCube("b", {}, 0, shared);
  // The first call to material() gives the renderer its own copy, and later calls must return that
  // same copy. The write to _Pos_0 below therefore leaves the shared material at zero, and b still
  // points at the shared one.
  std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "made once";
  own->SetVector("_Pos_0", {1, 0, 0, 1});
  EXPECT_EQ(shared->GetVector("_Pos_0"), Vector4(0, 0, 0, 0));
  EXPECT_EQ(b->sharedMaterial(), shared);
}

struct FileCase {
  const char* json;
  const char* property;
  Vector4 expected;  // colours and vectors; floats in x
};

// Colours may be arrays or hex strings. In "#FF000080" the last pair is alpha, 0x80 = 128, so 128
// / 255 is about 0.502. An array of three numbers gets alpha 1. Colours are read with GetVector,
// so they share storage with vectors.
const FileCase kFiles[] = {
    {R"({"shader":"Unlit/Transparent","colors":{"_Color":[0,0.5,1,0.25]}})", "_Color", {0, 0.5f, 1, 0.25f}},
    {R"({"shader":"Unlit/Transparent","colors":{"_Color":"#FF000080"}})", "_Color", {1, 0, 0, 128 / 255.0f}},
    {R"({"shader":"Unlit/Transparent","colors":{"_Color":[0.2,0.4,0.6]}})", "_Color", {0.2f, 0.4f, 0.6f, 1}},
    {R"({"shader":"FX/Build Reveal","vectors":{"_Center":[1,2,3,0]}})", "_Center", {1, 2, 3, 0}},
    {R"({"shader":"Skybox/Starfield","floats":{"_Exposure":0.7}})", "_Exposure", {0.7f, 0, 0, 0}},
};

TEST_F(MaterialTest, FilesSetShaderAndValues) {
  for (const FileCase& c : kFiles) {
    auto m = Material::Parse(c.json, "test.json");
    ASSERT_TRUE(m) << c.json;
    EXPECT_FALSE(m->standIn());
    // A float is read with GetFloat and compared with x alone; the other three numbers of the
    // expected vector are padding.
    if (std::string(c.property) == "_Exposure") EXPECT_FLOAT_EQ(m->GetFloat(c.property), c.expected.x);
    else EXPECT_EQ(m->GetVector(c.property), c.expected) << c.json;
  }
  auto tex = Material::Parse(R"({"shader":"Particles/Additive","textures":{"_MainTex":{"texture":"Default-Particle","scale":[4,1],"offset":[0.5,0]}}})", "t.json");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->mainTexture(), Texture2D::Find("Default-Particle"));
  EXPECT_EQ(tex->mainTextureScale(), Vector2(4, 1));
  EXPECT_EQ(tex->mainTextureOffset(), Vector2(0.5f, 0));
}

TEST_F(MaterialTest, BadFilesSayWhereAndKeepWhatTheyCan) {
  LogCapture log;
  // A file whose root is not an object gives null, and the log must name the file.
  EXPECT_FALSE(Material::Parse("[1,2]", "list.json"));
  EXPECT_TRUE(log.contains("list.json"));
  // One bad value or unknown key does not reject the file: both are logged, and _EmissionColor
  // after the bad colour is still applied.
  auto m = Material::Parse(R"({"shader":"Standard","colors":{"_Color":"red","_EmissionColor":[1,1,1]},"wat":1})", "odd.json");
  ASSERT_TRUE(m);
  EXPECT_TRUE(log.contains("'_Color' has a bad value"));
  EXPECT_TRUE(log.contains("unknown key 'wat'"));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color::white());
  // An unknown shader still yields a usable material, marked by standIn(), rather than null.
  auto noShader = Material::Parse(R"({"shader":"Custom/Nothing"})", "x.json");
  ASSERT_TRUE(noShader);
  EXPECT_TRUE(noShader->standIn());
}

TEST_F(MaterialTest, MissingAssetsAreReportedOnceAndStandIn) {
  // Without this, a path already reported earlier in the same run would not be logged again and
  // the counts below would come out short.
  ResourcePath::ForgetReports();
  LogCapture log;
  auto m1 = Material::Load("no/such/material");
  auto m2 = Material::Load("no/such/material");
  EXPECT_EQ(m1, Material::Missing());
  EXPECT_EQ(m2, Material::Missing());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(Texture2D::Find("no/such/texture"), Texture2D::white());
  EXPECT_EQ(Texture2D::Find("no/such/texture"), Texture2D::white());
  auto mesh = Mesh::Find("NoSuchMesh");
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->vertexCount(), 0);
  // Two material loads, two texture lookups and one mesh lookup make five misses but only three
  // different assets, so 1 + 1 + 1 = 3 errors.
  EXPECT_EQ(log.count(LogLevel::Error), 3);
}

TEST_F(MaterialTest, TheGamesMaterialsLoadFromContent) {
  for (const char* name : {"MapOb", "MapObbule"}) {
    // Made anew for each name, so one material's errors are not counted against the next.
    LogCapture log;
    auto m = Material::Load(name);
    EXPECT_NE(m, Material::Missing()) << name;
    EXPECT_FALSE(m->standIn()) << name;
    EXPECT_EQ(log.count(LogLevel::Error), 0) << name;
    EXPECT_EQ(Material::Load(name), m) << "shared";
  }
}

}  // namespace
}  // namespace eng::test

#include "engine/assets/Assets.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace eng::test {
namespace {

TEST_F(MaterialTest, ContentFieldsOfRenderAssetTypesLoadThroughTheContentModule) {
  RenderAssets::Register();
  auto mat = Assets::Load<Material>("MapObbule");
  ASSERT_TRUE(mat);
  // Both ways of loading must hand back the same object, not two equal copies.
  EXPECT_EQ(mat, Material::Load("MapObbule"));
  EXPECT_EQ(mat->shader()->name, "FX/Forcefield");
  auto mesh = Assets::Load<Mesh>("Capsule");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->bounds().size(), Vector3(1, 2, 1));
  // The size is part of the path: "@128x96" gives width 128 and height 96. The same path returns
  // the same target, and another item name gives another target of equal size.
  auto rt = Assets::Load<RenderTexture>("thumbs/item0@128x96");
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 128);
  EXPECT_EQ(rt->height(), 96);
  EXPECT_EQ(Assets::Load<RenderTexture>("thumbs/item0@128x96"), rt) << "one target per path";
  EXPECT_NE(Assets::Load<RenderTexture>("thumbs/item1@128x96"), rt);
  LogCapture log;
  EXPECT_FALSE(Assets::Load<Sprite>("no/such/sprite"));
}

}  // namespace
}  // namespace eng::test
