/*
 * Checks how particle systems emit, age, stop and place their particles, by running whole frames
 * and counting what is alive. Frames are taken at 60 a second, so 30 of them stand for half a
 * second. Systems move on only while drawing is on, which ParticleTest arranges for its whole life
 * and ParticlesUndrawn switches on for one block. Counts that depend on a steady rate allow one
 * particle either way, since emission may fall on either side of the last frame.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "render_fixture.h"
#include "support/DrawingForTests.h"

namespace eng::test {
namespace {

class ParticleTest : public RenderFixture {
 protected:
  ScopedDrawing drawing;  // particles step only in drawn frames

  // A system that is not playing yet, with long-lived particles so counts only grow.
  static ParticleSystem* MakeSystem(float rate = 10) {
    GameObject* g = GameObject::Create("sparks");
    // Inactive while it is set up: added to an active object, the component would start playing at
    // once, before playOnAwake could be turned off.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 100;
    ps->emission.rateOverTime = rate;
    g->SetActive(true);
    return ps;
  }
};

struct RateCase {
  float rate;
  float seconds;
  float simulationSpeed;
  int expected;
};
// Expected is rate * seconds * simulationSpeed: 10 a second for 1 s at speed 2 gives 20, and at
// speed 0.5 gives 5.
const RateCase kRates[] = {
    {10, 1, 1, 10}, {10, 2.5f, 1, 25}, {60, 0.5f, 1, 30}, {10, 1, 2, 20}, {10, 1, 0.5f, 5}, {0, 3, 1, 0},
};

TEST_F(ParticleTest, EmissionOverTimeCountsParticlesPerSecondOfItsOwnTime) {
  for (const RateCase& c : kRates) {
    ParticleSystem* ps = MakeSystem(c.rate);
    ps->main.simulationSpeed = c.simulationSpeed;
    // Longer than the longest run of 3 s, so no case reaches the end of a cycle.
    ps->main.duration = 100;
    ps->Play();
    Frames((int)std::lround(c.seconds * 60));
    EXPECT_NEAR(ps->particleCount(), c.expected, 1) << "rate " << c.rate << " for " << c.seconds << " s at speed "
                                                    << c.simulationSpeed;
    World::Destroy(ps->gameObject());
    Frames(1);
  }
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndCycles) {
  ParticleSystem* ps = MakeSystem(0);
  ps->main.duration = 10;
  // Each burst is time, count, cycles and interval. The second fires 3 particles at 0.5, 0.75 and
  // 1.0 s. After 31 frames the count is 5 + 3 = 8, and after 91 frames 5 + 3 * 3 = 14.
  ps->emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 3, 0.25f}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(30);  // 0.5 s
  EXPECT_EQ(ps->particleCount(), 8);
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 14);
}

TEST_F(ParticleTest, StartDelayHoldsEmissionBack) {
  ParticleSystem* ps = MakeSystem(60);
  ps->main.startDelay = 1.0f;
  EXPECT_FLOAT_EQ(ps->main.startDelayMultiplier(), 1.0f);
  // Replaces the delay of 1 s with 0.5 s rather than scaling it in some other way. 29 frames are
  // 0.48 s, still inside the delay; 60 frames leave 0.5 s of emission, or 30 particles.
  ps->main.set_startDelayMultiplier(0.5f);
  ps->Play();
  Frames(29);
  EXPECT_EQ(ps->particleCount(), 0);
  Frames(31);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleTest, AOneShotSystemStopsEmittingAtItsDurationAndStopsWhenEmpty) {
  ParticleSystem* ps = MakeSystem(10);
  ps->main.loop = false;
  ps->main.duration = 1;
  // Shorter than the 40 frames (0.67 s) run after emission ends, so the last particles have died
  // by then. Until they do, the system has stopped emitting but still holds particles.
  ps->main.startLifetime = 0.5f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(60);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  Frames(40);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
  ParticleSystem* ps = MakeSystem(60);
  ps->Play();
  Frames(30);
  // With lifetimes of 100 s nothing dies during the test, so the count must stay exactly the same
  // after Stop.
  int n = ps->particleCount();
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  Frames(30);
  EXPECT_EQ(ps->particleCount(), n);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = MakeSystem(1000);
  ps->main.maxParticles = 25;
  ps->Play();
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 25);
  // The cap also holds for particles asked for by hand: at 25 of 25, all ten are dropped.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleTest, PausedGameTimeFreezesParticlesUnlessUnscaled) {
  ParticleSystem* ps = MakeSystem(60);
  ParticleSystem* ui = MakeSystem(60);
  ui->main.useUnscaledTime = true;
  ps->Play();
  ui->Play();
  // Only the system on scaled time is held still; the other gets its 30 particles in the same half
  // second.
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_NEAR(ui->particleCount(), 30, 1);
}

TEST_F(ParticleTest, PlayOnAwakeStartsOnEnableAndDisablingClears) {
  GameObject* g = GameObject::Create("glow");
  // The object is active and playOnAwake is left at its default, so adding the component already
  // starts it. Enabling it again restarts the clock from zero.
  auto* ps = g->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  Frames(30);
  EXPECT_GT(ps->particleCount(), 0);
  g->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  g->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleTest, PlayAndStopReachChildren) {
  ParticleSystem* parent = MakeSystem(10);
  GameObject* child = GameObject::Create("child");
  child->SetActive(false);
  auto* kid = child->AddComponent<ParticleSystem>();
  kid->main.playOnAwake = false;
  child->SetActive(true);
  child->transform()->SetParent(parent->transform());
  parent->Play();
  EXPECT_TRUE(kid->isPlaying());
  // Passing false stops the parent alone. The plain Stop() below reaches the child as well, even
  // though the parent has already stopped.
  parent->Stop(false);
  EXPECT_TRUE(kid->isPlaying());
  parent->Stop();
  EXPECT_FALSE(kid->isPlaying());
}

TEST_F(ParticleTest, ColourOverLifetimeFollowsTheGradient) {
  ParticleSystem* ps = MakeSystem(0);
  ps->main.startLifetime = 2;
  ps->main.startColor = {1, 1, 1, 1};
  ps->colorOverLifetime.enabled = true;
  // Colour keys and alpha keys are separate lists. After 1 s of a 2 s life, red to blue gives
  // (0.5, 0, 0.5) and alpha 1 to 0 gives 0.5. The white start colour leaves that unchanged.
  ps->colorOverLifetime.color.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
  ps->Play();
  ps->Emit(1);
  Frames(60);  // halfway through its life
  DynamicGeometry g;
  ps->BuildGeometry({0, 0, -10}, Vector3::up(), g);
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_EQ(g.vertices[0].color, Color(0.5f, 0, 0.5f, 0.5f));
}

struct GradientCase {
  float t;
  Color expected;
};
// At 0.25 the colour is halfway from red to green. At 0.75 it holds the last colour key, at 0.5,
// while alpha is halfway from 1 to 0.
const GradientCase kGradient[] = {
    {-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 1}}, {0.5f, {0, 1, 0, 1}},
    {0.75f, {0, 1, 0, 0.5f}}, {1, {0, 1, 0, 0}}, {2, {0, 1, 0, 0}},
};

TEST(GradientTest, KeysBlendLinearlyAndHoldBeyondTheEnds) {
  Gradient g;
  // Unsorted keys, as content may write them.
  g.SetKeys({{Color::green(), 0.5f}, {Color::red(), 0}}, {{1, 0.5f}, {0, 1}, {1, 0}});
  for (const GradientCase& c : kGradient) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t " << c.t;
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

struct ShapeCase {
  ParticleShapeType type;
  float maxDistance;
};

TEST_F(ParticleTest, ShapesPlaceParticlesInsideThem) {
  // The unit cube's corners are sqrt(0.75), about 0.866, from the centre, hence 0.87 for the mesh.
  // The other limits come from the radius of 2 and the box of side 1.
  const ShapeCase cases[] = {
      {ParticleShapeType::Sphere, 2.0f}, {ParticleShapeType::Cone, 2.0f}, {ParticleShapeType::Box, 1.0f},
      {ParticleShapeType::Mesh, 0.87f}};
  for (const ShapeCase& c : cases) {
    ParticleSystem* ps = MakeSystem(0);
    ps->shape.shapeType = c.type;
    ps->shape.radius = 2;
    ps->shape.scale = {1, 1, 1};
    ps->shape.mesh = Mesh::Find("Cube");
    // No speed and no frames, so the positions read below are the ones the shape chose. Emit works
    // here without Play.
    ps->main.startSpeed = 0;
    ps->Emit(200);
    for (const Particle& p : ps->particles()) EXPECT_LE(p.position.magnitude(), c.maxDistance + 1e-4f);
    if (c.type == ParticleShapeType::Mesh) {
      for (const Particle& p : ps->particles()) {
        // On a cube of side 1 a surface point has at least one coordinate at 0.5 or -0.5, so the
        // largest absolute one must be 0.5. A point inside would give less.
        EXPECT_NEAR(std::max({std::fabs(p.position.x), std::fabs(p.position.y), std::fabs(p.position.z)}), 0.5f, 1e-4f)
            << "on the surface";
      }
    }
  }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* ps = MakeSystem(0);
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.startSpeed = 0;
  // Without a shape, the particle starts exactly at the transform's position.
  ps->shape.enabled = false;
  ps->transform()->set_position({100, 0, 0});
  ps->Emit(1);
  ps->transform()->set_position({0, 0, 0});
  Frames(5);
  EXPECT_EQ(ps->particles()[0].position, Vector3(100, 0, 0));
  // The bounds follow the particles, not the transform, which is back at the origin.
  EXPECT_EQ(ps->bounds().center, Vector3(100, 0, 0));
}

// Nothing draws them headless, so a playing system, its particles and its clock stand still until
// frames are drawn again, and then go on from there.
class ParticlesUndrawn : public RenderFixture {};

TEST_F(ParticlesUndrawn, StandStillWhileNoFrameIsDrawn) {
  GameObject* g = GameObject::Create("sparks");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 100;
  ps->main.startSpeed = 1;
  ps->emission.rateOverTime = 60;
  ps->emission.bursts = {{0.0f, 4, 1, 0.01f}};
  ps->Play();
  // The rest of the test means nothing if drawing is already on, so stop here in that case.
  ASSERT_FALSE(RenderSystem::drawing());
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->time(), 0.0f);
  EXPECT_TRUE(ps->isPlaying());
  {
    ScopedDrawing drawing;
    Frames(30);
  }
  const int drawn = ps->particleCount();
  // The 30 undrawn frames are not made up later: 4 from the burst and 60 * 0.5 = 30 give 34, where
  // catching up would give about 64.
  EXPECT_NEAR(drawn, 4 + 30, 1) << "the burst and half a second's emission";
  const Vector3 at = ps->particles()[0].position;
  Frames(30);
  EXPECT_EQ(ps->particleCount(), drawn);
  // The start speed of 1 makes this check count: a particle that was still being stepped would
  // have moved.
  EXPECT_EQ(ps->particles()[0].position, at);
}

}  // namespace
}  // namespace eng::test
