// The frame's render list: gathered once, shared by every camera, and the pixel-centre test that
// leaves out meshes too small to make a fragment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

class RenderListTest : public RenderFixture {
 protected:
  // The culling switch belongs to the class, not to one list, so it is put back here even when a
  // test fails halfway. Otherwise later tests would run with it off.
  void TearDown() override {
    RenderList::SetPixelCentreCulling(true);
    RenderFixture::TearDown();
  }
  static std::vector<Renderer*> Gathered(const RenderList& list) {
    std::vector<Renderer*> out;
    for (const FrameRenderer& f : list.renderers()) out.push_back(f.renderer);
    return out;
  }
  // Keeps the order of the draw items. Meshes queued without a renderer would appear as null
  // entries.
  static std::vector<Renderer*> Drawn(const RenderList& list, const Camera& cam) {
    std::vector<DrawItem> items;
    list.ItemsFor(cam, items);
    std::vector<Renderer*> out;
    for (const DrawItem& d : items) out.push_back(d.renderer);
    return out;
  }
  static bool Has(const std::vector<Renderer*>& v, const Renderer* r) {
    return std::find(v.begin(), v.end(), r) != v.end();
  }
};

TEST_F(RenderListTest, OnlyLiveRenderersAreGatheredInTheOrderTheyWereMade) {
  // A pooled copy made first but woken last still comes first, as it did when every renderer was
  // looked through in creation order (ties in the draw order depend on it).
  auto prefab = std::make_unique<GameObject>("shell");
  prefab->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find("Cube");
  prefab->AddComponent<MeshRenderer>()->set_sharedMaterial(std::make_shared<Material>("Standard"));
  // Turned off before it is copied, so the copy starts inactive and its renderer is not woken.
  prefab->SetActive(false);
  prefab->MarkTemplate();
  GameObject* pooledLater = World::Instantiate(prefab.get());  // inactive, so never woken yet
  MeshRenderer* shown = MakeCube("shown", {0, 0, 0});
  MeshRenderer* disabled = MakeCube("disabled", {0, 0, 0});
  disabled->set_enabled(false);
  MeshRenderer* inactive = MakeCube("inactive", {0, 0, 0});
  inactive->gameObject()->SetActive(false);
  // Its own object stays active; it is left out only because its parent is inactive.
  MeshRenderer* underInactive = MakeCube("child", {0, 0, 0});
  underInactive->transform()->SetParent(inactive->transform());
  MeshRenderer* returned = MakeCube("returned to the pool", {0, 0, 0});
  returned->gameObject()->SetActive(false);
  MeshRenderer* destroyed = MakeCube("destroyed", {0, 0, 0});
  // The frame run after this lets the destruction take effect before the list is gathered.
  World::Destroy(destroyed->gameObject());
  Frames(1);

  RenderList list;
  list.Gather();
  // Of the seven objects, six are left out for different reasons: never woken, disabled, inactive,
  // under an inactive parent, returned to the pool, and destroyed.
  EXPECT_EQ(Gathered(list), std::vector<Renderer*>{shown});

  auto* fromPool = pooledLater->GetComponent<MeshRenderer>();
  pooledLater->SetActive(true);
  returned->gameObject()->SetActive(true);
  list.Gather();
  // Waking order does not matter: the pooled copy was made before "shown" and so comes first, and
  // "returned" was made after it.
  std::vector<Renderer*> want{fromPool, shown, returned};
  EXPECT_EQ(Gathered(list), want);
  World::Destroy(pooledLater);
  Frames(1);
  list.Gather();
  want = {shown, returned};
  EXPECT_EQ(Gathered(list), want);
}

