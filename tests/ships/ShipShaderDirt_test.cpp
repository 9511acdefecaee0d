// Hull hit marks and the upgrade ghost: the ring of 200 slots and what reaches the materials, the
// cooling of heat and burn (dirt and clip stay), a repair's wipe, and the ghost's growth and end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "ships/ShipShaderDirt.h"
#include "ships/ShipUpEffect.h"

namespace {

// Puts ShipShaderDirt on a hull with two materials able to draw marks, and drives its cooling
// through whole application frames.
class HullMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Clear();
    eng::Scheduler::Clear();
    eng::Time::Reset();
    eng::Application::ResetForTests();
    eng::GameObject* hull = eng::GameObject::Create("hull");
    auto* r = hull->AddComponent<eng::MeshRenderer>();
    // The materials must be in place before ShipShaderDirt is added, because it collects them as
    // it wakes; the first test finds both cached without running a frame.
    r->sharedMaterials = {std::make_shared<eng::Material>("FX/Hull Marks"),
                          std::make_shared<eng::Material>("FX/Build Reveal")};
    marks = hull->AddComponent<ShipShaderDirt>();
  }
  void TearDown() override { eng::World::Clear(); }
  // Adding 0.5 rounds to the nearest whole frame, so 0.1 s is 6 frames and 0.2 s is 12 even if the
  // float product falls just short.
  static void Play(float seconds) {
    for (int i = 0; i < (int)(seconds * 60 + 0.5f); ++i) eng::Application::RunFrame(1.0f / 60);
  }
  // Mind the order: this helper takes heat first, but ShipBeBulletHit takes burn before heat. In
  // the slot, heat lands in y and burn in z.
  void Hit(float heat = 1, float burn = 1) { marks->ShipBeBulletHit({1, 2, 3}, 0.25f, 0.5f, burn, heat, 0.7f); }
  ShipShaderDirt* marks = nullptr;
};

TEST_F(HullMarks, TheRingOfTwoHundredSlotsReachesEveryMaterial) {
  ASSERT_EQ(marks->_cachedMaterials.size(), 2u);
  Hit();
  // The fourth component is one minus the second argument: 0.25 is stored as 0.75, and the 0.5 of
  // the later hit as 0.5.
  EXPECT_EQ(marks->_points[0], eng::Vector4(1, 2, 3, 0.75f));
  EXPECT_EQ(marks->_data[0], eng::Vector4(0.5f, 1, 1, 0.7f));
  for (const auto& m : marks->_cachedMaterials) {
    EXPECT_EQ(m->GetInt("_PointsCount"), 1);
    ASSERT_EQ(m->GetVectorArray("_Points").size(), 200u);
    EXPECT_EQ(m->GetVectorArray("_Points")[0], eng::Vector4(1, 2, 3, 0.75f));
  }
  // With the hit above this makes 200, which fills slot 199 and wraps _counter to 0.
  for (int i = 1; i < 200; ++i) Hit();
  EXPECT_EQ(marks->_counter, 0);
  EXPECT_EQ(marks->_cachedMaterials[0]->GetInt("_PointsCount"), 0) << "every slot holds a mark, the count reads 0";
  EXPECT_EQ(marks->_points[199].w, 0.75f);
  marks->ShipBeBulletHit({9, 9, 9}, 0.5f, 1, 1, 1, 1);
  EXPECT_EQ(marks->_points[0], eng::Vector4(9, 9, 9, 0.5f)) << "the 201st hit overwrites the first";
  EXPECT_EQ(marks->_cachedMaterials[1]->GetInt("_PointsCount"), 1);
}

TEST_F(HullMarks, HeatAndBurnCoolToZeroWhileDirtAndClipStay) {
  // Each pass, every 0.25 s, takes a frame's time (here 1/60) off heat and burn.
  Hit(0.05f, 0.03f);
  Play(0.1f);
  EXPECT_FLOAT_EQ(marks->_data[0].y, 0.05f) << "no pass before 0.25 s";
  // Now 18 frames or 0.3 s have run, so exactly one pass has happened: heat goes from 0.05 to
  // about 0.033 and burn from 0.03 to about 0.013.
  Play(0.2f);
  EXPECT_NEAR(marks->_data[0].y, 0.05f - 1.0f / 60, 1e-6f);
  EXPECT_NEAR(marks->_data[0].z, 0.03f - 1.0f / 60, 1e-6f);
  // Burn reaches zero on the second pass, clamped rather than going negative, and heat about a
  // pass later. Once all slots are cold, _dataDirty drops.
  Play(2);
  EXPECT_EQ(marks->_data[0], eng::Vector4(0.5f, 0, 0, 0.7f));
  EXPECT_FALSE(marks->_dataDirty);
  EXPECT_EQ(marks->_cachedMaterials[0]->GetVectorArray("_Data")[0], eng::Vector4(0.5f, 0, 0, 0.7f));
  Hit(0.1f, 0.1f);  // a later hit starts cooling again
  EXPECT_TRUE(marks->_dataDirty);
  // Heat of 0.1 needs about six passes of 1/60, some 1.5 s, so 3 s leaves room to spare.
  Play(3);
  EXPECT_EQ(marks->_data[1].y, 0);
  EXPECT_EQ(marks->_data[1].z, 0);
}

