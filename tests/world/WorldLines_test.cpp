// World lines and effects: the guide line, the jagged beam lines and their pause, the warp-jump
// visual's phases and rings, and the sun's visuals.
#include <cmath>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/DrawingForTests.h"
#include "support/EngineFixture.h"
#include "world/BezierLine.h"
#include "world/DigLine.h"
#include "world/SunVisuals.h"
#include "world/WarpJumpEffect.h"

namespace world_lines_test {
namespace {

using eng::GameObject;
using eng::Vector3;

class WorldLinesTest : public eng::test::EngineFixture {
 protected:
  static eng::Transform* End(const char* name, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(at);
    return g->transform();
  }
  // Returned by value, so a test can keep one frame's shape and compare it with later frames.
  static std::vector<Vector3> Points(const eng::LineRenderer* line) { return line->positions; }
};

TEST_F(WorldLinesTest, TheGuideLineRunsStraightFromTheFlagshipToTheTarget) {
  GameObject* g = GameObject::Create("Bezier");
  auto* line = g->AddComponent<eng::LineRenderer>();
  auto* guide = g->AddComponent<BezierLine>();
  guide->startGameobBezier = End("flagship", {1, 2, 3});
  guide->endGameobBezier = End("target", {100, 0, 0});
  Frames(1);
  // Start looks the renderer up, so the reference is empty until the first frame has run.
  EXPECT_EQ(guide->bezierlineM.get(), line);
  EXPECT_EQ(Points(line), (std::vector<Vector3>{{1, 2, 3}, {100, 0, 0}}));
  // Update reads both ends afresh each frame, so moving the transform is enough and nothing has to
  // be told.
  guide->endGameobBezier->set_position({0, 0, 50});
  Frames(1);
  EXPECT_EQ(Points(line), (std::vector<Vector3>{{1, 2, 3}, {0, 0, 50}}));
  eng::Destroy(guide->endGameobBezier->gameObject());
  Frames(2);  // an end gone: the line stays as it was
  EXPECT_EQ(Points(line), (std::vector<Vector3>{{1, 2, 3}, {0, 0, 50}}));
}

// Both jagged lines, through one interface.
struct Jagged {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* what;
  // Builds the line between two ends with the given lift and returns its renderer, so the tests
  // need not know which component draws it.
  std::function<eng::LineRenderer*(eng::Transform*, eng::Transform*, float)> make;
};

class JaggedLineTest : public WorldLinesTest, public testing::WithParamInterface<Jagged> {};

// Nine points are one segment halved three times: 2 x 2 x 2 = 8 pieces, which over 80 units puts
// the undisturbed points 10 apart.
TEST_P(JaggedLineTest, NinePointsLiftedAtBothEndsAndNewEveryFrame) {
  eng::Transform* near = End("near", {0, 0, 0});
  eng::Transform* far = End("far", {80, 0, 0});
  eng::LineRenderer* line = GetParam().make(near, far, 3);
  Frames(1);
  const std::vector<Vector3> first = Points(line);
  ASSERT_EQ(first.size(), 9u);
  // The ends are compared exactly: they carry the lift but no jitter, which moves only the points
  // between them.
  EXPECT_EQ(first.front(), Vector3(0, 3, 0));
  EXPECT_EQ(first.back(), Vector3(80, 3, 0));
  // Each inner point lies within the sum of the displacements that moved it (2.5 + 1.25 + 0.625).
  for (size_t i = 1; i + 1 < first.size(); ++i) {
    // Point 4, for example, is the first midpoint and belongs at x = 40, so it may lie anywhere
    // from 35.625 to 44.375.
    EXPECT_NEAR(first[i].x, 10.0f * i, 4.375f);
    EXPECT_NEAR(first[i].y, 3, 4.375f);
    EXPECT_NEAR(first[i].z, 0, 4.375f);
  }
  // Neither end has moved, so a changed shape can come only from fresh random displacements.
  Frames(1);
  EXPECT_NE(Points(line), first) << "it flickers";
}

TEST_P(JaggedLineTest, ItHoldsStillWhilePausedAndOnceItsFarEndIsGone) {
  eng::Transform* near = End("near", {0, 0, 0});
  // With no length and no lift every undisturbed point would be the origin, so any coordinate
  // other than zero is jitter.
  eng::Transform* far = End("far", {0, 0, 0});  // ends at one place still jitter
  eng::LineRenderer* line = GetParam().make(near, far, 0);
  Frames(1);
  const std::vector<Vector3> shape = Points(line);
  ASSERT_EQ(shape.size(), 9u);
  // The set already contains zero, so a size above one means that at least one of the three
  // sampled coordinates was displaced.
  EXPECT_GT(std::set<float>({shape[4].x, shape[2].y, shape[6].z, 0.0f}).size(), 1u);
  eng::Time::timeScale = 0;
  Frames(5);
  EXPECT_EQ(Points(line), shape) << "paused";
  // Running again must change the shape, which shows that it was the pause that held it still.
  eng::Time::timeScale = 1;
  Frames(1);
  const std::vector<Vector3> last = Points(line);
  EXPECT_NE(last, shape);
  eng::Destroy(far->gameObject());
  Frames(1);
  // The shape is taken one frame after the destruction, so the test does not depend on whether the
  // line is drawn once more in that frame.
  const std::vector<Vector3> held = Points(line);
  Frames(3);
  EXPECT_EQ(Points(line), held) << "far end gone";
}

// Runs each JaggedLineTest against both components; the last argument names the cases after their
// what field instead of by number.
INSTANTIATE_TEST_SUITE_P(
    Both, JaggedLineTest,
    testing::Values(
        Jagged{"DigLine",
               [](eng::Transform* a, eng::Transform* b, float lift) {
                 GameObject* g = GameObject::Create("Digline");
                 auto* line = g->AddComponent<eng::LineRenderer>();
                 auto* dig = g->AddComponent<DigLine>();
                 dig->startGameobDig = a;
                 dig->endGameobDig = b;
                 // The tests' lift is the component's yOffset, which raises both ends by the same
                 // height.
                 dig->yOffset = lift;
                 return line;
               }},
        Jagged{"StationFlishLine",
               [](eng::Transform* a, eng::Transform* b, float lift) {
                 GameObject* g = GameObject::Create("station line");
                 auto* line = g->AddComponent<eng::LineRenderer>();
                 auto* flish = g->AddComponent<StationFlishLine>();
                 flish->startGameobStationFlish = a;
                 flish->endGameobStationFlish = b;
                 flish->yOffset = lift;
                 return line;
               }}),
    [](const testing::TestParamInfo<Jagged>& info) { return std::string(info.param.what); });

// The effect belongs on the target itself, while the line's last point is raised by yOffset: the
// same end gives y = 0 for one and y = 6 for the other.
TEST_F(WorldLinesTest, TheDigLineKeepsItsEffectAtTheFarEndWithoutTheLift) {
  GameObject* g = GameObject::Create("Digline");
  g->AddComponent<eng::LineRenderer>();
  auto* dig = g->AddComponent<DigLine>();
  dig->startGameobDig = End("near", {0, 0, 0});
  dig->endGameobDig = End("far", {0, 0, 40});
  dig->yOffset = 6;
  dig->digEffectOb = GameObject::Create("sparks");
  Frames(1);
  EXPECT_EQ(dig->digEffectOb->transform()->position(), Vector3(0, 0, 40));
  EXPECT_EQ(dig->_linePosList.back(), Vector3(0, 6, 40));
  // Finer detail splits further: 5 down to below 0.5 is four levels, 17 points.
  dig->detail = 0.5f;
  Frames(1);
  // Each level doubles the pieces, so four levels give 16 pieces and 17 points, against 8 pieces
  // and 9 points for three levels.
  EXPECT_EQ(dig->_linePosList.size(), 17u);
}

// ---------------------------------------------------------------------------------------------
// warp jump

eng::ParticleSystem* Emitter(GameObject* parent, const char* name, float startDelay) {
  GameObject* g = GameObject::Create(name);
  // Passing false keeps the child's local placement, so it sits at the parent's own origin.
  g->transform()->SetParent(parent->transform(), false);
  auto* ps = g->AddComponent<eng::ParticleSystem>();
  // The warp effect takes the times of its phases from these delays, so the value sets when a
  // phase begins as well as when particles appear.
  ps->main.startDelay = startDelay;
  return ps;
}

// Builds a ring that grows from its normal size to three times that over two seconds; start and
// fade are its two delays in seconds at speed 1.
WarpJumpTunnel* Ring(GameObject* parent, const char* shader, float start, float fade) {
  GameObject* g = GameObject::Create("ring");
  g->transform()->SetParent(parent->transform(), false);
  g->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Find("Quad");
  auto m = std::make_shared<eng::Material>(shader);
  // The error about a missing _Alpha is expected to quote this name, so it has to be set before
  // the ring component is added.
  m->name = std::string("ring ") + shader;
  g->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(m);
  // Added after the renderer has its material, because the component checks for _Alpha as soon as
  // it is made.
  auto* ring = g->AddComponent<WarpJumpTunnel>();
  ring->StartDelay = start;
  ring->FadeDelay = fade;
  ring->ScaleTo = {3, 3, 3};
  ring->ScaleTime = 2;
  ring->ColorTime = 2;
  ring->ColorFadeTime = 2;
  return ring;
}

// Reads the renderer's material, where the ring's fading shows; use it only for rings whose shader
// has _Alpha.
float Alpha(WarpJumpTunnel* ring) { return ring->meshRenderer->material()->GetFloat("_Alpha"); }

// Records the "OnSpawned" the effect asks its parts for.
class SpawnProbe : public eng::MonoBehaviour {
  ENG_COMPONENT(SpawnProbe)
 public:
  // A count rather than a flag, so that a second call would show as well.
  int spawned = 0;
  void OnSpawned() { ++spawned; }
};
// The effect asks by name, so the method has to be registered under exactly this string to be
// reached.
ENG_REGISTER(SpawnProbe, eng::MonoBehaviour) { t.method("OnSpawned", &SpawnProbe::OnSpawned); }

TEST_F(WorldLinesTest, ARingIsHiddenUntilItsStartThenGrowsThenFadesKeepingItsSize) {
  GameObject* root = GameObject::Create("warp");
  WarpJumpTunnel* ring = Ring(root, "Particles/Additive", 0.5f, 1.0f);
  ring->RotationSpeed = 90;
  ring->Init(2);  // twice as fast: grows at 0.25 s, fades at 0.5 s
  // Checked before any frame runs: Init itself must hide the ring and put it at its starting size.
  EXPECT_EQ(Alpha(ring), 0);
  EXPECT_EQ(ring->transform()->localScale(), Vector3(1, 1, 1));
  // A frame is a sixtieth of a second here, so 12 frames make 0.2 s, just short of the 0.25 s
  // start.
  Frames(12);  // 0.2 s
  EXPECT_EQ(Alpha(ring), 0);
  EXPECT_FALSE(ring->grow);
  Frames(12);  // 0.4 s
  EXPECT_TRUE(ring->grow);
  // Growth has run for only about 0.15 s of play by now, so the limits are loose and ask only that
  // brightness and size have clearly begun to rise.
  EXPECT_GT(Alpha(ring), 0.1f);
  EXPECT_GT(ring->transform()->localScale().x, 1.1f);
  Frames(12);  // 0.6 s: fading
  EXPECT_FALSE(ring->grow);
  // Taken once the fade has begun: from here only the brightness may change, so the size is later
  // compared exactly.
  const float size = ring->transform()->localScale().x;
  const float bright = Alpha(ring);
  Frames(12);
  EXPECT_LT(Alpha(ring), bright);
  EXPECT_EQ(ring->transform()->localScale().x, size);
}

// Each delay flips the growing state rather than setting it. With the fade at 0.2 s and the start
// at 0.5 s, the first flip turns growing on and the second turns it off.
TEST_F(WorldLinesTest, ARingWhoseFadeComesFirstGrowsOnlyBriefly) {
  GameObject* root = GameObject::Create("warp");
  WarpJumpTunnel* ring = Ring(root, "Particles/Additive", 0.5f, 0.2f);
  ring->Init(1);
  Frames(18);  // 0.3 s: the fade delay switched growing on
  EXPECT_TRUE(ring->grow);
  Frames(18);  // 0.6 s: the start delay switched it back off
  EXPECT_FALSE(ring->grow);
}

// Phase times are the emitters' delays divided by the speed: rings at 0.5 / 2 = 0.25 s, warping at
// 1.5 / 2 = 0.75 s. The frame counts below sample either side of both.
TEST_F(WorldLinesTest, TheWarpPlaysItsPhasesAtTheEmittersDelaysAndShrinksTheShip) {
  GameObject* root = GameObject::Create("warp");
  auto* probe = root->AddComponent<SpawnProbe>();
  eng::ParticleSystem* rings = Emitter(root, "rings", 0.5f);
  eng::ParticleSystem* moving = Emitter(root, "moving", 1.5f);
  WarpJumpTunnel* ring = Ring(root, "Particles/Additive", 0.1f, 5);
  GameObject* ship = GameObject::Create("ship");
  auto* warp = root->AddComponent<WarpJumpEffect>();
  warp->warpRings = rings;
  warp->warpMoveing = moving;
  warp->ShipJumpSpeed = 3;
  warp->ShipJumpStartPoint = {0, 0, -10};
  warp->ShipJumpEndPoint = {0, 0, 40};
  // Lets the parts start before Init is called by hand; without isPlayAwake nothing plays during
  // this frame.
  Frames(1);
  warp->Init(ship->transform(), 2);
  // The probe sits on the same object as the effect, so that object is among those asked.
  EXPECT_EQ(probe->spawned, 1);
  EXPECT_EQ(ship->transform()->position(), Vector3(0, 0, -10)) << "the ship starts at the moving body";
  // The speed has to reach both emitters and the ring, or the particles would drift apart from the
  // phases.
  EXPECT_EQ(rings->main.simulationSpeed, 2);
  EXPECT_EQ(moving->main.simulationSpeed, 2);
  EXPECT_EQ(ring->speed, 2);
  Frames(12);  // 0.2 s
  EXPECT_FALSE(warp->isRings);
  Frames(12);  // 0.4 s: rings from 0.25 s
  EXPECT_TRUE(warp->isRings);
  EXPECT_FALSE(warp->isWarping);
  EXPECT_GT(ship->transform()->localScale().z, 1.0f) << "stretched toward (1, 1, 1.2)";
  Frames(24);  // 0.8 s: warping from 0.75 s
  EXPECT_FALSE(warp->isRings);
  EXPECT_TRUE(warp->isWarping);
  // Two more seconds let the scale and the position settle; both approach their goals gradually,
  // so the checks allow a margin.
  Frames(120);
  EXPECT_LT(ship->transform()->localScale().x, 0.01f) << "a jump-out shrinks it to nothing";
  EXPECT_NEAR(ship->transform()->position().z, 40, 0.5f) << "carried to the end point";
}

// No Init call here: isPlayAwake starts the effect and ShipPos supplies the ship. With isIn set
// the ship ends at scale (1, 1, 1.2) instead of shrinking away.
TEST_F(WorldLinesTest, AJumpInGrowsToTheStretchedScaleAndPlaysByItselfOnItsOwnShip) {
  GameObject* root = GameObject::Create("warp");
  eng::ParticleSystem* moving = Emitter(root, "moving", 0.2f);
  moving->transform()->set_localScale({0, 0, 0});
  GameObject* ship = GameObject::Create("ship");
  auto* warp = root->AddComponent<WarpJumpEffect>();
  warp->isIn = true;
  warp->isPlayAwake = true;
  warp->warpMoveing = moving;
  warp->ShipPos = ship->transform();
  warp->ShipJumpSpeed = 4;
  // Three seconds, far beyond the 0.2 s at which warping begins, so the growth has settled. No
  // rings emitter is set, and the effect must manage without one.
  Frames(180);
  EXPECT_TRUE(warp->isWarping);
  EXPECT_NEAR(ship->transform()->localScale().z, 1.2f, 0.01f);
  EXPECT_NEAR(ship->transform()->localScale().x, 1.0f, 0.01f);
}

TEST_F(WorldLinesTest, ARingWithoutAlphaIsNamedWhenMadeAndLeftOutOfThePlay) {
  GameObject* root = GameObject::Create("warp");
  // Opened before the ring is built, because the error is logged while it is being made.
  eng::LogCapture log;
  WarpJumpTunnel* ring = Ring(root, "Standard", 0, 0.5f);
  EXPECT_TRUE(log.contains("\"_Alpha\"", eng::LogLevel::Error));
  EXPECT_TRUE(log.contains("ring Standard", eng::LogLevel::Error));
  EXPECT_FALSE(ring->playable());
  auto* warp = root->AddComponent<WarpJumpEffect>();
  // The effect gathers the rings below it, and one that is not playable must be passed over
  // without stopping the rest.
  warp->Init(GameObject::Create("ship")->transform(), 1);
  Frames(60);
  EXPECT_FALSE(ring->grow);
  // Playing must not add the property to a material whose shader does not have it.
  EXPECT_FALSE(ring->meshRenderer->sharedMaterial()->properties().Has("_Alpha"));
}

// ---------------------------------------------------------------------------------------------
// sun

TEST_F(WorldLinesTest, TheSunSizesItsGlowAndFlaresByItsScale) {
  // Emitters are matched by their object's name: at scale 3 the glow goes from 10 to 30 and the
  // flares' range from 2..4 to 6..12, while the unlisted halo stays at 7.
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->set_localScale({3, 3, 3});
  eng::ParticleSystem* glow = Emitter(sun, "Glow", 0);
  eng::ParticleSystem* flares = Emitter(sun, "Flares", 0);
  eng::ParticleSystem* other = Emitter(sun, "halo", 0);
  // The sizes must be in place before the first frame, which is when they are multiplied.
  glow->main.startSize = 10;
  flares->main.startSize = 2;
  flares->main.startSizeMax = 4;
  other->main.startSize = 7;
  auto* s = sun->AddComponent<Sun_Scale>();  // no "Flares_big": fine
  Frames(1);
  EXPECT_EQ(s->cur_scale, Vector3(3, 3, 3));
  EXPECT_FLOAT_EQ(glow->main.startSize, 30);
  EXPECT_FLOAT_EQ(flares->main.startSize, 6);
  EXPECT_FLOAT_EQ(flares->main.startSizeMax, 12);
  EXPECT_FLOAT_EQ(other->main.startSize, 7);
  // An absent emitter leaves its reference empty and does not keep the others from being sized.
  EXPECT_FALSE(s->flares_big);
}

TEST_F(WorldLinesTest, SunLightTurnsEveryStepAndTheBillboardEveryFrameToTheCamera) {
  // Frames count as drawn while this lives; neither component turns in an undrawn frame.
  eng::test::ScopedDrawing drawing;
  GameObject* cam = GameObject::Create("Main Camera");
  // The tag marks this as the main camera, the one both components turn to.
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  cam->transform()->set_position({0, 0, 100});
  GameObject* light = GameObject::Create("sun light");
  light->AddComponent<SunLight>();
  GameObject* board = GameObject::Create("billboard");
  board->transform()->set_position({10, 0, 0});
  board->AddComponent<LookAtScript>();
  Frames(3, 0.05f);  // frames long enough to hold physics steps
  // The dot product of two unit vectors: 1 means facing the camera straight on, 0 means at right
  // angles to it.
  auto facing = [&](GameObject* g) {
    return Vector3::Dot(g->transform()->forward(),
                        (cam->transform()->position() - g->transform()->position()).normalized());
  };
  EXPECT_NEAR(facing(light), 1, 1e-4f);
  EXPECT_NEAR(facing(board), 1, 1e-4f);
  cam->transform()->set_position({-100, 0, 0});
  eng::Time::timeScale = 0;  // no physics steps: only the billboard follows
  Frames(2);
  EXPECT_NEAR(facing(board), 1, 1e-4f);
  // The light still faces +z while the camera is now on the -x side, which gives a dot product of
  // 0.
  EXPECT_LT(facing(light), 0.5f);

  // Only the picture shows their facing: in frames nobody draws neither turns.
  eng::Time::timeScale = 1;
  // Overhead, so both old directions are clearly wrong: the light would score 0 and the billboard,
  // still facing -x, about 0.1.
  cam->transform()->set_position({0, 100, 0});
  {
    // Overrides the outer guard for this block only; drawing resumes when it goes out of scope.
    eng::test::ScopedDrawing undrawn(false);
    Frames(3, 0.05f);
    EXPECT_LT(facing(board), 0.5f);
    EXPECT_LT(facing(light), 0.5f);
  }
  // The same three frames that changed nothing undrawn are enough to turn both once they are
  // drawn.
  Frames(3, 0.05f);
  EXPECT_NEAR(facing(board), 1, 1e-4f);
  EXPECT_NEAR(facing(light), 1, 1e-4f);
}

}  // namespace
}  // namespace world_lines_test

