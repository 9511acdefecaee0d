// The store service: the slot rules every store keeps, the flagship's cargo load, blueprint
// instances handed out once per grid fill, weapons, and the start-up stock.
#include "support/ShipFixtures.h"

namespace battle_test {
namespace {

// Each slot is a pair of entries at the same index in captainDateX_StoreId and
// captainDateX_StoreItemNum, so the helpers set and read both lists together. An id of 0 marks a
// free slot.
class ShopTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    flagship = AddFleetShip();
    // An item weighs half its id, so a load can be worked out from the goods: two of item 5 add 2
    // × 2.5 = 5.
    for (ItemDateX* item : Items()) item->itemDatex_weight = 0.5f * (float)item->itemDatex_id;
  }
  std::vector<ItemDateX*> Items() {
    std::vector<ItemDateX*> out;
    for (auto& r : systemManager->_Basic_itemDateXArray) out.push_back(r.get());
    return out;
  }
  // Both lists are padded with zeros to kGoodsSlots, so a test that names two slots leaves the
  // rest free. A test that wants a full store has to pass kGoodsSlots entries itself.
  void SetGoods(std::vector<int> ids, std::vector<int> counts) {
    ids.resize(kGoodsSlots, 0);
    counts.resize(kGoodsSlots, 0);
    Store().captainDateX_StoreId = ids;
    Store().captainDateX_StoreItemNum = counts;
  }
  std::vector<int> Ids(size_t n) { return {Store().captainDateX_StoreId.begin(), Store().captainDateX_StoreId.begin() + n}; }
  std::vector<int> Counts(size_t n) {
    return {Store().captainDateX_StoreItemNum.begin(), Store().captainDateX_StoreItemNum.begin() + n};
  }
  CaptainDateX& Store() { return *flagship.captain; }
  // A blueprint instance of item `id` for design `design`, appended to the catalogue.
  ItemDateX* Blueprint(int id, int design) {
    auto* item = GameObject::Create("itemSlotNew")->AddComponent<ItemDateX>();
    item->itemDatex_id = id;
    item->itemDatex_type = "设计图";
    item->itemDatex_DesignShipId = design;
    // Blueprint(60, 9) gets 9 + 60 × 10000 = 600009. Two calls with the same arguments share this
    // number, so tests tell the instances apart by pointer.
    item->itemDatex_Secnodid = design + id * 10000;
    item->itemDatex_weight = 3;
    systemManager->_Basic_itemDateXArray.push_back(item);
    return item;
  }
  TestShip flagship;
};

TEST_F(ShopTest, AddingGoodsTakesTheFirstFreeOrMatchingSlot) {
  struct Case {
    std::vector<int> ids, counts, wantIds, wantCounts;
  };
  // Slots are scanned in order. The first case tops up 3 to 5. In the second a free slot comes
  // before the matching one and wins, so item 5 ends up in two slots. In the third a count of -1
  // makes the slot free although its id is 7, and the new count is 2, not -1 + 2.
  for (const Case& c : {Case{{5, 0}, {3, 0}, {5, 0}, {5, 0}}, Case{{0, 5}, {0, 3}, {5, 5}, {2, 3}},
                        Case{{7, 5}, {-1, 3}, {5, 5}, {2, 3}}}) {
    SetGoods(c.ids, c.counts);
    // The load is reset so that each case measures only its own two units.
    flagship.data->ShipDateX_Nowvolme = 0;
    EXPECT_TRUE(shop->GetAddItem(flagship.captain, 5, 2));
    EXPECT_EQ(Ids(2), c.wantIds);
    EXPECT_EQ(Counts(2), c.wantCounts);
    EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 2 * 2.5f);
  }
}

TEST_F(ShopTest, AFullStoreLosesTheGoods) {
  // Every slot holds item 3, so item 4 finds neither a match nor a free slot.
  SetGoods(std::vector<int>(kGoodsSlots, 3), std::vector<int>(kGoodsSlots, 1));
  EXPECT_FALSE(shop->GetAddItem(flagship.captain, 4, 1));
  EXPECT_EQ(GoodsOf(Store(), 4), 0);
  // A refused add must leave the load alone, or the ship would carry weight for goods it doesn't
  // have.
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 0);
}

TEST_F(ShopTest, ZerosMoveToTheEnd) {
  std::vector<int> list = {0, 0, 7, 0, 9};
  shop->InitItemList(list);
  // The filled entries keep their order: 7 stays ahead of 9.
  EXPECT_EQ(list, (std::vector<int>{7, 9, 0, 0, 0}));
}

