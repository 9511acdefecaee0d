// The shield: damage and switch-off, regeneration per frame, ripples and their slots, following the
// ship; and the sun's hull damage with its one kill report.
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "ships/SunDemage.h"
#include "support/DrawingForTests.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

class ShieldTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    ship = MakeShip("ship", {0, 0, 0}, A);
    field = AddShield(ship, 10, 100);
    field->gameObject()->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Find("Sphere");
    field->gameObject()->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(
        std::make_shared<eng::Material>("FX/Forcefield"));
    ship.data->ShipDateX_shieldBackNum = 0;
    ship.fight->SetShield(ship.data, true);
    Frames(1);
  }
  TestShip ship;
  Forcefield_Mobile* field = nullptr;
};

TEST_F(ShieldTest, WhenItStartsItBecomesTheShipsSiblingAndFollowsIt) {
  EXPECT_EQ(field->transform()->parent(), ship.go->transform()->parent());
  ASSERT_EQ(field->shaderPropsID.size(), 6u);
  EXPECT_EQ(field->shaderPropsID[5], eng::Shader::PropertyToID("_Pos_5"));
  ship.go->transform()->set_position({30, 0, 0});
  ship.go->transform()->set_eulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_EQ(field->transform()->position(), Vector3(30, 0, 0));
  EXPECT_EQ(field->transform()->rotation(), eng::Quaternion::identity());
}

TEST_F(ShieldTest, OpeningShowsFullStrengthWhileTheRecordKeepsItsOwn) {
  ship.fight->SetShield(ship.data, false);
  ship.data->ShipDateX_shieldNowNum = 40;
  ship.data->ShipDateX_shieldBackNum = 2;
  ship.fight->SetShield(ship.data, true);
  EXPECT_TRUE(field->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(field->ForcePowerNum, 100);
  EXPECT_FLOAT_EQ(field->ForcerebackNum, 2);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 40);
  Frames(1);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 42);
}

TEST_F(ShieldTest, AHitThatBringsItToExactlyZeroSwitchesItOff) {
  struct Row {
    float hit;
    float left;
    bool stays;
  };
  // A hit larger than what is left leaves the rest owed on the record.
  const Row rows[] = {{99.5f, 0.5f, true}, {100, 0, false}, {130, -30, false}, {18000, -17900, false}};
  for (const Row& row : rows) {
    ship.data->ShipDateX_shieldNowNum = 100;
    ship.fight->SetShield(ship.data, true);
    field->OnHitDemage(row.hit);
    EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, row.left) << row.hit;
    EXPECT_FLOAT_EQ(field->ForcePowerNum, row.left) << row.hit;
    EXPECT_EQ(field->gameObject()->activeSelf(), row.stays) << row.hit;
  }
  // Switched off, the debt stays where it fell; opened again, the shield shows full strength and
  // regenerates the record from the debt.
  ship.data->ShipDateX_shieldBackNum = 2;
  Frames(3);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, -17900);
  ship.fight->SetShield(ship.data, true);
  EXPECT_FLOAT_EQ(field->ForcePowerNum, 100);
  Frames(1);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, -17898);
}

TEST_F(ShieldTest, RegenerationIsPerFrameAndMayOvershootOnce) {
  field->ForcerebackNum = 5;
  ship.data->ShipDateX_shieldNowNum = 98;
  Frames(1);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 103);
  Frames(5);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 103);
}

TEST_F(ShieldTest, TwoHitsWithinATenthOfASecondTakeStrengthButMakeOneRipple) {
  Frames(12);  // well past the last ripple
  field->OnHitShield({0, 0, -10}, 0.3f);
  field->OnHitDemage(10);
  field->OnHitShield({0, 10, 0}, 0.3f);
  field->OnHitDemage(10);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 80);
  EXPECT_EQ(field->curProp, 1);
  EXPECT_NEAR(field->shaderProps[0].z, -0.5f, 1e-4f);  // the shell's own space: radius 0.5
  EXPECT_FLOAT_EQ(field->shaderProps[0].w, 0.3f);
  EXPECT_EQ(field->shaderProps[1].w, 0);
  Frames(7);
  field->OnHitShield({0, 10, 0}, 2.0f);  // strength is clamped
  EXPECT_EQ(field->curProp, 2);
  EXPECT_FLOAT_EQ(field->shaderProps[1].w, 1);
}

