// Ship effects: flames that follow the flight command, the build-up reveal, random size and roll,
// the death explosion shaped on the dying ship, the hologram silhouette, and what happens to an
// effect whose parts or material properties are missing.
#include <cmath>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "ships/EngineFalme.h"
#include "ships/MaterialBuild.h"
#include "ships/Randomize.h"
#include "ships/ShipDieExplosion3D.h"
#include "ships/ShipSetMapMesh.h"
#include "support/DrawingForTests.h"
#include "support/ShipFixtures.h"
#include "world/FlythroughCameraController.h"

namespace ships_test {
namespace {

// Each component may be off by 1e-4, an absolute margin that absorbs the rounding of rotations and
// scale products. The checks are EXPECT, so one mismatch still reports the other two axes, and
// what names the failing step.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The builders wire up their parts by hand and return before any frame has run. A test can
// therefore still change a setting, or the scale of a flame, before the first frame starts the
// components and the scale is taken as the maximum.
class ShipEffectsTest : public ShipsTest {
 protected:
  // A ship whose command only the test sets: its flight model never runs.
  ShipMove* Commanded() {
    GameObject* g = GameObject::Create("commanded ship");
    auto* move = g->AddComponent<ShipMove>();
    // Switched off before the first frame, so the command a test writes into shipMove_MovePos is
    // still there when the flames read it.
    move->set_enabled(false);
    return move;
  }
  // A flame object at the template's scale (1, 1, 1) with sparks.
  EngineFalme* Flame(ShipMove* move, EngineFalme::InputAxis axis, bool inversion) {
    GameObject* flame = GameObject::Create("flame");
    flame->transform()->SetParent(move->transform(), false);
    auto* sparks = flame->AddComponent<eng::ParticleSystem>();
    // The component sits on the ship's object while the sparks sit on the flame's own, so
    // destroying the ship's object ends the component too.
    auto* f = move->gameObject()->AddComponent<EngineFalme>();
    f->shipMove = move;
    f->inputAxis = axis;
    f->isInversion = inversion;
    // Only z differs from the template's (1, 1, 1), so x and y hold still and z runs from 0.2 at
    // rest to 1 at full command.
    f->minFalmeScale = {1, 1, 0.2f};
    f->falme = flame->transform();
    // The spark rate at rest, written at the start. It differs from the 0 that a drawn frame
    // without command gives, so a test can tell the two states apart.
    f->minStar = 3;
    f->star = sparks;
    return f;
  }
  // A boost flame on an object at the template's scale (2, 2, 4), with its fire.
  EngineChongfeng* Boost(ShipMove* move) {
    GameObject* boost = GameObject::Create("boost");
    // The scale has to be in place before the component starts, because it becomes the full-push
    // size. Against the minimum of (2, 2, 0) below, only the length changes, from 0 to 4.
    boost->transform()->set_localScale({2, 2, 4});
    auto* c = move->gameObject()->AddComponent<EngineChongfeng>();
    c->shipMove = move;
    c->inputAxis = EngineFalme::InputAxis::z;
    c->minFalmeScale = {2, 2, 0};
    c->chongfengEffect = boost->transform();
    c->chongfengfire = GameObject::Create("fire")->AddComponent<eng::ParticleSystem>();
    return c;
  }
  // The cube is one unit wide, so scale is also the body's size in units. The body has no parent
  // yet; callers that attach it pass false to SetParent, which keeps localAt and scale as values
  // in the ship's space. Each body gets a material of its own, so a reveal on one cannot show on
  // another.
  static eng::GameObject* Body(const char* name, const Vector3& localAt, const Vector3& scale) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_localPosition(localAt);
    g->transform()->set_localScale(scale);
    g->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Find("Cube");
    g->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(std::make_shared<eng::Material>("Standard"));
    return g;
  }
};

TEST_F(ShipEffectsTest, FlamesFollowTheirShareOfTheCommand) {
  eng::test::ScopedDrawing drawing;
  struct Row {
    const char* what;
    EngineFalme::InputAxis axis;
    bool inversion;
    Vector3 command;
    float z;      // the flame's z scale
    float sparks; // emission rate
  };
  using A = EngineFalme::InputAxis;
  // The scale is the minimum plus the command's share of the range, held within both ends: half
  // thrust gives 0.2 + 0.5 * 0.8 = 0.6, and a turn of 0.25 gives 0.4. The spark rate is 20 times
  // the command and has no upper stop, so a command of 3 leaves the scale at 1 but gives 60
  // sparks. A command against the flame's direction counts as none.
  const Row rows[] = {
      {"half thrust", A::z, false, {0, 0, 0.5f}, 0.6f, 10},
      {"full thrust", A::z, false, {0, 0, 1}, 1, 20},
      {"past full", A::z, false, {0, 0, 3}, 1, 60},
      {"braking", A::z, false, {0, 0, -1}, 0.2f, 0},
      {"no command", A::z, false, {0, 0, 0}, 0.2f, 0},
      {"retro while braking", A::z, true, {0, 0, -0.5f}, 0.6f, -10},
      {"retro under thrust", A::z, true, {0, 0, 1}, 0.2f, 0},
      {"a climb flame ignores thrust", A::y, false, {0, 0, 1}, 0.2f, 0},
      {"a turn flame", A::x, false, {0.25f, 0, 1}, 0.4f, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ShipMove* move = Commanded();
    EngineFalme* flame = Flame(move, row.axis, row.inversion);
    Frames(1);  // started: the template's scale is the maximum, the flame rests
    ExpectNear(flame->maxFalmeScale, {1, 1, 1}, "maximum from the template");
    move->shipMove_MovePos = row.command;
    Frames(1);
    ExpectNear(flame->falme->localScale(), {1, 1, row.z}, "scale");
    EXPECT_FLOAT_EQ(flame->star->emission.rateOverTime, row.sparks);
    // Each row builds its own ship and flame; without this the flames of earlier rows would go on
    // updating through the later ones.
    eng::Destroy(move->gameObject());
  }
}

TEST_F(ShipEffectsTest, AFlameRestsAtItsMinimumFromTheStartAndWithoutItsShip) {
  eng::test::ScopedDrawing drawing;
  ShipMove* move = Commanded();
  EngineFalme* flame = Flame(move, EngineFalme::InputAxis::z, false);
  move->shipMove_MovePos = {0, 0, 1};
  // Start is called by hand with full thrust already commanded, which shows that starting writes
  // the rest values and does not look at the command.
  flame->Start();
  ExpectNear(flame->falme->localScale(), {1, 1, 0.2f}, "rests at start");
  EXPECT_FLOAT_EQ(flame->star->emission.rateOverTime, 3) << "the spark rate at rest";
  flame->shipMove = nullptr;
  flame->Update();
  ExpectNear(flame->falme->localScale(), {1, 1, 0.2f}, "no ship, no command");

  // Without sparks a flame only scales.
  flame->star = nullptr;
  // The command is still the full thrust set at the top, so reaching (1, 1, 1) proves that the
  // update ran with the ship restored and the sparks absent.
  flame->shipMove = move;
  flame->Update();
  ExpectNear(flame->falme->localScale(), {1, 1, 1}, "scales without sparks");
}

TEST_F(ShipEffectsTest, TheBoostFireLivesLongerTheHarderThePush) {
  eng::test::ScopedDrawing drawing;
  ShipMove* move = Commanded();
  EngineChongfeng* c = Boost(move);
  GameObject* boost = c->chongfengEffect->gameObject();
  eng::ParticleSystem* fire = c->chongfengfire.get();
  Frames(1);
  ExpectNear(boost->transform()->localScale(), {2, 2, 0}, "rests at start");
  struct Row {
    float thrust, lifetime, z;
  };
  // The lifetime is a fifth of the thrust and stops at 1: a thrust of 9 would give 1.8. The length
  // is 4 times the thrust and stops at the template's 4. The rows share one ship, so the braking
  // row also shows the flame shrinking back from full length to nothing.
  for (const Row& row : {Row{0.5f, 0.1f, 2}, Row{1, 0.2f, 4}, Row{-1, 0, 0}, Row{9, 1, 4}}) {
    SCOPED_TRACE(row.thrust);
    move->shipMove_MovePos = {0, 0, row.thrust};
    Frames(1);
    EXPECT_NEAR(fire->main.startLifetime, row.lifetime, 1e-5f);
    EXPECT_NEAR(boost->transform()->localScale().z, row.z, 1e-4f);
  }
}

// Only the picture reads the flames: in frames nobody draws they keep their size, spark rate and
// fire, and the first drawn frame sets them from the command as it then stands.
TEST_F(ShipEffectsTest, FlamesWaitForADrawnFrame) {
  // No ScopedDrawing is open yet, and frames in these tests go undrawn unless one asks for
  // drawing.
  ShipMove* move = Commanded();
  EngineFalme* flame = Flame(move, EngineFalme::InputAxis::z, false);
  EngineChongfeng* c = Boost(move);
  GameObject* boost = c->chongfengEffect->gameObject();
  eng::ParticleSystem* fire = c->chongfengfire.get();
  Frames(1);  // started: both at rest
  // Kept from the object itself, since the test never sets a lifetime; what matters is that the
  // undrawn frames leave it alone.
  const float lifetime = fire->main.startLifetime;
  move->shipMove_MovePos = {0, 0, 1};
  Frames(30);
  ExpectNear(flame->falme->localScale(), {1, 1, 0.2f}, "undrawn: the flame rests");
  EXPECT_FLOAT_EQ(flame->star->emission.rateOverTime, 3);
  ExpectNear(boost->transform()->localScale(), {2, 2, 0}, "undrawn: the boost rests");
  EXPECT_EQ(fire->main.startLifetime, lifetime);

  eng::test::ScopedDrawing drawing;
  // One drawn frame is enough to reach the final values, so the flames take the command at once
  // and do not ease towards it from rest.
  Frames(1);
  ExpectNear(flame->falme->localScale(), {1, 1, 1}, "drawn: full thrust");
  EXPECT_FLOAT_EQ(flame->star->emission.rateOverTime, 20);
  ExpectNear(boost->transform()->localScale(), {2, 2, 4}, "drawn: full push");
  EXPECT_NEAR(fire->main.startLifetime, 0.2f, 1e-5f);
}

TEST_F(ShipEffectsTest, TheRevealGrowsFiveUnitsASecondFromFiftyAroundTheBody) {
  eng::test::ScopedDrawing drawing;
  GameObject* body = Body("hull", {0, 0, 0}, {1, 1, 1});
  body->transform()->set_position({10, 20, 30});
  auto* reveal = body->AddComponent<MaterialBuild>();
  // The offset is added to the body's position to give the sphere's centre: (10, 20, 30) becomes
  // (10, 25, 30).
  reveal->ParameterOffset = {0, 5, 0};
  Frames(60);  // one second
  // The body was built with a Standard material, so finding the reveal shader here shows that the
  // component replaced it on the renderer.
  std::shared_ptr<eng::Material> m = body->GetComponent<eng::MeshRenderer>()->material();
  EXPECT_EQ(m->shader()->name, "FX/Build Reveal");
  EXPECT_NEAR(m->GetFloat("_Distance"), 55, 1e-3f);
  EXPECT_EQ(m->GetVector("_Center"), eng::Vector4(10, 25, 30, 0));
  EXPECT_NE(body->GetComponent<eng::MeshRenderer>()->sharedMaterial(), nullptr);
  Frames(120);
  EXPECT_NEAR(m->GetFloat("_Distance"), 65, 1e-3f) << "and keeps growing";

  // A ship that flies off faster than the sphere grows keeps its hull: the sphere goes with it.
  body->transform()->set_position({410, 20, 30});
  Frames(1);
  EXPECT_EQ(m->GetVector("_Center"), eng::Vector4(410, 25, 30, 0));
}

// Only the picture reads the reveal's material: in frames nobody draws the radius grows and the
// material waits, and the first drawn frame shows the reveal as it stands, also once the camera
// has stopped filming.
TEST_F(ShipEffectsTest, TheRevealsMaterialWaitsForADrawnFrame) {
  GameObject* body = Body("hull", {10, 20, 30}, {1, 1, 1});
  auto* reveal = body->AddComponent<MaterialBuild>();
  GameObject* filmed = Body("filmed hull", {0, 0, 0}, {1, 1, 1});
  auto* cg = GameObject::Create("fly-through")->AddComponent<FlythroughCameraController>();
  auto* cgReveal = filmed->AddComponent<MaterialBuildCG>();
  cgReveal->FlythroughCameraControllercg = cg;
  cg->isbuildCg = true;
  {
    eng::test::ScopedDrawing headless(false);
    Frames(60);
    // Filming stops after exactly 60 frames, so this radius stays at 55 while the plain reveal
    // goes on. Both bodies move only now, which lets the checks tell a centre written at the start
    // from one written later.
    cg->isbuildCg = false;
    body->transform()->set_position({410, 20, 30});
    filmed->transform()->set_position({0, 7, 0});
    Frames(1);
  }
  std::shared_ptr<eng::Material> m = body->GetComponent<eng::MeshRenderer>()->material();
  std::shared_ptr<eng::Material> mcg = filmed->GetComponent<eng::MeshRenderer>()->material();
  // The plain reveal has had 61 frames at 5/60 each, one more than the filmed one.
  EXPECT_NEAR(reveal->timer, 55 + 5.0f / 60, 1e-3f);
  EXPECT_NEAR(cgReveal->timer, 55, 1e-3f);
  for (const auto& [what, mat] : {std::pair{"plain", m}, std::pair{"filmed", mcg}}) {
    EXPECT_EQ(mat->GetFloat("_Distance"), 50) << what << ": as it started";
  }
  EXPECT_EQ(m->GetVector("_Center"), eng::Vector4(10, 20, 30, 0));
  eng::test::ScopedDrawing drawing;
  // This frame adds a 62nd step to the plain reveal, hence 10/60 past 55. The filmed radius no
  // longer grows, yet its material still catches up with both the radius and the new centre.
  Frames(1);
  EXPECT_NEAR(m->GetFloat("_Distance"), 55 + 10.0f / 60, 1e-3f);
  EXPECT_EQ(m->GetVector("_Center"), eng::Vector4(410, 20, 30, 0));
  EXPECT_NEAR(mcg->GetFloat("_Distance"), 55, 1e-3f);
  EXPECT_EQ(mcg->GetVector("_Center"), eng::Vector4(0, 7, 0, 0));
}

TEST_F(ShipEffectsTest, TheFlyThroughRevealGrowsOnlyWhileTheCameraFilmsABuild) {
  eng::test::ScopedDrawing drawing;
  GameObject* body = Body("hull", {0, 0, 0}, {1, 1, 1});
  auto* cg = GameObject::Create("fly-through")->AddComponent<FlythroughCameraController>();
  auto* reveal = body->AddComponent<MaterialBuildCG>();
  reveal->ParameterOffset = {3, 3, 3};  // not its to set: it stays zero
  reveal->FlythroughCameraControllercg = cg;
  // A full second without filming must leave the radius at its starting 50. With the body at the
  // origin, an offset that was used would show as a centre of (3, 3, 3).
  Frames(60);
  std::shared_ptr<eng::Material> m = body->GetComponent<eng::MeshRenderer>()->material();
  EXPECT_NEAR(m->GetFloat("_Distance"), 50, 1e-3f);
  EXPECT_EQ(m->GetVector("_Center"), eng::Vector4(0, 0, 0, 0));
  cg->isbuildCg = true;
  Frames(60);
  EXPECT_NEAR(m->GetFloat("_Distance"), 55, 1e-3f);
  eng::Destroy(cg->gameObject());
  // The frame in which the camera goes may still count, so the value to hold is read after it and
  // not before.
  Frames(1);
  const float held = m->GetFloat("_Distance");
  Frames(60);
  EXPECT_EQ(m->GetFloat("_Distance"), held) << "the camera gone, it holds";
}

TEST_F(ShipEffectsTest, RandomSizeAndRollAreDrawnAfreshOnEveryEnableFromTheFirstSize) {
  GameObject* g = GameObject::Create("spark");
  g->transform()->set_localScale({2, 4, 2});
  auto* r = g->AddComponent<Randomize>();
  r->RandomScale = r->RandomRotation = true;
  r->MinScale = 0.5f;
  r->MaxScale = 1.5f;
  r->MinRotation = 10;
  r->MaxRotaion = 80;
  r->Awake();  // made with the settings above
  std::set<float> sizes;
  for (int i = 0; i < 8; ++i) {
    // Starting from no rotation, the z angle read below is the roll of this enable alone. The
    // scale is deliberately not put back: factors that built on each other, such as 1.4 * 1.4 =
    // 1.96, would leave the allowed range.
    g->transform()->set_rotation(eng::Quaternion::identity());
    g->SetActive(false);
    g->SetActive(true);
    const Vector3 s = g->transform()->localScale();
    // The factor is recovered from x and then checked on all three axes, so the shape must be
    // kept: 0.75 gives (1.5, 3, 1.5).
    const float k = s.x / 2;
    EXPECT_GE(k, 0.5f);
    EXPECT_LE(k, 1.5f);
    ExpectNear(s, Vector3{2, 4, 2} * k, "relative to the size when made");
    const Vector3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);
    EXPECT_GE(e.z, 10 - 1e-3f) << "a roll about its own forward axis";
    EXPECT_LE(e.z, 80 + 1e-3f);
    sizes.insert(k);
  }
  // A size drawn once and kept would leave a single entry; asking for five of eight leaves room
  // for draws that happen to coincide.
  EXPECT_GT(sizes.size(), 4u);
}

TEST_F(ShipEffectsTest, TheExplosionSpringsFromTheBodyAsTheBodyStands) {
  GameObject* blast = GameObject::Create("blast");
  blast->transform()->set_position({100, 0, 0});
  GameObject* fire = GameObject::Create("fire");
  fire->transform()->SetParent(blast->transform(), false);
  auto* ps = fire->AddComponent<eng::ParticleSystem>();
  ps->shape.shapeType = eng::ParticleShapeType::Sphere;
  // A position away from zero, so that the later check can see it being cleared when the mesh
  // shape is set.
  ps->shape.position = {0, 9, 0};
  auto* e = blast->AddComponent<ShipDieExplosion3D>();
  // The empty second entry must be stepped over without stopping the explosion from shaping the
  // first.
  e->ShipDieExplosion3Dchild = {ps, nullptr};

  GameObject* ship = GameObject::Create("ship");
  ship->transform()->set_position({100, 0, 0});
  ship->transform()->set_eulerAngles({0, 90, 0});
  GameObject* body = Body("hull", {0, 0, 0}, {4, 2, 20});
  body->transform()->SetParent(ship->transform(), false);
  e->ShipDieExplosion(body);

  ASSERT_EQ(ps->shape.shapeType, eng::ParticleShapeType::Mesh);
  ASSERT_TRUE(ps->shape.mesh);
  EXPECT_EQ(ps->shape.position, Vector3(0, 0, 0));
  // The 20-unit hull, turned a quarter, lies along x in the blast's space.
  const eng::Bounds b = ps->shape.mesh->bounds();
  ExpectNear(b.size(), {20, 2, 4}, "the body's size and turn");
  ExpectNear(b.center, {0, 0, 0}, "centred on the ship");

  // A body without a mesh leaves the shape as it was, with a warning.
  eng::LogCapture log;
  // One warning is expected from each call, for a body without a mesh and for no body at all. The
  // bounds were copied before, so the last check compares against the shape as it was.
  e->ShipDieExplosion(GameObject::Create("no mesh"));
  e->ShipDieExplosion(nullptr);
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
  EXPECT_EQ(ps->shape.mesh->bounds().size().x, b.size().x);
}

TEST_F(ShipEffectsTest, TheSilhouetteLeavesOutTheRearTurretsAndResetsTheTurn) {
  TestShip s = MakeShip("ship", {50, 0, 0}, A);
  s.go->transform()->set_eulerAngles({0, 90, 0});
  const char* names[] = {"hull", "Turret - Gun_B2", "Turret - Gun_B3", "Turret - Gun_A1"};
  // The rear turrets stand 30 units ahead and behind, far enough that including either one would
  // show plainly in the length.
  const Vector3 at[] = {{0, 0, 0}, {0, 0, -30}, {0, 0, 30}, {0, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    GameObject* part = Body(names[i], at[i], {2, 2, 8});
    part->transform()->SetParent(s.go->transform(), false);
    s.equip->ship_mesh_Ob.push_back(part);
  }
  s.equip->ship_mesh_Ob.push_back(nullptr);  // a part that is gone
  GameObject* map = GameObject::Create("map mesh");
  map->transform()->SetParent(s.go->transform(), false);
  auto* silhouette = map->AddComponent<ShipSetMapMesh>();
  // One frame is about 0.017 s: enough to set the layer, find the ship's equipment and note its
  // position, but short of the 0.1 s after which the mesh is built.
  Frames(1);
  EXPECT_EQ(map->layer, 11);
  EXPECT_EQ(silhouette->meshShipEquip.get(), s.equip);
  EXPECT_EQ(silhouette->tempV3, Vector3(50, 0, 0));
  EXPECT_FALSE(map->GetComponent<eng::MeshFilter>()) << "not before 0.1 s";

  s.go->transform()->set_position({60, 0, 0});  // it flies on meanwhile
  // Nine frames in all make 0.15 s, past the delay. The ship has moved since its position was
  // noted, so this also shows that the noted (50, 0, 0) is not written back.
  Frames(8);
  EXPECT_EQ(s.go->transform()->position(), Vector3(60, 0, 0)) << "it stays where it has got to";
  ExpectNear(s.go->transform()->eulerAngles(), {0, 0, 0}, "its turn is reset");
  auto* filter = map->GetComponent<eng::MeshFilter>();
  auto* renderer = map->GetComponent<eng::MeshRenderer>();
  ASSERT_TRUE(filter && filter->sharedMesh && renderer);
  EXPECT_EQ(renderer->sharedMaterial(), eng::Material::Load("MapObbule"));
  // Hull and the front turret: 3 units tall together and 8 long; the rear turrets would make it 68.
  const eng::Bounds b = filter->sharedMesh->bounds();
  // Cubes 2 units high at heights 0 and 3 span from -1 to 4, which gives the 5. The length of 8
  // lies along z because the quarter turn is not baked into the mesh.
  ExpectNear(b.size(), {2, 5, 8}, "hull and the kept turret only");
  EXPECT_EQ(filter->sharedMesh->vertexCount(), 2 * eng::Mesh::Find("Cube")->vertexCount());
}

TEST_F(ShipEffectsTest, AnEffectMissingItsMaterialOrPropertyIsNamedAndSkipped) {
  GameObject* bare = GameObject::Create("bare hull");
  auto* reveal = bare->AddComponent<MaterialBuild>();
  // The capture has to be open before the first frame, where the reveal starts and finds that the
  // hull has no renderer.
  eng::LogCapture log;
  Frames(3);
  EXPECT_TRUE(log.contains("bare hull", eng::LogLevel::Error));
  EXPECT_FALSE(reveal->enabled());
}

}  // namespace
}  // namespace ships_test

