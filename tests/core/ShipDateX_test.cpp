/*
 * Checks how a live ship record, ShipDateX, is filled from a ShipM template, scaled for a build
 * preview and handed to a flight model. Most checks walk the field tables of the two types:
 * records are filled with numbered test values, a copy is taken before the call, and afterwards
 * each field is compared with either that copy or its source. A field that is missed, swapped or
 * changed by accident is therefore reported by name. The remaining tests use hand-picked values
 * for the fighter lists, the starting levels and a null record.
 */
#include "core/ShipDateX.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CaptainDateX.h"
#include "core/RecordValues.h"
#include "support/EngineFixture.h"

using records_test::FillDistinct;
using records_test::SameValue;

class ShipDateXTest : public eng::test::EngineFixture {
 protected:
  static ShipDateX* NewShip(const std::string& name = "ship") {
    return eng::GameObject::Create(name)->AddComponent<ShipDateX>();
  }
  // Field addresses are worked out from an untyped pointer, and a void* carries no base class
  // adjustment. The cast to Component therefore has to come before the conversion to void*.
  static void* Owner(ShipDateX* s) { return static_cast<eng::Component*>(s); }
  // Throws with the field's name, so a misspelt or removed field ends the test with a readable
  // message and not a null dereference.
  static const eng::FieldInfo& Field(const eng::TypeInfo& type, const std::string& name) {
    const eng::FieldInfo* f = type.FindField(name);
    if (!f) throw std::runtime_error("no field " + name);
    return *f;
  }
  // The template field a live field is copied from; empty for live-only fields.
  static std::string TemplateField(const std::string& live) {
    // The prefix ShipDateX_ is 10 characters long, so ShipDateX_MaxHP becomes ShipM_MaxHP. The two
    // Exp fields are special because the template holds them without a prefix, as fightExp and
    // driveExp.
    if (live == "ShipDateX_fightExp" || live == "ShipDateX_driveExp") return live.substr(10);
    if (live.rfind("ShipDateX_", 0) != 0) return "";
    std::string name = "ShipM_" + live.substr(10);
    return ShipM::StaticType().FindField(name) ? name : "";
  }
};

// A set drops repeated names, so its size falls below the list's if a field is registered twice.
// The totals tie in with the copy test below: 71 live fields are 12 kept plus 59 copied. Adding a
// field means updating these numbers and, if it is not copied, the kept list.
TEST_F(ShipDateXTest, RecordsHaveEveryFieldOnce) {
  EXPECT_EQ(ShipM::StaticType().fields.size(), 62u);
  EXPECT_EQ(ShipDateX::StaticType().fields.size(), 71u);
  for (const eng::TypeInfo* type : {&ShipM::StaticType(), &ShipDateX::StaticType()}) {
    std::vector<std::string> names = records_test::FieldNames(*type);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << type->name;
  }
}

TEST_F(ShipDateXTest, InitShipdateXCopiesTheDesignAndKeepsWhatTheShipBrings) {
  ShipM design;
  FillDistinct(ShipM::StaticType(), &design, 1);
  ShipDateX* ship = NewShip();
  ShipDateX* before = NewShip("before");
  // The ship gets a different fill number from the design, so a field that was never copied does
  // not pass by already holding the design's value. The snapshot must be taken before
  // InitShipdateX runs.
  FillDistinct(ShipDateX::StaticType(), Owner(ship), 2);
  records_test::CopyFields(ShipDateX::StaticType(), Owner(ship), Owner(before));
  const std::set<std::string> kept = {
      "ShipDateX_cameraView", "ShipDateX_captainer", "diePointNum", "ShipDateX_desc", "ShipDateX_endesc",
      "ShipDateX_minForwardSpeed", "ShipDateX_MaxHP_LV", "ShipDateX_MaxEnergy_LV", "ShipDateX_energyReback_LV",
      "ShipDateX_shieldMaxNum_LV", "ShipDateX_shieldBackNum_LV", "isShipdie"};

  EXPECT_EQ(ship->InitShipdateX(design), ship);

  int copied = 0;
  for (const eng::FieldInfo& live : ShipDateX::StaticType().fields) {
    if (kept.count(live.name)) {
      EXPECT_TRUE(SameValue(live, Owner(before), live, Owner(ship))) << live.name << " changed";
      continue;
    }
    std::string from = TemplateField(live.name);
    // A live field that is neither kept nor found in the template stops the test here, before
    // Field would throw on the empty name.
    ASSERT_FALSE(from.empty()) << live.name << " has no template field";
    EXPECT_TRUE(SameValue(Field(ShipM::StaticType(), from), &design, live, Owner(ship))) << live.name << " not copied";
    ++copied;
  }
  // Everything of the template but the camera offset, IsBisicShip and the captain.
  EXPECT_EQ(copied, 59);
}