TEST_F(ShieldTest, RipplesFadeIntoTheMaterialAndTheSlotsAreReusedInTurn) {
  eng::test::ScopedDrawing drawing;
  for (int i = 0; i < 7; ++i) {
    Frames(7);
    field->OnHitShield({0, 0, -10}, 1);
  }
  EXPECT_EQ(field->curProp, 1);  // the seventh took slot 0 again
  const std::shared_ptr<eng::Material> mat = field->mat;
  ASSERT_NE(mat, nullptr);
  Frames(1);
  EXPECT_GT(mat->GetVector("_Pos_0").w, 0);
  EXPECT_LT(mat->GetVector("_Pos_0").w, 1);
  Frames(600);
  for (const eng::Vector4& slot : field->shaderProps) EXPECT_EQ(slot.w, 0);
  EXPECT_EQ(mat->GetVector("_Pos_3").w, 0);
}

// Only the picture reads the ripples: in frames nobody draws they fade as ever and the material
// waits; the first drawn frame shows every slot struck since as it stands, one that faded out
// meanwhile at 0.
TEST_F(ShieldTest, RipplesFadeUnseenAndTheFirstDrawnFrameShowsThemAsTheyStand) {
  const std::shared_ptr<eng::Material> mat = field->mat;
  ASSERT_NE(mat, nullptr);
  {
    eng::test::ScopedDrawing drawing;
    Frames(7);
    field->OnHitShield({0, 0, -10}, 1);
    Frames(1);
  }
  const eng::Vector4 shown = mat->GetVector("_Pos_0");
  ASSERT_GT(shown.w, 0);
  eng::test::ScopedDrawing headless(false);
  Frames(600);  // slot 0 fades out
  field->OnHitShield({0, 0, 10}, 1);
  Frames(2);
  EXPECT_EQ(field->shaderProps[0].w, 0);
  EXPECT_GT(field->shaderProps[1].w, 0);
  EXPECT_EQ(mat->GetVector("_Pos_0"), shown);
  EXPECT_NE(mat->GetVector("_Pos_1"), field->shaderProps[1]);
  const eng::Vector4 unstruck = mat->GetVector("_Pos_2");
  eng::test::ScopedDrawing drawing;
  Frames(1);
  EXPECT_EQ(mat->GetVector("_Pos_0"), field->shaderProps[0]);
  EXPECT_EQ(mat->GetVector("_Pos_1"), field->shaderProps[1]);
  EXPECT_EQ(mat->GetVector("_Pos_2"), unstruck);
}

// Once every ripple has faded out unseen the shield has nothing left to fade, but what the picture
// is owed still shows in the next drawn frame; a ripple struck after that fades again.
TEST_F(ShieldTest, RipplesThatFadedOutUnseenShowAtZeroWhenDrawingResumes) {
  const std::shared_ptr<eng::Material> mat = field->mat;
  ASSERT_NE(mat, nullptr);
  eng::test::ScopedDrawing headless(false);
  Frames(7);
  field->OnHitShield({0, 0, -10}, 1);
  Frames(7);
  field->OnHitShield({0, 0, 10}, 1);
  Frames(600);
  for (const eng::Vector4& slot : field->shaderProps) ASSERT_EQ(slot.w, 0);
  EXPECT_EQ(mat->GetVector("_Pos_0").w, 0);  // never written: the default
  {
    eng::test::ScopedDrawing drawing;
    Frames(1);
    EXPECT_EQ(mat->GetVector("_Pos_0"), field->shaderProps[0]);
    EXPECT_EQ(mat->GetVector("_Pos_1"), field->shaderProps[1]);
    EXPECT_NEAR(mat->GetVector("_Pos_1").z, 0.5f, 1e-4f);
  }
  field->OnHitShield({0, 10, 0}, 1);
  Frames(1);
  const float once = field->shaderProps[2].w;
  EXPECT_GT(once, 0);
  EXPECT_LT(once, 1);
  Frames(1);
  EXPECT_LT(field->shaderProps[2].w, once);
}

// The record that regenerates is the one the shield's ship carries now: a shield handed to
// another ship, or a ship whose record was replaced, regenerates that one.
TEST_F(ShieldTest, RegenerationGoesToTheRecordTheShipCarriesNow) {
  field->ForcerebackNum = 1;
  ship.data->ShipDateX_shieldNowNum = 50;
  Frames(1);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 51);
  TestShip other = MakeShip("other", {50, 0, 0}, A);
  other.data->ShipDateX_shieldNowNum = 10;
  field->shieldFather = other.go->transform();
  Frames(1);
  EXPECT_FLOAT_EQ(ship.data->ShipDateX_shieldNowNum, 51);
  EXPECT_FLOAT_EQ(other.data->ShipDateX_shieldNowNum, 11);
  field->OnHitDemage(5);
  EXPECT_FLOAT_EQ(other.data->ShipDateX_shieldNowNum, 6);
  eng::World::Destroy(other.data);
  Frames(1);
  auto* fresh = other.go->AddComponent<ShipDateX>();
  fresh->ShipDateX_shieldNowNum = 20;
  Frames(1);
  EXPECT_FLOAT_EQ(fresh->ShipDateX_shieldNowNum, 21);
}

