/*
 * Checks how a live captain component takes its starting values from a CaptainM template through
 * InitCaptain. The first test works on the reflected field tables: it fills both records, runs the
 * copy and compares field by field, so that it accounts for the whole live record. The later tests
 * use a small hand-made trader or a single value to settle how deep the copy goes: number lists
 * belong to one captain, the weapon list is new but points to the same weapon components, and the
 * integer merit arrives as a float.
 */
#include "core/CaptainDateX.h"

#include <gtest/gtest.h>

#include "core/RecordValues.h"
#include "ships/NormalTurretCtrl.h"
#include "support/EngineFixture.h"

using records_test::FillDistinct;
using records_test::SameValue;

class CaptainDateXTest : public eng::test::EngineFixture {
 protected:
  static CaptainDateX* NewCaptain(const std::string& name = "captain") {
    return eng::GameObject::Create(name)->AddComponent<CaptainDateX>();
  }
  // The field tables take an untyped owner address. Casting to eng::Component* first fixes which
  // base the void* points at; a direct conversion could give another address if the class has
  // several bases.
  static void* Owner(CaptainDateX* c) { return static_cast<eng::Component*>(c); }
  // Lists are read by slot: slot 0 holds 12 of item 19, slot 1 is free (0 and 0), slot 2 holds 3
  // of item 34. The weapon lists pair up the same way, with a null weapon as the free slot.
  static CaptainM Trader() {
    CaptainM m;
    m.captainM_Id = 105;
    m.captainM_StoreItemId = {19, 0, 34};
    m.captainM_StoreItemNum = {12, 0, 3};
    m.captainM_StoreweaponOB = {eng::GameObject::Create("weapon")->AddComponent<NormalTurretCtrl>(), nullptr};
    m.captainM_StoreweaponNum = {1, 0};
    return m;
  }
};

TEST_F(CaptainDateXTest, InitCaptainCopiesEveryTemplateValueToItsLiveField) {
  // Template field, live field: the two stores and the merit have names of their own.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"captainM_Id", "captainDateX_Id"},
      {"captainM_sprite", "captainDateX_sprite"},
      {"captainM_name", "captainDateX_name"},
      {"captainM_enname", "captainDateX_enname"},
      {"captainM_StoreItemId", "captainDateX_StoreId"},
      {"captainM_StoreItemNum", "captainDateX_StoreItemNum"},
      {"captainM_StoreweaponOB", "captainDateX_weaponOB"},
      {"captainM_StoreweaponNum", "captainDateX_StoreweaponNum"},
      {"captianM_shipId", "captainDateX_shipId"},
      {"captianM_shipLevel", "captainDateX_shipLevel"},
      {"captianM_shipPoint", "captainDateX_shipPoint"},
      {"captianM_MaxshipPoint", "captainDateX_MaxshipPoint"},
      {"captianM_money", "captainDateX_money"},
      {"captianM_CampId", "captainDateX_CampId"},
      {"captianM_shipMaxNum", "captainDateX_shipMaxNum"},
      {"captianM_playerLike", "captainDateX_playerLike"},
      {"captianM_EXP", "captainDateX_Exp"},
      {"captianM_belonePlayer", "captainDateX_belonePlayer"}};
  CaptainM tmpl;
  // The template is filled with 1 and the captain with 2, so a field that the copy leaves out
  // keeps a value that does not match.
  FillDistinct(CaptainM::StaticType(), &tmpl, 1);
  CaptainDateX* captain = NewCaptain();
  CaptainDateX* before = NewCaptain("before");
  FillDistinct(CaptainDateX::StaticType(), Owner(captain), 2);
  // The snapshot must be taken after the fill and before InitCaptain, or the check of the kept
  // fields would compare the wrong state.
  records_test::CopyFields(CaptainDateX::StaticType(), Owner(captain), Owner(before));

  captain->InitCaptain(tmpl);

  for (const auto& [from, to] : pairs) {
    const eng::FieldInfo* f = CaptainM::StaticType().FindField(from);
    const eng::FieldInfo* t = CaptainDateX::StaticType().FindField(to);
    ASSERT_TRUE(f && t) << from << " / " << to;
    EXPECT_TRUE(SameValue(*f, &tmpl, *t, Owner(captain))) << to;
  }
  // What the template has no say in: the system id (not copied), the destroy flag and the ship.
  for (const char* kept : {"captainDateX_solarID", "captainDateX_shipMustDestroy", "captainDateX_shipDatx"}) {
    const eng::FieldInfo* f = CaptainDateX::StaticType().FindField(kept);
    EXPECT_TRUE(SameValue(*f, Owner(before), *f, Owner(captain))) << kept;
  }
  // 18 copied and 3 kept fields make 21. A new live field fails here until it is put in one of the
  // two lists.
  EXPECT_EQ(pairs.size() + 3, CaptainDateX::StaticType().fields.size());
}

TEST_F(CaptainDateXTest, CaptainsOfOneTemplateKeepSeparateGoods) {
  CaptainM tmpl = Trader();
  CaptainDateX* a = NewCaptain("a");
  CaptainDateX* b = NewCaptain("b");
  a->InitCaptain(tmpl);
  b->InitCaptain(tmpl);

  // a sells all of its first slot and takes in a new good.
  a->captainDateX_StoreId[0] = 0;
  a->captainDateX_StoreItemNum[0] = 0;
  a->captainDateX_StoreId[1] = 5;
  a->captainDateX_StoreItemNum[1] = 2;

  EXPECT_EQ(b->captainDateX_StoreId, (std::vector<int>{19, 0, 34}));
  EXPECT_EQ(b->captainDateX_StoreItemNum, (std::vector<int>{12, 0, 3}));
  EXPECT_EQ(tmpl.captainM_StoreItemId, (std::vector<int>{19, 0, 34}));
  EXPECT_EQ(tmpl.captainM_StoreItemNum, (std::vector<int>{12, 0, 3}));
}

TEST_F(CaptainDateXTest, WeaponStoreIsANewListOfTheSameWeaponRecords) {
  CaptainM tmpl = Trader();
  CaptainDateX* a = NewCaptain("a");
  a->InitCaptain(tmpl);
  ASSERT_EQ(a->captainDateX_weaponOB.size(), 2u);
  // Comparing addresses shows that the weapon component itself is shared and not cloned.
  EXPECT_EQ(a->captainDateX_weaponOB[0].get(), tmpl.captainM_StoreweaponOB[0].get());
  EXPECT_EQ(a->captainDateX_weaponOB[1], nullptr);

  a->captainDateX_weaponOB[0] = nullptr;  // sold
  a->captainDateX_StoreweaponNum[0] = 0;
  EXPECT_NE(tmpl.captainM_StoreweaponOB[0], nullptr);
  EXPECT_EQ(tmpl.captainM_StoreweaponNum[0], 1);
}

TEST_F(CaptainDateXTest, TemplateMeritBecomesAFloat) {
  struct Case {
    int exp;
    float merit;
  };
  // 5210000 is below 2^24 (16777216), so a float holds it exactly and plain equality is enough.
  for (const Case& c : {Case{1500, 1500.0f}, Case{0, 0.0f}, Case{5210000, 5210000.0f}}) {
    CaptainM tmpl;
    tmpl.captianM_EXP = c.exp;
    CaptainDateX* captain = NewCaptain();
    captain->InitCaptain(tmpl);
    EXPECT_EQ(captain->captainDateX_Exp, c.merit) << c.exp;
  }
}