// A cooling pass visits only the slots hits have warmed; it must leave every slot as a pass over
// all 200 would. Hits land at random (re-warming warm slots once the ring wraps, with heats and
// burns at and around 0, negative and not a number), and after each hit and each frame the slots
// must be what zero, one or two whole passes make of them; at the end all of them are cold.
TEST_F(HullMarks, ACoolingPassLeavesEverySlotAsAPassOverAllWould) {
  using Slots = std::array<eng::Vector4, ShipShaderDirt::kSlots>;
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  const float cool = 1.0f / 60 * marks->_DecayPerTick;
  // The reference model of one pass. A slot is skipped only if heat and burn are both below the
  // smallest positive float, so a -1 stays -1 beside a cold partner but becomes 0 beside a warm
  // one. Not-a-number fails the comparison and is processed; with 0.0f as the first argument,
  // std::max then returns 0.
  auto pass = [&](Slots d) {
    for (eng::Vector4& s : d) {
      if (s.y < kTiny && s.z < kTiny) continue;
      s.y = std::max(0.0f, s.y - cool);
      s.z = std::max(0.0f, s.z - cool);
    }
    return d;
  };
  // Compares bits, since == would call 0 and -0.0 equal and would never match not-a-number with
  // itself.
  auto same = [](const Slots& a, const Slots& b) { return std::memcmp(a.data(), b.data(), sizeof(Slots)) == 0; };
  // Tries the slots unchanged, then after one pass, then after two.
  auto passes = [&](const Slots& before, const Slots& after) {
    Slots d = before;
    for (int k = 0; k < 3; ++k, d = pass(d))
      if (same(d, after)) return true;
    return false;
  };
  const float values[] = {0,         -0.0f, kTiny, 2 * kTiny, 1e-30f, 0.01f,
                          1.0f / 60, 0.2f,  1,     3,         -1,     std::numeric_limits<float>::quiet_NaN()};
  // The fixed seed repeats the same sequence on each run, so a failing hit or frame can be
  // reproduced.
  std::mt19937 random(7);
  auto pick = [&] { return values[random() % std::size(values)]; };
  marks->_DecayTickRate = 0.05f;
  eng::Application::RunFrame(1.0f / 60);  // a pass a hit starts takes the last frame's time
  for (int frame = 0; frame < 1500; ++frame) {
    // Hits stop after 600 frames, having averaged 1.5 a frame: about 900, or more than four laps
    // of the ring. The remaining 900 frames let the slots go cold.
    const int hits = frame < 600 ? (int)(random() % 4) : 0;
    for (int i = 0; i < hits; ++i) {
      Slots d = marks->_data;
      // Read before the hit, which writes to this slot and then moves the counter on.
      const size_t at = (size_t)marks->_counter;
      const float heat = pick(), burn = pick();
      d[at] = eng::Vector4(0.5f, heat, burn, 0.7f);
      marks->ShipBeBulletHit({1, 2, 3}, 0.25f, 0.5f, burn, heat, 0.7f);
      ASSERT_TRUE(passes(d, marks->_data)) << "hit " << i << " in frame " << frame << ", slot " << at;
    }
    const Slots before = marks->_data;
    eng::Application::RunFrame(1.0f / 60);
    ASSERT_TRUE(passes(before, marks->_data)) << "frame " << frame;
  }
  // A further pass changes nothing only when no slot is warm; slots left negative count as cold.
  EXPECT_TRUE(same(pass(marks->_data), marks->_data)) << "a slot is still warm";
  EXPECT_FALSE(marks->_dataDirty);
}

TEST_F(HullMarks, ClearWipesEverySlotButKeepsTheCount) {
  for (int i = 0; i < 3; ++i) Hit();
  marks->Clear();
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(marks->_points[(size_t)i], eng::Vector4());
    EXPECT_EQ(marks->_data[(size_t)i], eng::Vector4());
  }
  // The next hit therefore goes to slot 3, not back to the start.
  EXPECT_EQ(marks->_counter, 3);
  EXPECT_EQ(marks->_cachedMaterials[0]->GetVectorArray("_Data")[2], eng::Vector4());
  EXPECT_EQ(marks->_cachedMaterials[0]->GetInt("_PointsCount"), 3);
}