TEST_F(ShieldTest, AHiddenShipsShieldSwitchesOffUntilItIsOpenedAgain) {
  ship.go->SetActive(false);
  Frames(1);
  EXPECT_FALSE(field->gameObject()->activeSelf());
  ship.go->SetActive(true);
  Frames(1);
  EXPECT_FALSE(field->gameObject()->activeSelf());
  ship.fight->SetShield(ship.data, true);
  Frames(1);
  EXPECT_TRUE(field->gameObject()->activeSelf());
}

TEST_F(ShieldTest, AShieldWhoseShipIsGoneRemovesItself) {
  eng::World::Destroy(ship.go);
  Frames(2);
  EXPECT_EQ(eng::World::FindObjectOfType<Forcefield_Mobile>(true), nullptr);
}

class SunTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    GameObject* sun = GameObject::Create("Sun (1)");
    auto* volume = sun->AddComponent<eng::SphereCollider>();
    volume->radius = 500;
    volume->isTrigger = true;
    sun->AddComponent<SunDemage>();
  }
  // Runs physics steps (and the frames around them) until `steps` have passed.
  static void Steps(int steps) {
    const float until = eng::Time::fixedTime + steps * 0.02f - 0.001f;
    while (eng::Time::fixedTime < until) Frames(1);
  }
};

TEST_F(SunTest, TheSunTakesAHundredHullAStepAndKillsOnce) {
  struct Row {
    float hull;
    int hitsBeforeTheKill;
  };
  const Row rows[] = {{100, 0}, {60, 0}, {250, 2}, {201, 2}, {200, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hull);
    kills.clear();
    TestShip ship = MakeShip("ship", {0, 0, 0}, 8);
    ship.data->ShipDateX_NowHP = row.hull;
    AddShield(ship, 10, 1000);
    ship.fight->SetShield(ship.data, true);  // shields do not help
    Steps(1);
    for (int i = 0; i < row.hitsBeforeTheKill; ++i) {
      EXPECT_TRUE(kills.empty());
      Steps(1);
    }
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].dieShipob, ship.go);
    EXPECT_EQ(kills[0].fireShip, nullptr);
    EXPECT_FLOAT_EQ(ship.data->ShipDateX_NowHP, row.hull - 100 * row.hitsBeforeTheKill);
    Steps(5);
    EXPECT_EQ(kills.size(), 1u);
    eng::World::DestroyImmediate(ship.go);
  }
}

TEST_F(SunTest, AShipShownAgainAfterItsDeathBurnsAgainAndEachDeathIsReportedOnce) {
  TestShip ship = MakeShip("ship", {0, 0, 0}, 8);
  ship.data->ShipDateX_NowHP = 50;
  Steps(3);
  ASSERT_EQ(kills.size(), 1u);
  ship.go->SetActive(false);  // taken away as the fleet's dead are
  Steps(3);
  ship.go->SetActive(true);  // shown again after the fight, its hull still low
  Steps(1);
  ASSERT_EQ(kills.size(), 2u);
  EXPECT_EQ(kills[1].dieShipob, ship.go);
  Steps(3);
  EXPECT_EQ(kills.size(), 2u);
}

TEST_F(SunTest, ALargeShipThatAReportDoesNotTakeAwayBurnsOn) {
  struct Row {
    int type;
    const char* tag;
    size_t reports;  // in five steps from a hull of 250
  };
  const Row rows[] = {{300, "Untagged", 3}, {300, "Boss", 1}, {250, "BossStation", 1}, {150, "Untagged", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " " + row.tag);
    kills.clear();
    TestShip ship = MakeShip("ship", {0, 0, 0}, 8);
    ship.go->tag = row.tag;
    ship.data->ShipDateX_Type = row.type;
    ship.data->ShipDateX_NowHP = 250;
    Steps(5);
    EXPECT_EQ(kills.size(), row.reports);
    EXPECT_FLOAT_EQ(ship.data->ShipDateX_NowHP, 50);
    eng::World::DestroyImmediate(ship.go);
  }
}

TEST_F(SunTest, ObjectsWithoutARecordAreLeftAlone) {
  GameObject* rock = GameObject::Create("rock");
  rock->AddComponent<eng::Rigidbody>()->isKinematic = true;
  rock->AddComponent<eng::BoxCollider>();
  Steps(3);
  EXPECT_TRUE(kills.empty());
}

}  // namespace
}  // namespace ships_test