TEST_F(RenderListTest, EveryCameraPicksFromOneGatherByItsMaskAndView) {
  Camera* all = MakeCamera({0, 0, -10}, {0, 0, 0});
  Camera* mapOnly = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
  // One bit per layer, so 1 << 11 lets through layer 11 alone, which is where "map" is put below.
  mapOnly->cullingMask = 1 << 11;
  // Stands where the others stand but looks the other way, so of the three cubes only the one at z
  // = -15 is in front of it.
  Camera* away = MakeCamera({0, 0, -10}, {0, 0, -20}, "Untagged");
  MeshRenderer* plain = MakeCube("plain", {0, 0, 0});
  MeshRenderer* map = MakeCube("map", {1, 0, 0}, 11);
  MeshRenderer* behind = MakeCube("behind", {0, 0, -15});
  RenderList list;
  list.Gather();
  // Gathering takes no account of any camera: all three cubes are listed, and mask and view are
  // applied afterwards for each camera.
  ASSERT_EQ(list.renderers().size(), 3u);
  const std::vector<Renderer*> seenByAll = Drawn(list, *all), seenByMap = Drawn(list, *mapOnly),
                               seenAway = Drawn(list, *away);
  EXPECT_TRUE(Has(seenByAll, plain) && Has(seenByAll, map));
  EXPECT_FALSE(Has(seenByAll, behind));
  EXPECT_EQ(seenByMap, std::vector<Renderer*>{map});
  EXPECT_EQ(seenAway, std::vector<Renderer*>{behind});
  // VisibleTo must pick the same renderers as the draw items do.
  EXPECT_EQ(list.VisibleTo(*mapOnly), std::vector<Renderer*>{map});
}