namespace world_lines_test {
namespace {

// Loads the effects from the shipped content instead of building them in code, so it checks the
// authored values and references too.
class AuthoredEffectsTest : public WorldLinesTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and the content root after it, so the root is in place
    // before a test body loads anything.
    WorldLinesTest::SetUp();
    eng::Resources::SetContentRoot("");
  }
};

TEST_F(AuthoredEffectsTest, TheWarpTemplateAndTheDigLineLoadWholeAndPlay) {
  // Opened before the first load, so the error count at the end covers loading as well as playing.
  eng::LogCapture log;
  GameObject* warp = eng::Resources::Instantiate("effects/WarpJumpEffect");
  ASSERT_TRUE(warp);
  auto rings = warp->GetComponentsInChildren<WarpJumpTunnel>();
  // An assertion, because the loop below would pass without checking anything if no ring had been
  // loaded.
  ASSERT_EQ(rings.size(), 3u);
  for (WarpJumpTunnel* r : rings) EXPECT_TRUE(r->playable());
  GameObject* ship = GameObject::Create("ship");
  warp->GetComponent<WarpJumpEffect>()->Init(ship->transform(), 1);
  Frames(120);
  EXPECT_TRUE(warp->GetComponent<WarpJumpEffect>()->isWarping);
  EXPECT_LT(ship->transform()->localScale().x, 1);

  GameObject* dig = eng::Resources::Instantiate("others/Digline");
  ASSERT_TRUE(dig);
  auto* line = dig->GetComponent<DigLine>();
  // Proves that the template's reference to its effect survived loading, before the effect is
  // dereferenced below.
  ASSERT_TRUE(line->digEffectOb);
  line->startGameobDig = End("a", {0, 0, 0});
  line->endGameobDig = End("b", {0, 0, 30});
  Frames(1);
  EXPECT_EQ(line->digEffectOb->transform()->position(), Vector3(0, 0, 30));
  // The authored detail must give the usual three levels of splitting, hence nine points.
  EXPECT_EQ(dig->GetComponent<eng::LineRenderer>()->positionCount(), 9);
  // A failure prints the first captured line; the check for an empty log keeps the index from
  // reading past the end.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
}  // namespace world_lines_test