// Two hulls start from one shared material; a hit on one must show neither on the template nor on
// the other hull.
TEST_F(HullMarks, EachHullMarksItsOwnCopiesOfTheTemplatesMaterials) {
  auto shared = std::make_shared<eng::Material>("FX/Hull Marks");
  shared->name = "hull paint";
  eng::GameObject* other = eng::GameObject::Create("other hull");
  other->AddComponent<eng::MeshRenderer>()->sharedMaterials = {shared};
  auto* theirs = other->AddComponent<ShipShaderDirt>();
  eng::GameObject* mine = eng::GameObject::Create("my hull");
  mine->AddComponent<eng::MeshRenderer>()->sharedMaterials = {shared};
  auto* ours = mine->AddComponent<ShipShaderDirt>();
  ours->ShipBeBulletHit({1, 0, 0}, 0.5f, 1, 1, 1, 0.7f);
  EXPECT_EQ(shared->GetInt("_PointsCount"), 0);
  EXPECT_EQ(theirs->_cachedMaterials[0]->GetInt("_PointsCount"), 0);
  EXPECT_EQ(ours->_cachedMaterials[0]->GetInt("_PointsCount"), 1);
  EXPECT_EQ(mine->GetComponent<eng::MeshRenderer>()->sharedMaterial(), ours->_cachedMaterials[0])
      << "the renderer draws the copy that holds the marks";
}

TEST_F(HullMarks, AMaterialThatCannotDrawMarksIsNamedOnceAndLeftOut) {
  // Capturing has to begin before the components are added, as the errors are logged while they
  // wake.
  eng::LogCapture log;
  eng::GameObject* hull = eng::GameObject::Create("plain hull");
  auto plain = std::make_shared<eng::Material>("Standard");
  plain->name = "plain paint";
  hull->AddComponent<eng::MeshRenderer>()->sharedMaterials = {plain, std::make_shared<eng::Material>("FX/Hull Marks")};
  auto* marked = hull->AddComponent<ShipShaderDirt>();
  EXPECT_TRUE(log.contains("plain paint", eng::LogLevel::Error));
  EXPECT_TRUE(log.contains("_Points", eng::LogLevel::Error));
  ASSERT_EQ(marked->_cachedMaterials.size(), 1u);
  EXPECT_EQ(marked->_cachedMaterials[0]->shader()->name, "FX/Hull Marks");

  eng::GameObject* bare = eng::GameObject::Create("bare hull");
  auto* unseen = bare->AddComponent<ShipShaderDirt>();
  EXPECT_TRUE(log.contains("bare hull", eng::LogLevel::Error));
  // Taken after both hulls have woken, so hits, a second of cooling and Clear must add nothing to
  // it.
  const int reported = log.count(eng::LogLevel::Error);
  for (int i = 0; i < 3; ++i) {
    marked->ShipBeBulletHit({1, 2, 3}, 0.25f, 1, 1, 1, 0.7f);
    unseen->ShipBeBulletHit({1, 2, 3}, 0.25f, 1, 1, 1, 0.7f);
  }
  Play(1);
  marked->Clear();
  unseen->Clear();
  EXPECT_EQ(log.count(eng::LogLevel::Error), reported) << "named when it wakes, not on every hit";
  EXPECT_EQ(unseen->_counter, 3) << "the marks are still recorded";
  EXPECT_FALSE(hull->GetComponent<eng::MeshRenderer>()->sharedMaterials[0]->properties().Has("_Points"));
  EXPECT_EQ(marked->_cachedMaterials[0]->GetInt("_PointsCount"), 3);
}

TEST_F(HullMarks, TheUpgradeGhostGrowsTenUnitsASecondAndGoesAtTwo) {
  eng::GameObject* ghost = eng::GameObject::Create("effectshipUp");
  ghost->AddComponent<ShipUpEffect>();
  // The reference turns false once the ghost is destroyed, so the end can be checked without
  // touching the raw pointer.
  eng::Ref<eng::GameObject> alive = ghost;
  eng::Application::RunFrame(0.05f);
  EXPECT_NEAR(ghost->transform()->localScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(ghost->transform()->localScale().z, 1.5f, 1e-5f);
  eng::Application::RunFrame(0.05f);
  // Two frames of 0.05 s bring the scale from 1 to 1.5 to about 2; this short one carries it past
  // the limit despite rounding.
  eng::Application::RunFrame(0.01f);
  EXPECT_FALSE(alive);
}

}  // namespace
