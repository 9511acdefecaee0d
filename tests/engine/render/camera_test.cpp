/*
 * Checks how a camera turns world points into pixels, viewport fractions and rays and back again,
 * and which cameras the static lists report. The projection tests place a camera through the
 * fixture, convert points and compare with hand-worked numbers, with a round trip, or with a
 * second camera built in the same state. The expected centre of 960, 540 rests on a 1920 by 1080
 * screen at the start of a test. The last three tests cover the main camera's choice, depth order,
 * and objects that must not be listed.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/render/RenderTexture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

class CameraTest : public RenderFixture {};

struct Pose {
  Vector3 position;
  Vector3 euler;
  float fov;
};

// The poses go from an unrotated camera at the origin to one pitched 89 degrees, one degree short
// of vertical, so the round trip is tried with mixed rotations and several lens angles.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60},
    {{10, 5, -20}, {15, 30, 0}, 45},
    {{-300, 40, 900}, {-20, 200, 10}, 90},
    {{0, 100, 0}, {89, 0, 0}, 30},
};

TEST_F(CameraTest, ScreenPointRoundTripsThroughARay) {
  for (const Pose& pose : kPoses) {
    // The look-at point only gives a valid starting direction; the Euler angles set next replace
    // it.
    Camera* cam = MakeCamera(pose.position, pose.position + Vector3::forward());
    cam->transform()->set_eulerAngles(pose.euler);
    cam->fieldOfView = pose.fov;
    for (Vector3 screen : {Vector3{960, 540, 10}, Vector3{0, 0, 50}, Vector3{1919, 1079, 3}, Vector3{200, 900, 400}}) {
      Vector3 world = cam->ScreenToWorldPoint(screen);
      Vector3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f) << "fov " << pose.fov;
      EXPECT_NEAR(back.y, screen.y, 0.05f);
      // The depth tolerance grows with distance: 0.003 at depth 3, but 0.4 at depth 400.
      EXPECT_NEAR(back.z, screen.z, 1e-3f * screen.z);
      // The ray through the same pixel passes through that world point.
      Ray ray = cam->ScreenPointToRay(screen);
      // Measured from the ray's own origin, so the check holds wherever along the line the ray
      // begins.
      Vector3 toPoint = world - ray.origin;
      EXPECT_NEAR(Vector3::Angle(ray.direction, toPoint), 0.0f, 0.05f);
      EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-4f);
    }
  }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftAndZIsDistanceAlongForward) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 960, 1e-3);
  EXPECT_NEAR(centre.y, 540, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  Vector3 upRight = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(upRight.x, 960);
  EXPECT_GT(upRight.y, 540);
  // Off to the side the distance is still measured along the forward axis, not to the point.
  EXPECT_NEAR(cam->WorldToScreenPoint({5, 0, 0}).z, 10, 1e-4);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0) << "behind the camera";
  // The top of the view at 60° is tan(30°)·distance above the axis.
  Vector3 top = cam->WorldToViewportPoint({0, std::tan(30 * Mathf::Deg2Rad) * 10, 0});
  // The lens is not set in this test, so the 60 degrees must come from how the fixture makes the
  // camera. The point is about 5.77 units up at distance 10.
  EXPECT_NEAR(top.y, 1.0f, 1e-4);
}

TEST_F(CameraTest, ViewportAndScreenFollowTheTargetAndRect) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  Screen::SetSize(800, 600);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 400, 1e-3);
  // The target's size now replaces the 800 by 600 screen: the centre is 128 / 2 = 64 and the
  // aspect 128 / 64 = 2.
  cam->targetTexture = std::make_shared<RenderTexture>(128, 64);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 64, 1e-3);
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5);
  cam->targetTexture = nullptr;
  cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  // The rect starts at pixel 400 and is 400 wide, so its centre is 400 + 200 = 600. Viewport
  // coordinates are relative to the rect, so the same point is still at 0.5 there.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 600, 1e-3);
  Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5);
  Vector3 w = cam->ViewportToWorldPoint({0.25f, 0.75f, 7});
  Vector3 again = cam->WorldToViewportPoint(w);
  EXPECT_NEAR(again.x, 0.25f, 1e-4);
  EXPECT_NEAR(again.y, 0.75f, 1e-4);
  EXPECT_NEAR(again.z, 7, 1e-4);
}

// A camera keeps its matrices between projections; after any change of what they come from (its
// pose or its parent's, its lens, the screen, its target) it projects exactly as a camera made
// fresh in the same state.
TEST_F(CameraTest, KeptMatricesFollowEveryChangeBitForBit) {
  GameObject* rig = GameObject::Create("rig");
  Camera* kept = MakeCamera({0, 0, -10}, {0, 0, 0});
  kept->transform()->SetParent(rig->transform());
  const Vector3 points[] = {{0, 0, 0}, {3, -2, 40}, {-50, 9, 300}};
  struct Step {
    const char* what;
    void (*change)(Camera& camera, Transform& rig);
  };
  // Changes add up, since nothing is undone between steps. The screen is resized before a target
  // is set, because a target hides the screen's size, and the orthographic size changes only once
  // the camera is orthographic. The first step checks that both cameras agree before any change.
  const Step steps[] = {
      {"nothing", [](Camera&, Transform&) {}},
      {"the rig moves", [](Camera&, Transform& rig) { rig.set_position(Vector3(5, 1, 2)); }},
      {"the rig turns", [](Camera&, Transform& rig) { rig.set_eulerAngles(Vector3(0, 35, 0)); }},
      {"the camera turns", [](Camera& c, Transform&) { c.transform()->set_localEulerAngles(Vector3(10, -5, 0)); }},
      {"the lens widens", [](Camera& c, Transform&) { c.fieldOfView = 75; }},
      {"the near plane", [](Camera& c, Transform&) { c.nearClipPlane = 2; }},
      {"the far plane", [](Camera& c, Transform&) { c.farClipPlane = 5000; }},
      {"the screen", [](Camera&, Transform&) { Screen::SetSize(800, 600); }},
      {"the rect", [](Camera& c, Transform&) { c.rect = Vector4(0.25f, 0, 0.5f, 1); }},
      {"a target", [](Camera& c, Transform&) { c.targetTexture = std::make_shared<RenderTexture>(128, 64); }},
      {"orthographic", [](Camera& c, Transform&) { c.orthographic = true; }},
      {"its size", [](Camera& c, Transform&) { c.orthographicSize = 12; }},
  };
  // Comparing raw bits allows no rounding difference and even tells 0.0 from -0.0.
  auto bits = [](const Vector3& v) {
    return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                   std::bit_cast<uint32_t>(v.z)};
  };
  for (const Step& step : steps) {
    for (const Vector3& p : points) kept->WorldToScreenPoint(p);  // built before the change
    // The result is dropped; the call makes the kept camera do its ray work in the old state, so
    // anything left stale shows up below.
    kept->ScreenPointToRay({10, 20, 0});
    step.change(*kept, *rig->transform());
    GameObject* g = GameObject::Create("fresh");
    g->transform()->SetParent(rig->transform(), false);
    // The local pose is copied under the same parent, so both cameras reach their world pose by
    // the same arithmetic. Copying a world pose could round differently and break the exact
    // comparison.
    g->transform()->set_localPosition(kept->transform()->localPosition());
    g->transform()->set_localRotation(kept->transform()->localRotation());
    Camera* fresh = g->AddComponent<Camera>();
    // Each camera property that a step changes must be copied here; a new step on another property
    // needs its own line, or the two cameras would differ for the wrong reason.
    fresh->fieldOfView = kept->fieldOfView;
    fresh->nearClipPlane = kept->nearClipPlane;
    fresh->farClipPlane = kept->farClipPlane;
    fresh->rect = kept->rect;
    fresh->targetTexture = kept->targetTexture;
    fresh->orthographic = kept->orthographic;
    fresh->orthographicSize = kept->orthographicSize;
    for (const Vector3& p : points) {
      EXPECT_EQ(bits(kept->WorldToScreenPoint(p)), bits(fresh->WorldToScreenPoint(p))) << "after " << step.what;
      // Scaling brings the points near viewport range: {3, -2, 40} becomes {0.03, -0.02, 0.4}.
      EXPECT_EQ(bits(kept->ViewportToWorldPoint(p * 0.01f)), bits(fresh->ViewportToWorldPoint(p * 0.01f)))
          << "after " << step.what;
    }
    const Ray a = kept->ScreenPointToRay({10, 20, 0}), b = fresh->ScreenPointToRay({10, 20, 0});
    EXPECT_EQ(bits(a.origin), bits(b.origin)) << "after " << step.what;
    EXPECT_EQ(bits(a.direction), bits(b.direction)) << "after " << step.what;
    World::Destroy(g);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // Created before the tagged cameras, so creation order alone cannot make it the main one.
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Deactivating the object must rule a camera out just as disabling the component did above,
  // leaving only the untagged one listed.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  EXPECT_EQ(Camera::allCameras()[0], other);
}

TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* c = MakeCamera({0, 0, 0}, {0, 0, 1});
  a->depth = 5;
  b->depth = -1;
  c->depth = 0;
  // Ascending depth gives -1, 0, 5. This matches neither creation order nor its reverse, so an
  // unsorted list fails.
  std::vector<Camera*> want{b, c, a};
  EXPECT_EQ(Camera::allCameras(), want);
}

TEST_F(CameraTest, TemplatesAndDestroyedCamerasAreNotCameras) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto tmpl = std::make_unique<GameObject>("template");
  tmpl->tag = "MainCamera";
  tmpl->AddComponent<Camera>();
  // The template carries the main tag and already has its camera when it is marked, so only the
  // mark can keep it out of the count.
  tmpl->MarkTemplate();
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  World::Destroy(cam->gameObject());
  // One frame runs before the lists are checked, so the destruction has taken effect by then.
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
}  // namespace eng::test
