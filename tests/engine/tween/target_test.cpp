/*
 * Checks how tweens are tied to scene objects and which part of a pose each transform tween
 * writes. A tween belongs to the transform it moves or to what SetTarget names, and that tie
 * decides whether destroying an object or killing by target ends it. The parameterised suite at
 * the end starts one tween per case on a child of a moved and turned parent, runs its full second,
 * then asks the case whether the pose landed.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/MonoBehaviour.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

// Gives the tests a component other than a transform to aim at, so that matching by object can be
// told from matching by transform.
class Fader : public MonoBehaviour {
  ENG_COMPONENT(Fader)
 public:
  float alpha = 1;
  int writes = 0;
};

}  // namespace

ENG_REGISTER(Fader, MonoBehaviour) {}

namespace {

using TweenTargets = test::TweenFixture;

TEST_F(TweenTargets, DestroyingTheTargetKillsItsTweensWithoutAnyCall) {
  GameObject* body = GameObject::Create("body");
  auto* fader = body->AddComponent<Fader>();
  int updates = 0, completes = 0;
  Tweens::Move(body->transform(), {0, 0, 100}, 1.0f)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { ++completes; });
  // These lambdas hold a bare pointer that tells the tween nothing about its owner; SetTarget
  // below is what ties its life to the component.
  Tweens::Float([fader] { return fader->alpha; },
                [fader](float a) {
                  fader->alpha = a;  // would be a use after free once the object is gone
                  ++fader->writes;
                },
                0, 1.0f)
      .SetTarget(fader)
      .OnComplete([&] { ++completes; });
  Frames(10);
  EXPECT_EQ(updates, 10);
  World::Destroy(body);
  Frames(1);  // still alive during this frame: destruction happens at its end
  EXPECT_EQ(updates, 11);
  // Frame 71 lies past the one second at which both tweens would have ended, so a survivor would
  // show up as a completion.
  Frames(60);
  EXPECT_EQ(updates, 11);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTargets, TargetlessTweensOutliveASceneObject) {
  GameObject::Create("other");
  float v = 0;
  // No SetTarget here: the lambdas touch only a local variable, so clearing the scene must not
  // stop the tween, which ends on frame 30.
  Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
  World::Clear();
  Frames(30);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTargets, KillByTargetMatchesTheObjectAndItsComponentsOnly) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* fa = a->AddComponent<Fader>();
  Tween move = Tweens::Move(a->transform(), {1, 0, 0}, 1.0f);
  Tween fade = Tweens::Float([] { return 0.0f; }, [](float) {}, 1, 1.0f).SetTarget(fa);
  Tween other = Tweens::Scale(b->transform(), 2.0f, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // Two match: the move through a's transform and the fade through its Fader. The scale on b is
  // not counted.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a));

  int completes = 0;
  Tweens::Scale(b->transform(), 3.0f, 1.0f).OnComplete([&] { ++completes; });
  // With true the tween is finished, not dropped: it jumps to its end value and calls OnComplete.
  // The earlier scale towards 2 was also aimed at this transform, so the 3 expected below means
  // the newer end value stays.
  Tweens::Kill(b->transform(), true);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(b->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTargets, AMissingTransformGivesAnInactiveHandle) {
  // Chaining on the inactive handle must be harmless, and the callback must not run even after 70
  // frames, past the one second asked for.
  Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1.0f).OnComplete([] { FAIL(); });
  EXPECT_FALSE(t.IsActive());
  Frames(70);
}

// Each transform tween writes the right part of the pose: world or local, position, rotation or
// scale, checked under a moved and turned parent where world and local differ.
struct PoseCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; all they need comes in
  // through the transform.
  Tween (*start)(Transform* t);
  bool (*landed)(const Transform* t);
};

// Adds only the parameter interface, because the fixture already brings in ::testing::Test and
// TestWithParam would bring it in a second time.
class TransformTweens : public test::TweenFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(TransformTweens, LandOnTheirEndPose) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_localPosition({5, 0, 0});
  parent->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
  GameObject* child = GameObject::Create("child");
  // Keeping the local pose puts the child at world (5, 0, 0), already turned by 90 degrees, so a
  // tween that mixes up world and local lands visibly elsewhere.
  child->transform()->SetParent(parent->transform(), false);
  GetParam().start(child->transform());
  Frames(60);
  EXPECT_TRUE(GetParam().landed(child->transform()));
}

// For poses that go through the parent or through Euler angles and pick up rounding; the cases
// that read back a written local value compare exactly.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }

INSTANTIATE_TEST_SUITE_P(Poses, TransformTweens,
                         ::testing::Values(PoseCase{"Move",
                                                    [](Transform* t) {
                                                      // Written as a local position by mistake, (1, 2, 3)
                                                      // would come out at world (8, 2, -1): the parent's
                                                      // turn takes z to x and x to -z, then 5 is added to
                                                      // x.
                                                      return Tweens::Move(t, {1, 2, 3}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return Near(t->position(), {1, 2, 3});
                                                    }},
                                           PoseCase{"LocalMove",
                                                    [](Transform* t) {
                                                      return Tweens::LocalMove(t, {1, 2, 3}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return t->localPosition().x == 1 && t->localPosition().z == 3;
                                                    }},
                                           PoseCase{"LookAt",
                                                    [](Transform* t) {
                                                      // The child stands at (5, 0, 0), so the way to this
                                                      // point is (0, 0, -10), which is the forward of (0,
                                                      // 0, -1) checked below.
                                                      return Tweens::LookAt(t, {5, 0, -10}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return Near(t->forward(), {0, 0, -1});
                                                    }},
                                           PoseCase{"Rotate",
                                                    [](Transform* t) {
                                                      // A world yaw of 45 under a parent at 90 needs a
                                                      // local yaw of -45; a local 45 would read as 135
                                                      // here.
                                                      return Tweens::Rotate(t, {0, 45, 0}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return Near(t->eulerAngles(), {0, 45, 0});
                                                    }},
                                           PoseCase{"LocalRotate",
                                                    [](Transform* t) {
                                                      return Tweens::LocalRotate(t, {0, 45, 0}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return Near(t->localEulerAngles(), {0, 45, 0});
                                                    }},
                                           PoseCase{"Scale",
                                                    [](Transform* t) {
                                                      return Tweens::Scale(t, {1, 2, 0.5f}, 1.0f);
                                                    },
                                                    [](const Transform* t) {
                                                      return t->localScale().y == 2 && t->localScale().z == 0.5f;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