TEST_F(ShipDateXTest, ShipsOfOneDesignHaveTheirOwnBays) {
  ShipM carrier;
  carrier.ShipM_fighterIDList = {1, 0};
  carrier.ShipM_fighterNumList = {5, 0};
  carrier.ShipM_fighterMaxNumList = {5, 0};
  ShipDateX* a = NewShip("a")->InitShipdateX(carrier);
  ShipDateX* b = NewShip("b")->InitShipdateX(carrier);

  // A drone type bought for a's second bay, and a bay added to it.
  a->ShipDateX_fighterIDList[1] = 3;
  // Slots are overwritten and the lists are also lengthened, to catch sharing of either kind. If b
  // shared a's ID list it would read {1, 3, 2} here, not {1, 0}.
  a->ShipDateX_fighterNumList[1] = 10;
  a->ShipDateX_fighterMaxNumList[1] = 10;
  a->ShipDateX_fighterIDList.push_back(2);
  a->ShipDateX_fighterNumList.push_back(1);
  a->ShipDateX_fighterMaxNumList.push_back(5);

  for (const auto* lists : {&b->ShipDateX_fighterIDList, &carrier.ShipM_fighterIDList})
    EXPECT_EQ(*lists, (std::vector<int>{1, 0}));
  for (const auto* lists : {&b->ShipDateX_fighterNumList, &carrier.ShipM_fighterNumList,
                            &b->ShipDateX_fighterMaxNumList, &carrier.ShipM_fighterMaxNumList})
    EXPECT_EQ(*lists, (std::vector<int>{5, 0}));

  // The other direction: editing the design after a ship was built from it must not reach that
  // ship.
  carrier.ShipM_fighterIDList[0] = 7;
  EXPECT_EQ(b->ShipDateX_fighterIDList[0], 1);
}

TEST_F(ShipDateXTest, BuildPreviewScalesExactlyTheTenValuesOfTheRecordPassedIn) {
  const std::set<std::string> scaled = {
      "ShipDateX_MaxHP",          "ShipDateX_MaxEnergy", "ShipDateX_energyReback",   "ShipDateX_Maxvolme",
      "ShipDateX_Nowvolme",       "ShipDateX_maxForwardSpeed", "ShipDateX_maxUpSpeed", "ShipDateX_maxRotateSpeed",
      "ShipDateX_avatarUpAngle",  "ShipDateX_shieldMaxNum"};
  // The ship the method is called on and the ship passed in are separate and filled differently,
  // so scaling the wrong one, or copying values between them, shows up in one of the two
  // snapshots.
  ShipDateX* caller = NewShip("shipyard");
  ShipDateX* callerBefore = NewShip("shipyard before");
  ShipDateX* preview = NewShip("preview");
  ShipDateX* previewBefore = NewShip("preview before");
  FillDistinct(ShipDateX::StaticType(), Owner(caller), 3);
  records_test::CopyFields(ShipDateX::StaticType(), Owner(caller), Owner(callerBefore));
  FillDistinct(ShipDateX::StaticType(), Owner(preview), 4);
  records_test::CopyFields(ShipDateX::StaticType(), Owner(preview), Owner(previewBefore));

  caller->SetBuildShipdateX(preview, 0.5f);

  for (const eng::FieldInfo& f : ShipDateX::StaticType().fields) {
    EXPECT_TRUE(SameValue(f, Owner(caller), f, Owner(callerBefore))) << "the caller's " << f.name << " changed";
    if (!scaled.count(f.name)) {
      EXPECT_TRUE(SameValue(f, Owner(preview), f, Owner(previewBefore))) << f.name << " changed";
      continue;
    }
    // The cast is valid only for float fields, so a name added to the scaled set must belong to a
    // float. Exact comparison works because multiplying by 0.5 just halves the value without
    // rounding.
    float was = *static_cast<const float*>(f.address(Owner(previewBefore)));
    EXPECT_EQ(*static_cast<const float*>(f.address(Owner(preview))), was * 0.5f) << f.name;
  }
}

