#include <gtest/gtest.h>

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

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60},
    {{10, 5, -20}, {15, 30, 0}, 45},
    {{-300, 40, 900}, {-20, 200, 10}, 90},
    {{0, 100, 0}, {89, 0, 0}, 30},
};

TEST_F(CameraTest, ScreenPointRoundTripsThroughARay) {
  for (const Pose& pose : kPoses) {
    Camera* cam = MakeCamera(pose.position, pose.position + Vector3::forward());
    cam->transform()->set_eulerAngles(pose.euler);
    cam->fieldOfView = pose.fov;
    for (Vector3 screen : {Vector3{960, 540, 10}, Vector3{0, 0, 50}, Vector3{1919, 1079, 3}, Vector3{200, 900, 400}}) {
      Vector3 world = cam->ScreenToWorldPoint(screen);
      Vector3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f) << "fov " << pose.fov;
      EXPECT_NEAR(back.y, screen.y, 0.05f);
      EXPECT_NEAR(back.z, screen.z, 1e-3f * screen.z);
      // The ray through the same pixel passes through that world point.
      Ray ray = cam->ScreenPointToRay(screen);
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
  EXPECT_NEAR(top.y, 1.0f, 1e-4);
}

TEST_F(CameraTest, ViewportAndScreenFollowTheTargetAndRect) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  Screen::SetSize(800, 600);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 400, 1e-3);
  cam->targetTexture = std::make_shared<RenderTexture>(128, 64);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 64, 1e-3);
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5);
  cam->targetTexture = nullptr;
  cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 600, 1e-3);
  Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5);
  Vector3 w = cam->ViewportToWorldPoint({0.25f, 0.75f, 7});
  Vector3 again = cam->WorldToViewportPoint(w);
  EXPECT_NEAR(again.x, 0.25f, 1e-4);
  EXPECT_NEAR(again.y, 0.75f, 1e-4);
  EXPECT_NEAR(again.z, 7, 1e-4);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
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
  std::vector<Camera*> want{b, c, a};
  EXPECT_EQ(Camera::allCameras(), want);
}

TEST_F(CameraTest, TemplatesAndDestroyedCamerasAreNotCameras) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto tmpl = std::make_unique<GameObject>("template");
  tmpl->tag = "MainCamera";
  tmpl->AddComponent<Camera>();
  tmpl->MarkTemplate();
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  World::Destroy(cam->gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
}  // namespace eng::test
