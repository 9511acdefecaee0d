/*
 * Builds small scenes and checks which renderers a camera sees, in what order they and the cameras
 * are drawn, and what stands in for a missing material or texture. RenderList::Visible is asked
 * for the first and RenderList::Build for the ordered draw items, without running a frame, except
 * for queued meshes and trails, whose contents change from frame to frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "render_fixture.h"
#include "support/DrawingForTests.h"

namespace eng::test {
namespace {

class VisibilityTest : public RenderFixture {
 protected:
  static bool Contains(const std::vector<Renderer*>& v, const Renderer* r) {
    return std::find(v.begin(), v.end(), r) != v.end();
  }
};

// The masks the game switches between: normal flight, a hologram view, a build view.
struct MaskCase {
  int mask;
  bool seesDefault, seesLayer11, seesLayer12;
};
// Layers 11 and 12 are the bits 2048 and 4096, together 6144. -6145 is the complement of 6144, so
// it has every bit but those two, and -1 has all bits set.
const MaskCase kMasks[] = {
    {-6145, true, false, false},
    {2048, false, true, false},
    {6144, false, true, true},
    {-1, true, true, true},
    {0, false, false, false},
};

TEST_F(VisibilityTest, TheCullingMaskDecidesWhichLayersACameraSees) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  MeshRenderer* onDefault = MakeCube("default", {0, 0, 0}, 0);
  MeshRenderer* on11 = MakeCube("map", {1, 0, 0}, 11);
  MeshRenderer* on12 = MakeCube("build", {-1, 0, 0}, 12);
  for (const MaskCase& c : kMasks) {
    // One camera takes each mask in turn, so the visible set has to follow the mask's current
    // value.
    cam->cullingMask = c.mask;
    std::vector<Renderer*> seen = RenderList::Visible(*cam);
    EXPECT_EQ(Contains(seen, onDefault), c.seesDefault) << "mask " << c.mask;
    EXPECT_EQ(Contains(seen, on11), c.seesLayer11) << "mask " << c.mask;
    EXPECT_EQ(Contains(seen, on12), c.seesLayer12) << "mask " << c.mask;
  }
}

TEST_F(VisibilityTest, OnlyEnabledRenderersOfActiveObjectsInsideTheViewAreSeen) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Several cubes share this spot, so a hidden one there differs from it only in the state being
  // tested, not in position.
  MeshRenderer* shown = MakeCube("shown", {0, 0, 0});
  MeshRenderer* disabled = MakeCube("disabled", {0, 0, 0});
  disabled->set_enabled(false);
  MeshRenderer* inactive = MakeCube("inactive", {0, 0, 0});
  inactive->gameObject()->SetActive(false);
  MeshRenderer* behind = MakeCube("behind", {0, 0, -30});
  MeshRenderer* farAway = MakeCube("far", {0, 0, 5000});
  MeshRenderer* aside = MakeCube("aside", {200, 0, 0});
  MeshRenderer* noMesh = MakeCube("no mesh", {0, 0, 0});
  noMesh->GetComponent<MeshFilter>()->sharedMesh = nullptr;
  // A big object whose centre is outside the view but whose side reaches into it.
  MeshRenderer* big = MakeCube("big", {30, 0, 10});
  // Set after the cube is made, so the culling has to use the current scale and not a size taken
  // at creation.
  big->transform()->set_localScale({50, 50, 50});
  std::vector<Renderer*> seen = RenderList::Visible(*cam);
  EXPECT_TRUE(Contains(seen, shown));
  EXPECT_TRUE(Contains(seen, big));
  for (Renderer* r : {(Renderer*)disabled, (Renderer*)inactive, (Renderer*)behind, (Renderer*)farAway,
                      (Renderer*)aside, (Renderer*)noMesh})
    EXPECT_FALSE(Contains(seen, r)) << r->name();
}

TEST_F(VisibilityTest, OpaqueComeFirstThenTransparentFarthestFirst) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto glass = std::make_shared<Material>("Unlit/Transparent");
  MeshRenderer* nearGlass = MakeCube("near glass", {0, 0, 0}, 0, glass);
  MeshRenderer* farGlass = MakeCube("far glass", {0, 0, 20}, 0, glass);
  // At distance 20, between the glass at 10 and 30, so sorting by distance alone, in either
  // direction, would not put it first.
  MeshRenderer* solid = MakeCube("solid", {0, 0, 10});
  std::vector<DrawItem> items = RenderList::Build(*cam);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].renderer, solid);
  EXPECT_EQ(items[1].renderer, farGlass);
  EXPECT_EQ(items[2].renderer, nearGlass);
  // sortingOrder wins over distance among transparent objects.
  farGlass->sortingOrder = 1;
  items = RenderList::Build(*cam);
  EXPECT_EQ(items[1].renderer, nearGlass);
  EXPECT_EQ(items[2].renderer, farGlass);
}

TEST_F(VisibilityTest, MissingMaterialsDrawAsTheStandIn) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  MeshRenderer* r = MakeCube("bare", {0, 0, 0});
  r->sharedMaterials.clear();
  std::vector<DrawItem> items = RenderList::Build(*cam);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].material, Material::Missing().get());
  EXPECT_TRUE(items[0].material->standIn());
}

TEST_F(VisibilityTest, AParticleMaterialWithoutATextureDrawsTheSoftDotAndAMeshItsWhite) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto bare = std::make_shared<Material>("Particles/Additive");  // no "_MainTex"
  MakeCube("cone", {2, 0, 0}, 0, bare);
  auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  sparks->sharedMaterials = {bare};
  // Emitted by hand, as no frame runs here to produce a particle.
  sparks->Emit(1);
  std::vector<DrawItem> items = RenderList::Build(*cam);
  ASSERT_EQ(items.size(), 2u);
  for (const DrawItem& it : items) {
    EXPECT_EQ(it.material, bare.get());
    // Both items use the same material, so the choice of texture must come from the renderer: the
    // dot for particles, null for the mesh.
    const Texture* expected = it.renderer == sparks ? Texture2D::Find("Default-Particle").get() : nullptr;
    EXPECT_EQ(it.unsetMainTexture, expected) << it.renderer->name() << ": a mesh's unset texture stays white";
  }
}

TEST_F(VisibilityTest, LinesAreSeenOnceTheyHaveTwoPoints) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  EXPECT_TRUE(RenderList::Visible(*cam).empty());
  line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(Contains(RenderList::Visible(*cam), line));
  DynamicGeometry g;
  line->BuildGeometry({0, 0, -10}, Vector3::up(), g);
  // One segment gives one quad. The width was never set, so the 1.0 below is the default.
  ASSERT_EQ(g.vertices.size(), 4u);
  // A ribbon across the view: its width runs along y, facing a camera on the z axis.
  EXPECT_NEAR(std::fabs(g.vertices[1].position.y - g.vertices[0].position.y), 1.0f, 1e-5);
  EXPECT_NEAR(g.vertices[1].position.z - g.vertices[0].position.z, 0.0f, 1e-5);
}

TEST_F(VisibilityTest, CamerasWithTargetsDrawBeforeTheWindowsCameras) {
  Camera* window = MakeCamera({0, 0, 0}, {0, 0, 1});
  window->depth = -5;
  Camera* thumb = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  thumb->depth = 3;
  thumb->targetTexture = std::make_shared<RenderTexture>(64, 64);
  Camera* overlay = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  overlay->depth = 1;
  std::vector<Camera*> want{thumb, window, overlay};
  // The thumbnail has the greatest depth, 3, yet comes first because it draws to a texture; the
  // other two follow by rising depth, -5 then 1.
  EXPECT_EQ(RenderList::CameraOrder(), want);
}

TEST_F(VisibilityTest, DrawMeshIsDrawnByTheCamerasThatSeeItsLayerThisFrameOnly) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Only bit 3 is set, so of the two spheres queued below, the one on layer 4 is left out.
  cam->cullingMask = 1 << 3;
  Graphics::DrawMesh(Mesh::Find("Sphere"), Matrix4x4::identity(), nullptr, 3);
  Graphics::DrawMesh(Mesh::Find("Sphere"), Matrix4x4::identity(), nullptr, 4);
  EXPECT_EQ(RenderList::Build(*cam).size(), 1u);
  Frames(1);
  EXPECT_TRUE(RenderList::Build(*cam).empty());
}

}  // namespace
}  // namespace eng::test

#include "engine/render/TrailRenderer.h"

namespace eng::test {
namespace {

TEST_F(VisibilityTest, ATrailDropsPointsAsItsObjectMovesAndForgetsOldOnes) {
  // Trails take in movement only in drawn frames, so drawing is held on for the whole test.
  ScopedDrawing drawing;
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  GameObject* g = GameObject::Create("comet");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  Frames(5);
  EXPECT_EQ(trail->positionCount(), 1) << "standing still drops no points";
  // The first step leaves the comet at the origin; the other 19 move it 0.2, above the minimum of
  // 0.1, and each drops a point. Twenty frames last 0.33 s, under the trail's 0.5 s, so those 19
  // are still there.
  for (int i = 0; i < 20; ++i) {
    g->transform()->set_position({i * 0.2f, 0, 0});
    Frames(1);
  }
  // Half a second of points at 60 frames a second: 30 at most, and the newest is where the object is.
  EXPECT_LE(trail->positionCount(), 31);
  EXPECT_GE(trail->positionCount(), 19);
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), g->transform()->position());
  EXPECT_FALSE(RenderList::Visible(*cam).empty());
  Frames(40);
  EXPECT_EQ(trail->positionCount(), 1) << "only the point where it rests stays";

  // In frames nobody draws the trail stands as it is; the first drawn one drops the old points.
  {
    ScopedDrawing undrawn(false);
    for (int i = 0; i < 40; ++i) {  // longer than the trail lasts
      g->transform()->set_position({4 + i * 0.2f, 0, 0});
      Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 1);
  }
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 1);
  // The single point is the new place, x = 11.8, and the one left at 3.8 is gone.
  EXPECT_EQ(trail->GetPosition(0), g->transform()->position());
}

}  // namespace
}  // namespace eng::test
