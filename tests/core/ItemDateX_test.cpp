/*
 * Checks that the template record ItemM and the live component ItemDateX stay parallel and that
 * InitItemdateX copies one into the other. Fields are paired through the reflected tables by the
 * stem after "item_" and "itemDatex_", so a field added to one record needs its partner in the
 * other and a new count in the first test.
 */
#include "core/ItemDateX.h"

#include <gtest/gtest.h>

#include "core/RecordValues.h"
#include "support/EngineFixture.h"

using records_test::FillDistinct;
using records_test::SameValue;

class ItemDateXTest : public eng::test::EngineFixture {
 protected:
  static ItemDateX* NewItem() { return eng::GameObject::Create("item")->AddComponent<ItemDateX>(); }
  static void* Owner(ItemDateX* i) { return static_cast<eng::Component*>(i); }
};

TEST_F(ItemDateXTest, BothRecordsHaveTheSameThirtyNineStems) {
  const auto& tmpl = ItemM::StaticType().fields;
  const auto& live = ItemDateX::StaticType().fields;
  ASSERT_EQ(tmpl.size(), 39u);
  ASSERT_EQ(live.size(), 39u);
  for (const eng::FieldInfo& f : tmpl) {
    // rfind from position 0 is a starts-with test. It must hold before substr(5) cuts the prefix:
    // item_price becomes price and then itemDatex_price.
    ASSERT_EQ(f.name.rfind("item_", 0), 0u) << f.name;
    EXPECT_TRUE(ItemDateX::StaticType().FindField("itemDatex_" + f.name.substr(5))) << f.name;
  }
}

TEST_F(ItemDateXTest, OnlyEndDelayAndMissileTurnStartNonZero) {
  ItemM tmpl;
  ItemDateX* item = NewItem();
  struct Start {
    const char* stem;
    float value;
  };
  for (const Start& s : {Start{"turret_endDelay", 0.5f}, Start{"turret_rotateMissileSpeed", 10.0f}}) {
    // address gives an untyped pointer, so the stems listed above must name float fields.
    EXPECT_EQ(*static_cast<float*>(ItemM::StaticType().FindField(std::string("item_") + s.stem)->address(&tmpl)),
              s.value);
    EXPECT_EQ(*static_cast<float*>(
                  ItemDateX::StaticType().FindField(std::string("itemDatex_") + s.stem)->address(Owner(item))),
              s.value);
  }
  EXPECT_EQ(tmpl.item_id, 0);
  EXPECT_EQ(tmpl.item_price, 0.0f);
  EXPECT_EQ(item->itemDatex_turret_HeadingLimit, eng::Vector2(0, 0));
  EXPECT_TRUE(item->itemDatex_type.empty());
}

TEST_F(ItemDateXTest, InitItemdateXCopiesEveryValue) {
  ItemM tmpl;
  FillDistinct(ItemM::StaticType(), &tmpl, 1);
  ItemDateX* item = NewItem();
  FillDistinct(ItemDateX::StaticType(), Owner(item), 2);

  // The item itself is returned, which allows creation and filling in one expression, as in the
  // next test.
  EXPECT_EQ(item->InitItemdateX(tmpl), item);

  for (const eng::FieldInfo& live : ItemDateX::StaticType().fields) {
    // 10 is the length of "itemDatex_".
    const eng::FieldInfo* from = ItemM::StaticType().FindField("item_" + live.name.substr(10));
    ASSERT_NE(from, nullptr) << live.name;
    EXPECT_TRUE(SameValue(*from, &tmpl, live, Owner(item))) << live.name;
  }
}

TEST_F(ItemDateXTest, AnInstanceChangesItsOwnValuesOnly) {
  ItemM blueprint;
  blueprint.item_id = 55;
  blueprint.item_type = "设计图";
  blueprint.item_price = 8000;
  blueprint.item_DesignShipIdRungs = 100;
  ItemDateX* instance = NewItem()->InitItemdateX(blueprint);
  instance->itemDatex_DesignShipIdRungs = 50;
  instance->itemDatex_price = 4000;
  // Gives 4 + 550000 = 550004, built from the blueprint's id 55, while the blueprint's own field
  // stays 0.
  instance->itemDatex_Secnodid = 4 + 55 * 10000;
  EXPECT_EQ(blueprint.item_DesignShipIdRungs, 100);
  EXPECT_EQ(blueprint.item_price, 8000.0f);
  EXPECT_EQ(blueprint.item_Secnodid, 0);
}