TEST_F(RenderListTest, BoundsAndMatrixFollowAMoveAtTheNextGather) {
  GameObject* ship = GameObject::Create("ship");
  MeshRenderer* hull = MakeCube("hull", {0, 0, 0});
  hull->transform()->SetParent(ship->transform());
  RenderList list;
  list.Gather();
  ASSERT_EQ(list.renderers().size(), 1u);
  EXPECT_EQ(list.renderers()[0].bounds.center, Vector3(0, 0, 0));

  // The parent moves and the part turns and grows: the box holds the turned, scaled cube.
  ship->transform()->set_position({5, 0, 2});
  hull->transform()->set_localScale({2, 2, 2});
  hull->transform()->set_eulerAngles({0, 45, 0});
  // The list holds bounds and matrices as they were at the last gather, so a move shows only after
  // gathering again.
  list.Gather();
  const FrameRenderer& f = list.renderers()[0];
  EXPECT_NEAR(Vector3::Distance(f.bounds.center, {5, 0, 2}), 0, 1e-4f);
  // The cube now has half side 1. Turned 45 degrees about y, its half width in x is cos 45 + sin
  // 45 = sqrt(2), about 1.414, while its half height stays 1.
  EXPECT_NEAR(f.bounds.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(f.bounds.extents.y, 1.0f, 1e-4f);
  const Matrix4x4 want = hull->transform()->localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(f.matrix.m[i], want.m[i]);

  Camera* cam = MakeCamera({5, 0, -10}, {5, 0, 0});
  std::vector<DrawItem> items;
  list.ItemsFor(*cam, items);
  ASSERT_EQ(items.size(), 1u);
  // The draw item carries the gathered matrix on unchanged, so what is drawn agrees with the
  // bounds it was culled by.
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(items[0].matrix.m[i], want.m[i]);
}

// An orthographic camera drawing a 100x100 texture, one unit a pixel: x = 0 is the line between
// pixels 49 and 50, whose centres are at 49.5 and 50.5 (x = -0.5 and 0.5).
struct PixelCase {
  const char* what;
  Vector3 centre, size;
  bool covers;
};
// A box must hold a centre in both x and y. At 0 a speck spans -0.1 to 0.1 and misses; at 0.5 it
// spans 0.4 to 0.6 and hits. The rod crosses many columns but no row. At 0.35 the box ends at
// 0.45, short of 0.5, yet is kept: the margin errs towards drawing. At 50.4 the box lies wholly
// past the edge at x = 50, so it is dropped.
const PixelCase kPixelCases[] = {
    {"a speck between centres", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, false},
    {"a speck on a centre", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, true},
    {"between centres across x only", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, false},
    {"a long thin rod between rows", {0, 0, 0}, {30, 0.2f, 0.2f}, false},
    {"a long thin rod across a row", {0, 0.5f, 0}, {30, 0.2f, 0.2f}, true},
    {"just short of a centre, within the rounding margin", {0.35f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, true},
    {"a big box", {10, 10, 0}, {5, 5, 5}, true},
    {"off the picture's edge", {50.4f, 0.5f, 0}, {0.6f, 0.2f, 0.2f}, false},
};

TEST_F(RenderListTest, OnlyBoxesHoldingAPixelCentreCanMakeAFragment) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->orthographic = true;
  // This is half the height of the view: 100 units over 100 pixels gives the one unit a pixel that
  // the cases rely on.
  cam->orthographicSize = 50;
  // The viewport is taken from the target texture, so the result does not depend on the screen
  // size.
  cam->targetTexture = std::make_shared<RenderTexture>(100, 100);
  // The view matrix applies first, then the projection, so vp takes world positions straight to
  // the picture.
  const Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
  const PixelViewport view = RenderList::ViewportOf(*cam);
  ASSERT_EQ(view.width, 100);
  for (const PixelCase& c : kPixelCases)
    EXPECT_EQ(RenderList::CoversPixelCentre(vp, Bounds(c.centre, c.size), view), c.covers) << c.what;

  // Seen in perspective from inside the box, the corners' picture tells nothing: kept.
  Camera* inside = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  // The tiny box reaches both in front of and behind the camera, where dividing by depth gives no
  // meaningful outline. The answer must then be true, so that nothing visible is lost.
  const Matrix4x4 vpInside = inside->projectionMatrix() * inside->worldToCameraMatrix();
  EXPECT_TRUE(RenderList::CoversPixelCentre(vpInside, Bounds({0, 0, 0}, {0.01f, 0.01f, 0.01f}),
                                            RenderList::ViewportOf(*inside)));
}

TEST_F(RenderListTest, MeshesBetweenPixelCentresAreLeftOutButLinesAreNot) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 50;
  cam->targetTexture = std::make_shared<RenderTexture>(100, 100);
  // Spans -0.1 to 0.1 around a pixel corner and so holds no centre. The dot has the same size but
  // sits on the centre at (0.5, 0.5).
  MeshRenderer* speck = MakeCube("speck", {0, 0, 0});
  speck->transform()->set_localScale({0.2f, 0.2f, 0.2f});
  MeshRenderer* dot = MakeCube("dot", {0.5f, 0.5f, 0});
  dot->transform()->set_localScale({0.2f, 0.2f, 0.2f});
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  // Its points span only 0.1 units and hold no pixel centre, so a mesh with these bounds would be
  // dropped.
  line->SetPositions({{-0.05f, 0, 0}, {0.05f, 0, 0}});
  // Queued directly, so its draw item has no renderer. It stays queued for both ItemsFor calls
  // below.
  Graphics::DrawMesh(Mesh::Find("Cube"), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {0.2f, 0.2f, 0.2f}),
                     nullptr);
  RenderList list;
  list.Gather();
  std::vector<DrawItem> items;
  list.ItemsFor(*cam, items);
  // Looks at items by reference, so it answers for whichever ItemsFor call came last.
  auto drawn = [&](const Renderer* r) {
    return std::any_of(items.begin(), items.end(), [&](const DrawItem& d) { return d.renderer == r; });
  };
  EXPECT_FALSE(drawn(speck));
  EXPECT_TRUE(drawn(dot));
  EXPECT_TRUE(drawn(line)) << "a line's width is not in its bounds, so it is never left out";
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const DrawItem& d) { return !d.renderer; }), 0)
      << "the queued speck holds no pixel centre either";

  RenderList::SetPixelCentreCulling(false);
  // No new gather is needed, since the pixel test is applied when a camera picks its items.
  list.ItemsFor(*cam, items);
  EXPECT_TRUE(drawn(speck));
  // Speck, dot, line and the queued mesh make four. The exact count also shows that ItemsFor
  // replaces what the vector held: adding to the earlier two would give six.
  EXPECT_EQ(items.size(), 4u);
  // The queue is shared by the whole program, so the mesh is taken out before another test
  // gathers.
  Graphics::ClearQueued();
}

}  // namespace
}  // namespace eng::test