namespace battle_test {
namespace {

class ShipExplosionTest : public BattleTest {};

TEST_F(ShipExplosionTest, AShipsDeathExplosionTakesTheShapeOfItsBody) {
  // The effect must be on the prefab before the frame below builds the pools, or there would be no
  // explosion to hand out.
  prefab->ShipDieEffect = eng::Resources::Load("effects/ShipDieEffect");
  ASSERT_TRUE(prefab->ShipDieEffect);
  Frames(1);  // the pools
  TestShip s = AddAttacker();
  GameObject* body = GameObject::Create("hull");
  body->transform()->SetParent(s.go->transform(), false);
  body->transform()->set_localScale({3, 2, 30});
  body->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Find("Cube");
  s.equip->shipbasic_Body = body->GetComponent<eng::MeshFilter>();

  shipManager->ShipExplore(s.go, s.equip);
  ShipDieExplosion3D* blast = nullptr;
  // An explosion waiting in a pool is inactive, so the active one is the one just set off.
  for (ShipDieExplosion3D* e : eng::World::FindObjectsOfType<ShipDieExplosion3D>())
    if (e->gameObject()->activeInHierarchy()) blast = e;
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->transform()->position(), s.go->transform()->position());
  ASSERT_EQ(blast->ShipDieExplosion3Dchild.size(), 2u);
  for (const auto& r : blast->ShipDieExplosion3Dchild) {
    ASSERT_TRUE(r && r->shape.mesh);
    EXPECT_EQ(r->shape.shapeType, eng::ParticleShapeType::Mesh);
    EXPECT_EQ(r->shape.mesh->bounds().size(), Vector3(3, 2, 30));
  }

  // A ship whose record of its body is empty still explodes, in the template's own shape.
  s.equip->shipbasic_Body = nullptr;
  // These two calls pass by returning: first with an empty body, then with no equipment at all.
  shipManager->ShipExplore(s.go, s.equip);
  shipManager->ShipExplore(s.go, nullptr);
}

}  // namespace
}  // namespace battle_test