TEST_F(ShipDateXTest, BuildPreviewOfAnEmptyRecordIsAMissingReference) {
  ShipDateX* caller = NewShip();
  EXPECT_THROW(caller->SetBuildShipdateX(nullptr, 0.5f), eng::MissingReference);
}

namespace {
// This type exists only in this file, so SetShipMove has to be generic and relies on these exact
// member names, including the spelling forwoardAcc.
struct FlightModel {
  float shipMove_maxForwardSpeed = 0, shipMove_forwoardAcc = 0, shipMove_forwardDamp = 0, shipMove_maxUpSpeed = 0,
        shipMove_upAcc = 0, shipMove_upDamp = 0, shipMove_maxRotateSpeed = 0, shipMove_rotateAcc = 0,
        shipMove_rotateDamp = 0, shipMove_avatarUpAngle = 0, shipMove_avatarRotateAngle = 0,
        shipMove_avatarAngleInterpolation = 0;
};
}  // namespace

TEST_F(ShipDateXTest, SetShipMoveHandsOverTheTwelveFlightValues) {
  ShipDateX* ship = NewShip();
  FillDistinct(ShipDateX::StaticType(), Owner(ship), 5);
  FlightModel move;
  ship->SetShipMove(move);
  // Each pair ties a target member to its source. A failure prints the index into this list, so 3
  // means maxUpSpeed.
  const std::vector<std::pair<float FlightModel::*, float ShipDateX::*>> pairs = {
      {&FlightModel::shipMove_maxForwardSpeed, &ShipDateX::ShipDateX_maxForwardSpeed},
      {&FlightModel::shipMove_forwoardAcc, &ShipDateX::ShipDateX_forwoardAcc},
      {&FlightModel::shipMove_forwardDamp, &ShipDateX::ShipDateX_forwardDamp},
      {&FlightModel::shipMove_maxUpSpeed, &ShipDateX::ShipDateX_maxUpSpeed},
      {&FlightModel::shipMove_upAcc, &ShipDateX::ShipDateX_upAcc},
      {&FlightModel::shipMove_upDamp, &ShipDateX::ShipDateX_upDamp},
      {&FlightModel::shipMove_maxRotateSpeed, &ShipDateX::ShipDateX_maxRotateSpeed},
      {&FlightModel::shipMove_rotateAcc, &ShipDateX::ShipDateX_rotateAcc},
      {&FlightModel::shipMove_rotateDamp, &ShipDateX::ShipDateX_rotateDamp},
      {&FlightModel::shipMove_avatarUpAngle, &ShipDateX::ShipDateX_avatarUpAngle},
      {&FlightModel::shipMove_avatarRotateAngle, &ShipDateX::ShipDateX_avatarRotateAngle},
      {&FlightModel::shipMove_avatarAngleInterpolation, &ShipDateX::ShipDateX_avatarAngleInterpolation}};
  for (size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(move.*pairs[i].first, ship->*pairs[i].second) << i;
}

// InitShipdateX leaves the five _LV fields alone, so these defaults are what a newly built ship
// still has after its design is copied in.
TEST_F(ShipDateXTest, ANewShipStartsAtUpgradeLevelOneWithEmptyBays) {
  ShipDateX* ship = NewShip();
  for (int level : {ship->ShipDateX_MaxHP_LV, ship->ShipDateX_MaxEnergy_LV, ship->ShipDateX_energyReback_LV,
                    ship->ShipDateX_shieldMaxNum_LV, ship->ShipDateX_shieldBackNum_LV})
    EXPECT_EQ(level, 1);
  EXPECT_TRUE(ship->ShipDateX_fighterIDList.empty());
  EXPECT_TRUE(ship->ShipDateX_fighterNumList.empty());
  EXPECT_TRUE(ship->ShipDateX_fighterMaxNumList.empty());
  EXPECT_FALSE(ship->isShipdie);
}