TEST_F(ShopTest, SellingTriesOnlyTheFirstMatchingSlotAndClearsAnEmptiedOne) {
  SetGoods({8, 8}, {2, 10});
  // The store holds 12 units of item 8, yet 3 are refused because the first matching slot has only
  // 2 and the second is not tried.
  EXPECT_FALSE(shop->SellItem(flagship.captain, 8, 3));
  EXPECT_EQ(Counts(2), (std::vector<int>{2, 10}));
  EXPECT_TRUE(shop->SellItem(flagship.captain, 8, 2));
  // The id is cleared along with the count, which makes the slot free again.
  EXPECT_EQ(Ids(2), (std::vector<int>{0, 8}));
  EXPECT_EQ(Counts(2), (std::vector<int>{0, 10}));
  EXPECT_FALSE(shop->SellItem(flagship.captain, 9, 1));
}

TEST_F(ShopTest, ConsumingTakesOnlyFromTheFirstSlotThatHoldsTheId) {
  struct Case {
    std::vector<int> ids, counts;
    int n;
    std::vector<int> wantIds, wantCounts;
  };
  // Taking the last unit clears the id too, as in the first case. In the second, slot 0 carries
  // the id with a count of 0, so it is passed over and keeps its id while 5 becomes 3. In the
  // third, slot 0 covers the request alone.
  for (const Case& c : {Case{{34, 12, 34}, {1, 4, 3}, 1, {0, 12, 34}, {0, 4, 3}},
                        Case{{34, 34}, {0, 5}, 2, {34, 34}, {0, 3}},
                        Case{{34, 34}, {6, 5}, 2, {34, 34}, {4, 5}}}) {
    SetGoods(c.ids, c.counts);
    shop->MoveDownItemNum(flagship.captain, 34, c.n);
    EXPECT_EQ(Ids(c.ids.size()), c.wantIds);
    EXPECT_EQ(Counts(c.ids.size()), c.wantCounts);
  }
  SetGoods({34}, {1});
  EXPECT_TRUE(shop->CheckHaveItemId(flagship.captain, 34));
  EXPECT_FALSE(shop->CheckHaveItemId(flagship.captain, 99));
}

TEST_F(ShopTest, ANewBlueprintNeedsAnEmptySlot) {
  auto& templates = GameDateManager::Instance().itemDataArray;
  // Templates are looked up by index here, so the array must reach past 7 before entry 7 is filled
  // in.
  templates.resize(51);
  templates[7].item_id = 7;
  templates[7].item_type = "设计图";
  templates[7].item_weight = 3;
  templates[7].item_price = 200;
  templates[7].item_DesignShipId = 9;
  systemManager->_Basic_itemDateXArray[7]->itemDatex_DesignShipId = 9;
  const size_t catalogue = systemManager->_Basic_itemDateXArray.size();

  SetGoods(std::vector<int>(kGoodsSlots, 3), std::vector<int>(kGoodsSlots, 1));
  shop->CreateNewDesignItem(flagship.captain, 9, 50);
  EXPECT_EQ(systemManager->_Basic_itemDateXArray.size(), catalogue);
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 0);
  EXPECT_EQ(GoodsOf(Store(), 7), 0);
  // A refused blueprint must not leave its object behind in the scene.
  EXPECT_EQ(GameObject::Find("itemSlotNew"), nullptr);

  // Slot 4 is freed through both its count and its id, which makes it the one place the blueprint
  // can go.
  Store().captainDateX_StoreItemNum[4] = 0;
  Store().captainDateX_StoreId[4] = 0;
  shop->CreateNewDesignItem(flagship.captain, 9, 50);
  ASSERT_EQ(systemManager->_Basic_itemDateXArray.size(), catalogue + 1);
  ItemDateX* made = systemManager->_Basic_itemDateXArray.back().get();
  EXPECT_EQ(made->itemDatex_Secnodid, 9 + 7 * 10000);
  // The third argument works as a percentage of the template price: 200 × 50 / 100 = 100.
  EXPECT_FLOAT_EQ(made->itemDatex_price, 100);
  EXPECT_EQ(Store().captainDateX_StoreId[4], 7);
  EXPECT_EQ(Store().captainDateX_StoreItemNum[4], 1);
  // The template's weight of 3 is what counts; SetUp's rule would give an item of id 7 a weight of
  // 3.5.
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 3);
}

TEST_F(ShopTest, EachBlueprintSlotGetsItsOwnInstanceInOneFill) {
  ItemDateX* first = Blueprint(60, 9);
  ItemDateX* second = Blueprint(60, 9);
  EXPECT_EQ(shop->FindItem(60), first);
  EXPECT_EQ(shop->FindItem(60), second);
  // FindItem notes the instances it has handed out in designLisTemp, so a third request finds none
  // left.
  EXPECT_EQ(shop->FindItem(60), nullptr);
  // Clearing the list starts a new fill. Without this, a second fill would get null for blueprints
  // that are still owned.
  shop->designLisTemp.clear();
  EXPECT_EQ(shop->FindItem(60), first);
  EXPECT_EQ(shop->GetAllDesignItem().size(), 2u);
}

TEST_F(ShopTest, DestroyingABlueprintReleasesItsWeight) {
  ItemDateX* bp = Blueprint(60, 9);
  flagship.data->ShipDateX_Nowvolme = 10;
  shop->DestroyDesignItem(bp);
  // The load falls by the blueprint's own weight: 10 - 3 = 7.
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 7);
  EXPECT_EQ(shop->GetAllDesignItem().size(), 0u);
}

TEST_F(ShopTest, AWeaponIsCopiedIntoTheFirstEmptySlot) {
  NormalTurretCtrl* live = prefab->gameobject_weaponList[1]->GetComponent<NormalTurretCtrl>();
  // Slot 0 is taken by the live weapon, so the copy must land in slot 1.
  Store().captainDateX_weaponOB[0] = live;
  EXPECT_TRUE(shop->GetAddWeapon(flagship.captain, live, 2, 4));
  NormalTurretCtrl* copy = Store().captainDateX_weaponOB[1].get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, live);
  EXPECT_EQ(copy->weapon_star, 4);
  // The star is written to the copy alone; the live weapon belongs to the shared prefab list.
  EXPECT_EQ(live->weapon_star, 1);
  EXPECT_EQ(copy->weapon_id, live->weapon_id);
  EXPECT_EQ(Store().captainDateX_StoreweaponNum[1], 2);
  EXPECT_EQ(copy->transform()->parent(), player->transform());

  for (auto& slot : Store().captainDateX_weaponOB) slot = live;
  EXPECT_FALSE(shop->GetAddWeapon(flagship.captain, live, 1, 1));
  // The last argument is the slot index. All slots hold the same weapon here, so the weapon alone
  // couldn't say which one to empty.
  shop->GetSellWeapon(flagship.captain, live, 3);
  EXPECT_FALSE(Store().captainDateX_weaponOB[3]);
  EXPECT_EQ(Store().captainDateX_StoreweaponNum[3], 0);
}

TEST_F(ShopTest, HomeStationStockIsFiveOfEachOfTheFirstTwoWeapons) {
  TestShip station = MakeShip("Station", 300, 0, kPointAt);
  // Both lists start with no entries, so InitWeapon has to add the ten slots itself.
  station.captain->captainDateX_weaponOB.clear();
  station.captain->captainDateX_StoreweaponNum.clear();
  shop->InitWeapon(station.captain);
  ASSERT_EQ(station.captain->captainDateX_weaponOB.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    // The slots refer to the prefab list's own objects, not to copies.
    EXPECT_EQ(station.captain->captainDateX_weaponOB[i]->gameObject(), prefab->gameobject_weaponList[i < 5 ? 0 : 1].get());
    EXPECT_EQ(station.captain->captainDateX_StoreweaponNum[i], 1);
  }
}

TEST_F(ShopTest, StartingCountsFillOnlyFilledSlots) {
  SetGoods({34, 0, 28}, {0, 0, 0});
  // The counts are random, hence the many rounds. Counts are replaced, not added to: two rounds of
  // at least 5 would already pass the limit of 9. The upper argument, 10, is itself excluded.
  for (int round = 0; round < 50; ++round) {
    shop->InitGameCaptianItemNum(flagship.captain, 5, 10);
    EXPECT_GE(Store().captainDateX_StoreItemNum[0], 5);
    EXPECT_LE(Store().captainDateX_StoreItemNum[0], 9);
    EXPECT_EQ(Store().captainDateX_StoreItemNum[1], 0);
    EXPECT_GE(Store().captainDateX_StoreItemNum[2], 5);
  }
}

TEST_F(ShopTest, DistinctWeaponsFillTheStoreUntilTheCatalogueRunsOut) {
  shop->InitGameCaptianWeaponNum(flagship.captain, 1, 3);
  std::vector<NormalTurretCtrl*> seen;
  for (auto& w : Store().captainDateX_weaponOB)
    if (w) seen.push_back(w.get());
  // The store has room to spare, so each weapon in the catalogue appears once and the remaining
  // slots stay empty.
  EXPECT_EQ(seen.size(), prefab->gameobject_weaponList.size());
  // std::unique only finds equal neighbours, so the pointers are sorted first.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

}  // namespace
}  // namespace battle_test
