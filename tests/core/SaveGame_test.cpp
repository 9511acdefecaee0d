// The saved games: the key format, the save's transaction, the load's rebuild of the fleet, and what
// a load does with a damaged slot.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <variant>

#include "core/EventCenter.h"
#include "core/SaveM.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "ships/WarInfoFeed.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"
#include "support/EngineFixture.h"
#include "tests/support/ShipBuilder.h"
#include "support/TempDir.h"

using namespace savegame;
using savefleet::kFleet;
using savefleet::kMounts;
using savefleet::kUnequippedMount;

namespace {

using Snapshot = std::map<std::string, eng::PrefValue>;

// Scene names the key matcher accepts. A key that ends in a name not listed here, such as
// "timeYear_1_Solar02", belongs to no slot, so SlotKeys(1) leaves it out and SlotKeys(1, false)
// returns it. A scene added to these tests has to be added here too.
const std::vector<std::string> kScenes = {"MainUI", "Solar01", "SolarWargame"};

// The keys of slot s (any scene), or of every other slot.
Snapshot SlotKeys(int s, bool ofSlot = true) {
  // With ofSlot false the result holds whatever the matcher refuses for slot s: the keys of the
  // other slots, and also keys of no slot at all, such as a preference like "musicVolume". That is
  // why an empty result proves that a save wrote nothing outside its own slot.
  Snapshot out;
  const SlotKeyMatcher matches(s, kScenes);
  for (auto& [k, v] : eng::Prefs::Snapshot())
    if (matches(k) == ofSlot) out.emplace(k, v);
  return out;
}

// Drops the values, so two stores can be compared by which keys they hold. That is the question
// when looking for keys left over from a bigger save.
std::set<std::string> KeySet(const Snapshot& snap) {
  std::set<std::string> out;
  for (auto& [k, v] : snap) out.insert(k);
  return out;
}

// Counts error lines that carry the "Saved game:" mark. Errors from the store itself, such as the
// one saying that its file is damaged, have other text and stay out of the count, so a test can
// expect an exact number from the load alone.
int SavedGameErrors(const eng::LogCapture& log) {
  int n = 0;
  for (const eng::LogLine& l : log.lines())
    if (l.level == eng::LogLevel::Error && l.text.find("Saved game:") != std::string::npos) ++n;
  return n;
}

// A good save of slot 1 damaged one way, and what its load still brings back.
struct DamageRow {
  // A borrowed pointer, used for SCOPED_TRACE. A row whose text is built at run time needs a
  // string that outlives the row, as the names vector in the maxima test provides.
  const char* what;
  // Runs after the save and before the load, straight on the open store, so it can put in values
  // that a save would not write.
  std::function<void()> damage;
  size_t fleet;  // captains loaded
  int errors;    // "Saved game:" error lines
  // Runs last, on the loaded scene, after the size, pairing and error checks of LoadDamaged.
  std::function<void(savefleet::Scene&)> check;
};

// Fixture for saves of the hand-made fleet. Each test starts with an empty memory store and a new
// Scene holding no captains. A test that needs a file opens it itself and goes back to a memory
// store at the end, so the file is let go before its folder is.
class SaveGameTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Prefs::OpenMemory();
    // Comes last because the Scene's constructor creates its managers in the world that
    // EngineFixture has just set up, and copies the design tables that its destructor puts back.
    scene = std::make_unique<savefleet::Scene>();
  }
  void TearDown() override {
    // The scene goes before the engine because its destructor still uses GameDateManager, and its
    // templates are engine objects. The new memory store and the load index of -1 follow, since
    // both are global and would otherwise reach the next test.
    scene.reset();
    EngineFixture::TearDown();
    eng::Prefs::OpenMemory();
    NewOrLoad::loadindex = -1;
  }

  // Makes sceneName the running scene first, since SaveGame refuses a scene that is not the one
  // running. Tests of that refusal call SaveGame directly, because this helper would hide it.
  bool Save(int slot, const std::string& sceneName = "Solar01") {
    eng::World::SetActiveSceneName(sceneName);
    return scene->systemManager->SaveGame(slot, sceneName);
  }
  // Drops the fleet and loads slot `slot` of `sceneName` as start-up does.
  void Reload(int slot, const std::string& sceneName = "Solar01") {
    // Destroys captains, ships, stored weapons and blueprints but leaves the preference store
    // alone, so whatever the fleet lists hold afterwards was made by the load. The slot goes in
    // through NewOrLoad::loadindex because LoadGame takes no slot number, so it must be set before
    // the call.
    scene->ClearFleet();
    NewOrLoad::loadindex = slot;
    scene->systemManager->LoadGame(sceneName);
  }
  PlayerManager& pm() { return *scene->player; }
  // Each row on a fresh save of the test fleet in slot 1 of the store open now: the load completes
  // with the two fleet lists parallel, the player's captain first, and the errors the row expects.
  template <class Rows>
  void LoadDamaged(const Rows& rows) {
    for (const DamageRow& r : rows) {
      SCOPED_TRACE(r.what);
      // The fleet and the store are both emptied before each row. MakeFleet appends to the fleet
      // lists, so without ClearFleet the second row would save ten captains, and without DeleteAll
      // a key added by one row's damage could reach the next.
      scene->ClearFleet();
      eng::Prefs::DeleteAll();
      scene->MakeFleet();
      ASSERT_TRUE(Save(1));
      // Moves the clock away from the saved 2623, so a row can tell a year that was loaded from
      // one that was refused. The row with the year as a float expects 2620, the running clock's
      // value, to stay.
      scene->clock->timeYear = 2620;
      r.damage();
      // Starts after the save and the damage, so the lines counted below come from the load alone.
      eng::LogCapture log;
      Reload(1);
      EXPECT_EQ(pm()._PlayerCaptainList.size(), r.fleet);
      EXPECT_EQ(pm()._PlayerShipList.size(), r.fleet);
      // The two lists are read by the same index elsewhere, so a captain who is skipped must leave
      // no gap in either. With captain 3 of five refused, the old captain 4 has to be at index 3
      // in both.
      for (size_t i = 0; i < pm()._PlayerCaptainList.size(); ++i)
        EXPECT_EQ(pm()._PlayerCaptainList[i]->captainDateX_shipDatx->gameObject(), pm()._PlayerShipList[i].get());
      // Template id 0 is the flagship's captain. A row that loses the flagship expects an empty
      // fleet instead of another captain moving up to the front, so there is nothing to check
      // then.
      if (!pm()._PlayerCaptainList.empty()) {
        EXPECT_EQ(scene->Captain(0).captainDateX_Id, 0);
      }
      EXPECT_EQ(SavedGameErrors(log), r.errors);
      // The checks reach captains through Scene::Captain, which uses at(), so a fleet shorter than
      // a row counts on throws instead of being read past its end.
      r.check(*scene);
    }
  }
  // The fleet cut down to its first `n` ships, for tests that save many times over.
  void KeepShips(size_t n) {
    // Shortens both lists by the same amount to keep them parallel. The captains cut off are not
    // destroyed here; they just stop being part of what is saved. n must not be more than the
    // current size, or resize would add entries without a ship.
    pm()._PlayerCaptainList.resize(n);
    pm()._PlayerShipList.resize(n);
  }

  std::unique_ptr<savefleet::Scene> scene;
};

// ---- the format ----

TEST(SaveKeysTest, EveryFormSpellsItsKeyAsStored) {
  // The built key and the text a store holds for it. The second column is written out by hand, not
  // put together from the same constants, so a change of spelling that would make existing saves
  // unreadable fails here.
  struct Row {
    std::string built, stored;
  };
  // The captain's index follows the field name without a separator, then come the slot and the
  // scene. "_captainDateX_money1_2_Solar01" is captain 1 in slot 2. An entry key has one number
  // more, captain, entry, slot, so "..StoreItemNum0_2_1_Solar01" is entry 2 of captain 0 in slot
  // 1. A weapon key puts its store slot or mount number after the scene instead.
  const Row rows[] = {
      {HeaderKey(2), "SceneManager2"},
      {SlotKey(kYear, 0, "Solar01"), "timeYear_0_Solar01"},
      {SlotKey(kCaptainCount, 1, "SolarWargame"), "_PlayerCaptainList_Count_1_SolarWargame"},
      {CaptainKey("_captainDateX_money", 1, 2, "Solar01"), "_captainDateX_money1_2_Solar01"},
      {CaptainKey(kHoldCount, 0, 1, "Solar01"), "captainDateX_StoreItemNumCount0_1_Solar01"},
      {EntryKey(kHoldNum, 0, 2, 1, "Solar01"), "_captainDateX_StoreItemNum0_2_1_Solar01"},
      {EntryKey(kBayId, 3, 1, 0, "SolarWargame"), "ship_ShipDateX_fighterIDList3_1_0_SolarWargame"},
      {WeaponKey(kStoreId, 0, 1, "Solar01", 3), "playerStore_weapon_weapon_id0_1_Solar01_3"},
      {WeaponKey(kMountId, 2, 0, "Solar01", 14), "weapon_weapon_id2_0_Solar01_14"},
      {BlueprintKey("itemDatex_price", 5, 1, "Solar01"), "itemDatex_price5_1_Solar01"},
      {SlotKey(kBlueprintCount, 1, "Solar01"), "NewitemDatex_count_1_Solar01"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.built, r.stored);
}

TEST(SaveKeysTest, SlotKeysAreTheFormatsKeysOfThatSlotOnly) {
  struct Row {
    const char* key;
    int slot;
    // The expected answer: whether the key is one of that slot's.
    bool of;
  };
  // A matcher has to read the whole key by the form of its field. Looking for "_1_" is not enough:
  // "_captainDateX_StoreItemNum0_1_2_Solar01" contains it but is entry 1 of slot 2. A prefix is
  // not enough either, as "SceneManager12" begins with slot 1's header key. SlotKeys sorts a store
  // with the same rules, so a mistake here would also mislead the tests below.
  const Row rows[] = {
      {"SceneManager1", 1, true},
      {"SceneManager1", 0, false},
      {"SceneManager12", 1, false},
      {"timeYear_1_Solar01", 1, true},
      {"timeYear_1_Solar01", 2, false},
      {"timeYear_1_Solar02", 1, false},  // no such scene
      {"_captainDateX_money1_2_Solar01", 2, true},
      {"_captainDateX_money1_2_Solar01", 1, false},
      {"_captainDateX_StoreItemNum0_1_2_Solar01", 2, true},  // entry 1 of slot 2, not slot 1
      {"_captainDateX_StoreItemNum0_1_2_Solar01", 1, false},
      {"ship_ShipDateX_MaxHP_LV0_1_Solar01", 1, true},
      {"ship_ShipDateX_MaxHP0_1_Solar01_3", 1, false},  // a captain key has no index
      {"playerStore_weapon_weapon_id0_1_Solar01_3", 1, true},
      {"playerStore_weapon_weapon_id0_1_Solar01", 1, false},
      {"weapon_weapon_id01_1_Solar01_3", 1, false},  // leading zero
      {"musicVolume", 1, false},
  };
  // The key and slot are printed on failure because most rows differ from their neighbour in one
  // number.
  for (const Row& r : rows) EXPECT_EQ(IsSlotKey(r.key, r.slot, kScenes), r.of) << r.key << " slot " << r.slot;
}

TEST_F(SaveGameTest, AFleetSavedWritesEveryFamilyUnderItsKeys) {
  scene->MakeFleet();
  // Slot 2 is used with captains 1, 3 and 4, so a key with its captain and slot numbers swapped
  // would not be found.
  ASSERT_TRUE(Save(2));
  EXPECT_EQ(eng::Prefs::GetString("SceneManager2"), "Solar01");
  EXPECT_EQ(eng::Prefs::GetInt("timeYear_2_Solar01"), 2623);
  EXPECT_EQ(eng::Prefs::GetInt("timemoth_2_Solar01"), 7);
  EXPECT_EQ(eng::Prefs::GetInt("timeday_2_Solar01"), 19);
  EXPECT_EQ(eng::Prefs::GetInt("_PlayerCaptainList_Count_2_Solar01"), 5);
  EXPECT_EQ(eng::Prefs::GetInt("_laststationID_2_Solar01"), 2);
  EXPECT_EQ(eng::Prefs::GetInt("_PlayergameTypewarNum_2_Solar01"), 6);
  EXPECT_EQ(eng::Prefs::GetFloat("_captainDateX_money1_2_Solar01"), scene->Captain(1).captainDateX_money);
  // The value is the captain's template id, not the place in the fleet: index 3 of kFleet is
  // captain 101. In the same way the ship of captain 2 names its captain as 5 below.
  EXPECT_EQ(eng::Prefs::GetInt("_captainDateX_Id3_2_Solar01"), 101);
  EXPECT_EQ(eng::Prefs::GetString("ship_ShipDateX_ShipOBName4_2_Solar01"), "fleet ship 4");
  EXPECT_EQ(eng::Prefs::GetInt("ship_ShipDateX_ShipID4_2_Solar01"), 18);
  EXPECT_EQ(eng::Prefs::GetInt("ship_ShipDateX_captainer2_2_Solar01"), 5);
  // The shield's maximum, though the shield is down.
  EXPECT_EQ(scene->Ship(0).ShipDateX_shieldNowNum, 0);
  EXPECT_EQ(eng::Prefs::GetFloat("ship_ShipDateX_shieldNum0_2_Solar01"), scene->Ship(0).ShipDateX_shieldMaxNum);
  // Works for the flagship alone. MakeFleet halves the hull before it pays for the hull levels,
  // and the flagship, at level 1, pays for none, so its hull is still exactly half its maximum.
  // Ship 1, at level 2, has had its maximum raised once since then.
  EXPECT_EQ(eng::Prefs::GetFloat("ship_ShipDateX_NowHP0_2_Solar01"), scene->Ship(0).ShipDateX_MaxHP / 2);
  // Every key written is one of slot 2's.
  EXPECT_TRUE(SlotKeys(2, false).empty());
}

TEST_F(SaveGameTest, GoodsInSlotsZeroTwoAndFiveAreEntriesZeroToTwo) {
  scene->MakeFleet();
  // Leaves goods in slots 0, 2 and 5, the three the test is named for.
  scene->SetGoods(scene->Captain(0), 7, 0, 0);  // no blueprint here
  ASSERT_TRUE(Save(1));
  EXPECT_EQ(eng::Prefs::GetInt("captainDateX_StoreItemNumCount0_1_Solar01"), 3);
  // Empty hold slots are passed over and the entries numbered without gaps: slot 0 becomes entry
  // 0, slot 2 entry 1 and slot 5 entry 2. The slot numbers are not stored, so a load cannot put
  // the goods back where they were.
  const int ids[] = {34, 19, 28}, nums[] = {12, 4, 150};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(eng::Prefs::GetInt(EntryKey(kHoldId, 0, k, 1, "Solar01")), ids[k]);
    EXPECT_EQ(eng::Prefs::GetInt(EntryKey(kHoldNum, 0, k, 1, "Solar01")), nums[k]);
  }
  // The entries end where the count says. A fourth one would be left over or an empty slot written
  // by mistake.
  EXPECT_FALSE(eng::Prefs::HasKey(EntryKey(kHoldNum, 0, 3, 1, "Solar01")));
}

TEST_F(SaveGameTest, FourBaysWriteFourGroupsEmptyOnesIncluded) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(1));
  // Unlike goods, bays are not packed: the entry number is the bay number. Bay 1 with no drones
  // aboard still has to write its capacity 5 and type 2, and bay 3, which is 0 throughout, still
  // writes its group, or the bays behind an empty one would move up on load.
  const int max[] = {10, 5, 10, 0}, num[] = {7, 0, 3, 0}, id[] = {4, 2, 6, 0};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(eng::Prefs::GetInt(EntryKey(kBayMax, 0, b, 1, "Solar01")), max[b]) << b;
    EXPECT_EQ(eng::Prefs::GetInt(EntryKey(kBayNum, 0, b, 1, "Solar01")), num[b]) << b;
    EXPECT_EQ(eng::Prefs::GetInt(EntryKey(kBayId, 0, b, 1, "Solar01")), id[b]) << b;
  }
  EXPECT_FALSE(eng::Prefs::HasKey(EntryKey(kBayMax, 0, 4, 1, "Solar01")));
}

TEST_F(SaveGameTest, StoreGroupsAreNumberedByTheirSlotAndOnlyThePlayerHasThem) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(1));
  // The number after the scene is the store slot, so the second stored weapon is found under 3,
  // not 1. MakeFleet put catalogue entry 2 there, which has id 80, with star 4. Slot 0 holds entry
  // 0, id 76.
  EXPECT_EQ(eng::Prefs::GetInt("playerStore_weapon_weapon_id0_1_Solar01_3"), 80);
  EXPECT_EQ(eng::Prefs::GetInt("playerStore_weapon_weapon_index0_1_Solar01_3"), 3);
  EXPECT_EQ(eng::Prefs::GetString("playerStore_weapon_weapon_have0_1_Solar01_3"), "have");
  EXPECT_EQ(eng::Prefs::GetInt("playerStore_weapon_weapon_star0_1_Solar01_3"), 4);
  EXPECT_EQ(eng::Prefs::GetInt("playerStore_weapon_weapon_id0_1_Solar01_0"), 76);
  // An empty store slot has no marker at all, instead of a marker with another text.
  for (int w : {1, 2, 4})
    EXPECT_FALSE(eng::Prefs::HasKey(WeaponKey(kStoreHave, 0, 1, "Solar01", w))) << w;
  // Goes through the whole store, so a store group written for captains 1 to 4 is caught whatever
  // field it holds.
  for (auto& [k, v] : eng::Prefs::Snapshot())
    if (k.rfind("playerStore_", 0) == 0) {
      EXPECT_NE(k.find("0_1_Solar01_"), std::string::npos) << k;
    }
}

TEST_F(SaveGameTest, AMountWhoseWeaponIsNotKeptWritesNoGroup) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(1));
  for (int m = 0; m < kMounts; ++m) {
    // The flagship's template marks the weapon of mount 1 with turretIsUnequi 0, the other
    // templates mark all theirs with 1. The groups keep their mount numbers, so the flagship's
    // last weapon stays under 2 with index 2 even though mount 1 wrote nothing.
    const bool kept = m != kUnequippedMount;
    EXPECT_EQ(eng::Prefs::HasKey(WeaponKey(kMountId, 0, 1, "Solar01", m)), kept) << m;
    EXPECT_TRUE(eng::Prefs::HasKey(WeaponKey(kMountId, 1, 1, "Solar01", m))) << m;  // other ships keep all
  }
  EXPECT_EQ(eng::Prefs::GetInt(WeaponKey(kMountIndex, 0, 1, "Solar01", 2)), 2);
  EXPECT_EQ(eng::Prefs::GetInt(WeaponKey("weapon_weapon_Mother_index", 0, 1, "Solar01", 2)), 2);
  // MakeFleet gives the weapons of captain i level 2 + i, so captain 3 has 5.
  EXPECT_EQ(eng::Prefs::GetInt(WeaponKey("weapon_weapon_lvNum", 3, 1, "Solar01", 2)), 5);
}

TEST_F(SaveGameTest, BlueprintInstancesAreTheCatalogueRecordsNamedNew) {
  scene->MakeFleet();
  // A plain record, whose object name lacks "New", is put at the front of the list. If the save
  // counted it, the count would be 3 and item 3 would take entry 0; the entries must be numbered
  // among the instances alone, with 55 first.
  auto* plain = eng::GameObject::Create("itemSlot(Clone)")->AddComponent<ItemDateX>();
  plain->itemDatex_id = 3;
  scene->systemManager->_Basic_itemDateXArray.insert(scene->systemManager->_Basic_itemDateXArray.begin(), plain);
  ASSERT_TRUE(Save(1));
  EXPECT_EQ(eng::Prefs::GetInt("NewitemDatex_count_1_Solar01"), 2);
  EXPECT_EQ(eng::Prefs::GetInt("itemDatex_id0_1_Solar01"), 55);
  EXPECT_EQ(eng::Prefs::GetInt("itemDatex_id1_1_Solar01"), 61);
  // The second id joins the item and the ship design: design + item * 10000, here 10 + 61 * 10000
  // = 610010.
  EXPECT_EQ(eng::Prefs::GetInt("itemDatex_second_id1_1_Solar01"), 610010);
  EXPECT_EQ(eng::Prefs::GetInt("itemDatex_DesignShipIdRungs1_1_Solar01"), 80);
  EXPECT_EQ(eng::Prefs::GetInt("itemDatex_DesignShipId1_1_Solar01"), 10);
  EXPECT_EQ(eng::Prefs::GetFloat("itemDatex_price1_1_Solar01"), 1234.5f);
}

// ---- the save as a whole ----

TEST_F(SaveGameTest, SavingASlotAgainLeavesOneSetOfItsKeysAndTheOtherSlotsAsTheyWere) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(0));
  // Slot 2 is saved from another scene, so the snapshot of the other slots covers both scenes when
  // slot 1 is written again.
  ASSERT_TRUE(Save(2, "SolarWargame"));
  ASSERT_TRUE(Save(1));
  const Snapshot others = SlotKeys(1, false);
  // Fewer goods, weapons, blueprints and captains than the save before.
  scene->SetGoods(scene->Captain(0), 5, 0, 0);
  // Together with the goods taken from slot 5, the blueprint and the captain, this shrinks several
  // groups at once. The hold goes from four entries to three, so entry 3 of the earlier save has
  // to vanish, as do the store group of slot 3 and all of captain 4.
  scene->Captain(0).captainDateX_weaponOB[3] = nullptr;
  scene->systemManager->_Basic_itemDateXArray.pop_back();
  pm()._PlayerCaptainList.pop_back();
  pm()._PlayerShipList.pop_back();
  ASSERT_TRUE(Save(1));
  const Snapshot first = SlotKeys(1);
  // Saving an unchanged game a second time must change nothing, in keys or in values.
  ASSERT_TRUE(Save(1));
  EXPECT_EQ(SlotKeys(1), first);
  EXPECT_EQ(SlotKeys(1, false), others);
  // The same game saved into an empty store gives exactly the same keys: nothing was left over.
  eng::Prefs::OpenMemory();
  ASSERT_TRUE(Save(1));
  // The earlier checks could not show a leftover, as it would be in both snapshots of slot 1. A
  // store that never held the bigger game cannot have one, so any key more in the first set came
  // from the old save.
  EXPECT_EQ(KeySet(eng::Prefs::Snapshot()), KeySet(first));
}

TEST_F(SaveGameTest, SavingASlotFromAnotherSceneRemovesEveryKeyOfTheFirst) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(0));
  ASSERT_TRUE(Save(1));
  const Snapshot slot1 = SlotKeys(1);
  ASSERT_TRUE(Save(0, "SolarWargame"));
  // SlotKeys matches slot 0 in any known scene, so keys left from the save in Solar01 would be in
  // this loop.
  for (auto& [k, v] : SlotKeys(0)) EXPECT_EQ(k.find("Solar01"), std::string::npos) << k;
  EXPECT_EQ(eng::Prefs::GetString("SceneManager0"), "SolarWargame");
  // Makes sure the loop above had keys to look at.
  EXPECT_FALSE(SlotKeys(0).empty());
  EXPECT_EQ(SlotKeys(1), slot1);
}

TEST_F(SaveGameTest, AFullFiveShipFleetIsSavedInOneCommit) {
  scene->MakeFleet();
  for (int i = 0; i < 5; ++i) {
    CaptainDateX& c = scene->Captain(i);
    // Fills every hold slot, and the next loop every store slot, going round the four catalogue
    // weapons, so the save writes the largest groups this fleet can have.
    for (size_t j = 0; j < c.captainDateX_StoreId.size(); ++j) scene->SetGoods(c, (int)j, 1 + (int)j, 5);
  }
  for (int w = 0; w < (int)scene->Captain(0).captainDateX_weaponOB.size(); ++w) scene->StoreWeapon(w, w % 4, 1, 1);
  const auto commits = eng::Prefs::Store().CommitCount();
  const auto writes = eng::Prefs::Store().WriteCount();
  ASSERT_TRUE(Save(1));
  // Over 500 writes must share one commit. One commit for each key would leave a half-written slot
  // behind if the game stopped in between, which the killed-process test further down looks for.
  EXPECT_EQ(eng::Prefs::Store().CommitCount() - commits, 1);
  EXPECT_GT(eng::Prefs::Store().WriteCount() - writes, 500);
}

TEST_F(SaveGameTest, ASaveThatCannotBeMadeAnswersFalseAndWritesNothing) {
  scene->MakeFleet();
  ASSERT_TRUE(Save(1));
  const Snapshot before = eng::Prefs::Snapshot();
  eng::World::SetActiveSceneName("Solar01");
  // These calls go straight to SaveGame with Solar01 running. The helper would make each named
  // scene the running one, and the fourth call would then succeed. Slots run from 0 to 2, so -1
  // and 3 lie just outside.
  EXPECT_FALSE(scene->systemManager->SaveGame(-1, "Solar01"));
  EXPECT_FALSE(scene->systemManager->SaveGame(3, "Solar01"));
  EXPECT_FALSE(scene->systemManager->SaveGame(1, "Solar02"));       // no such scene
  EXPECT_FALSE(scene->systemManager->SaveGame(1, "SolarWargame"));  // not the scene that runs
  // A captain who lost his ship: the save stops half way and is undone.
  scene->Captain(3).captainDateX_shipDatx = nullptr;
  EXPECT_FALSE(scene->systemManager->SaveGame(1, "Solar01"));
  // Compares the whole store with its values, so it also shows that keys of the old save which
  // were removed or overwritten before the failure are back.
  EXPECT_EQ(eng::Prefs::Snapshot(), before);
}

TEST_F(SaveGameTest, AFailureAtAnyWriteLeavesThePreviousSaveWholeAndLoadable) {
  scene->MakeFleet();
  KeepShips(3);
  ASSERT_TRUE(Save(1));
  ASSERT_TRUE(Save(0));
  const Snapshot before = eng::Prefs::Snapshot();
  // Builds a new memory store with the rows as they were before. It is needed after the counting
  // save below, which really replaces slot 1; the loop must start from the same store that was
  // counted, or the number of writes would not fit.
  auto restore = [&] {
    eng::Prefs::OpenMemory();
    for (auto& [k, v] : before) eng::Prefs::Store().Set(k, v);
  };
  // Another game to save over it: more money, other goods, one ship fewer.
  scene->Captain(0).captainDateX_money = 99;
  scene->SetGoods(scene->Captain(0), 9, 20, 3);
  KeepShips(2);
  // A trial run that counts the writes of the save, so the loop can fail the first, the last and
  // each one between. The bound of 200 guards against a count so low that the loop would prove
  // little.
  const auto start = eng::Prefs::Store().WriteCount();
  ASSERT_TRUE(Save(1));
  const int writes = static_cast<int>(eng::Prefs::Store().WriteCount() - start);
  ASSERT_GT(writes, 200);
  restore();
  for (int n = 1; n <= writes; ++n) {
    // Set again for each round because every round fails a later write. The snapshot check is an
    // ASSERT, since a store that was changed once would make the later rounds meaningless. Setting
    // 0 after the loop turns the failure off.
    eng::Prefs::Store().SetWriteFailureAt(n);
    EXPECT_FALSE(Save(1)) << "write " << n;
    ASSERT_EQ(eng::Prefs::Snapshot(), before) << "write " << n;
  }
  eng::Prefs::Store().SetWriteFailureAt(0);
  Reload(1);
  // Three captains and money of 1000.5 are the first game; the one that failed to save had two
  // captains and 99.
  ASSERT_EQ(pm()._PlayerCaptainList.size(), 3u);
  EXPECT_EQ(scene->Captain(0).captainDateX_money, 1000.5f);
}

// ---- the load ----

TEST_F(SaveGameTest, ARoundTripBringsBackEverySavedValue) {
  scene->MakeFleet();
  // Plain copies of the values, taken before the save. Reload destroys the captains and ships, so
  // references to them could not be compared afterwards.
  struct CaptainValues {
    int id, level, point, maxPoint, camp, maxNum, solar, like, belone;
    float money, exp;
    std::vector<int> ids, nums;
  };
  struct ShipValues {
    std::string ob, name, enname;
    int shipId, lvHp, lvEn, lvEnBack, lvSh, lvShBack;
    float maxHp, maxEn, shMax, enBack, shBack;
    std::vector<int> bayMax, bayNum, bayId;
    std::vector<std::array<float, 8>> mounts;  // id, star, level, weight, shield, armour, energy, missiles
  };
  // Puts a weapon's saved fields into one array, so that a whole weapon is compared with a single
  // ==. The integers are small enough to be exact as floats.
  auto weaponValues = [](const NormalTurretCtrl& w) {
    return std::array<float, 8>{(float)w.weapon_id, (float)w.weapon_star, (float)w.weapon_Lvnum, w.weapon_weight,
                                w.shield_damge,     w.shipArmo_damge,     w.enrgy_need,          (float)w.missileNum};
  };
  auto captainValues = [](const CaptainDateX& c) {
    return CaptainValues{c.captainDateX_Id,        c.captainDateX_shipLevel, c.captainDateX_shipPoint,
                         c.captainDateX_MaxshipPoint, c.captainDateX_CampId, c.captainDateX_shipMaxNum,
                         c.captainDateX_solarID,   c.captainDateX_playerLike, c.captainDateX_belonePlayer,
                         c.captainDateX_money,     c.captainDateX_Exp,       {}, {}};
  };
  auto shipValues = [&](int i) {
    const ShipDateX& s = scene->Ship(i);
    ShipValues v{s.gameObject()->name,      s.ShipDateX_name,          s.ShipDateX_enname,
                 s.ShipDateX_ShipID,        s.ShipDateX_MaxHP_LV,      s.ShipDateX_MaxEnergy_LV,
                 s.ShipDateX_energyReback_LV, s.ShipDateX_shieldMaxNum_LV, s.ShipDateX_shieldBackNum_LV,
                 s.ShipDateX_MaxHP,         s.ShipDateX_MaxEnergy,     s.ShipDateX_shieldMaxNum,
                 s.ShipDateX_energyReback,  s.ShipDateX_shieldBackNum, s.ShipDateX_fighterMaxNumList,
                 s.ShipDateX_fighterNumList, s.ShipDateX_fighterIDList, {}};
    for (int m = 0; m < kMounts; ++m) {
      const auto& mount = scene->Equip(i).ship_gunbasicList[m];
      // The weapon is read through the mount, as its last child, and not through ship_weaponList,
      // so the expected values do not depend on the list that is checked later.
      const auto* last = mount->transform()->GetChild(mount->transform()->childCount() - 1);
      v.mounts.push_back(weaponValues(*last->gameObject()->GetComponent<NormalTurretCtrl>()));
    }
    return v;
  };
  std::vector<CaptainValues> captains;
  std::vector<ShipValues> ships;
  for (int i = 0; i < 5; ++i) {
    captains.push_back(captainValues(scene->Captain(i)));
    captains.back().ids = scene->Captain(i).captainDateX_StoreId;
    captains.back().nums = scene->Captain(i).captainDateX_StoreItemNum;
    ships.push_back(shipValues(i));
  }
  const auto store0 = weaponValues(*scene->Captain(0).captainDateX_weaponOB[0]);
  const auto store3 = weaponValues(*scene->Captain(0).captainDateX_weaponOB[3]);
  ASSERT_TRUE(Save(1));
  // The clock, the last station and the war count are moved away from the saved 2623, 2 and 6, so
  // finding those values again can only be the work of the load.
  scene->clock->timeYear = 2620;
  scene->shipManager->laststationID = 0;
  pm().gameTypewarNum = 0;
  Reload(1);

  ASSERT_EQ(pm()._PlayerCaptainList.size(), 5u);
  ASSERT_EQ(pm()._PlayerShipList.size(), 5u);
  EXPECT_EQ(scene->clock->timeYear, 2623);
  EXPECT_EQ(scene->clock->timemoth, 7);
  EXPECT_EQ(scene->clock->timeday, 19);
  EXPECT_EQ(scene->shipManager->laststationID, 2);
  EXPECT_EQ(pm().gameTypewarNum, 6);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("captain " + std::to_string(i));
    const CaptainDateX& c = scene->Captain(i);
    const CaptainValues& e = captains[i];
    EXPECT_EQ(c.gameObject()->name, "canptan" + std::to_string(i));
    EXPECT_EQ(c.transform()->parent(), scene->prefab->allShipOb.get());
    EXPECT_EQ(c.captainDateX_Id, e.id);
    EXPECT_EQ(c.captainDateX_shipLevel, e.level);
    EXPECT_EQ(c.captainDateX_shipPoint, e.point);
    EXPECT_EQ(c.captainDateX_MaxshipPoint, e.maxPoint);
    EXPECT_EQ(c.captainDateX_CampId, e.camp);
    EXPECT_EQ(c.captainDateX_shipMaxNum, e.maxNum);
    EXPECT_EQ(c.captainDateX_solarID, e.solar);
    EXPECT_EQ(c.captainDateX_playerLike, e.like);
    EXPECT_EQ(c.captainDateX_belonePlayer, e.belone);
    EXPECT_EQ(c.captainDateX_money, e.money);
    EXPECT_EQ(c.captainDateX_Exp, e.exp);

    const ShipDateX& s = scene->Ship(i);
    const ShipValues& v = ships[i];
    // The three links between captain, ship and list entry must all lead to the same new objects:
    // the ship list, the ship's captain and the ship's parent in the scene.
    EXPECT_EQ(pm()._PlayerShipList[i].get(), s.gameObject());
    EXPECT_EQ(s.ShipDateX_captainer.get(), &c);
    EXPECT_EQ(s.transform()->parent(), c.transform());
    EXPECT_EQ(s.gameObject()->name, v.ob);
    EXPECT_EQ(s.ShipDateX_name, v.name);
    EXPECT_EQ(s.ShipDateX_enname, v.enname);
    EXPECT_EQ(s.ShipDateX_ShipID, v.shipId);
    EXPECT_EQ(s.ShipDateX_MaxHP_LV, v.lvHp);
    EXPECT_EQ(s.ShipDateX_MaxEnergy_LV, v.lvEn);
    EXPECT_EQ(s.ShipDateX_energyReback_LV, v.lvEnBack);
    EXPECT_EQ(s.ShipDateX_shieldMaxNum_LV, v.lvSh);
    EXPECT_EQ(s.ShipDateX_shieldBackNum_LV, v.lvShBack);
    EXPECT_EQ(s.ShipDateX_MaxHP, v.maxHp);
    EXPECT_EQ(s.ShipDateX_MaxEnergy, v.maxEn);
    EXPECT_EQ(s.ShipDateX_shieldMaxNum, v.shMax);
    // Not saved: worked out from the paid levels.
    EXPECT_NEAR(s.ShipDateX_energyReback, v.enBack, 1e-4);
    // MakeFleet raises both rates by 0.01 for each level above the first: energy level 4 adds
    // 0.03, and shield level 2 + i adds 0.01 * (1 + i). The load has to reach the same sums from
    // the levels, perhaps rounding differently on the way, hence the tolerance here and exact
    // comparison elsewhere.
    EXPECT_NEAR(s.ShipDateX_shieldBackNum, v.shBack, 1e-4);
    // Damage is not carried over: hull, energy and shield come back full.
    EXPECT_EQ(s.ShipDateX_NowHP, s.ShipDateX_MaxHP);
    EXPECT_EQ(s.ShipDateX_NowEnergy, s.ShipDateX_MaxEnergy);
    EXPECT_EQ(s.ShipDateX_shieldNowNum, s.ShipDateX_shieldMaxNum);
    EXPECT_EQ(s.ShipDateX_fighterMaxNumList, v.bayMax);
    EXPECT_EQ(s.ShipDateX_fighterNumList, v.bayNum);
    EXPECT_EQ(s.ShipDateX_fighterIDList, v.bayId);
    for (int m = 0; m < kMounts; ++m) {
      const eng::GameObject* mount = scene->Equip(i).ship_gunbasicList[m].get();
      // One child means the saved weapon took the place of the template's. If the old one were
      // still there, the mount would carry two.
      ASSERT_EQ(mount->transform()->childCount(), 1) << "mount " << m;
      const eng::GameObject* w = mount->transform()->GetChild(0)->gameObject();
      EXPECT_EQ(scene->Equip(i).ship_weaponList[m].get(), w) << "mount " << m;
      EXPECT_EQ(w->activeSelf(), true);
      const NormalTurretCtrl& turret = *w->GetComponent<NormalTurretCtrl>();
      // No group was saved for this mount, so there is nothing to replace the template's weapon
      // with. MakeFleet had raised the old weapon to level 2, and level 1 shows that this is a new
      // copy from the template.
      if (i == 0 && m == kUnequippedMount) {  // not kept: the template's weapon as it comes
        EXPECT_EQ(turret.turretIsUnequi, 0);
        EXPECT_EQ(turret.weapon_id, savefleet::kCatalogue[m].id);
        EXPECT_EQ(turret.weapon_Lvnum, 1);
        continue;
      }
      EXPECT_EQ(weaponValues(turret), v.mounts[m]) << "mount " << m;
      EXPECT_EQ(w->transform()->localPosition(), eng::Vector3(0, 0, 0));
      // The firing component must point at the new ship, not at the one destroyed before the load.
      // Mounts 0 and 2 carry vulcans and mount 1 a plasma gun, so both kinds are checked on the
      // ships after the flagship.
      if (auto* vulcan = w->GetComponent<FireVulcan>()) {
        EXPECT_EQ(vulcan->vulcanShipdatex.get(), &s);
      }
      if (auto* plasma = w->GetComponent<FirePlasmaGun>()) {
        EXPECT_EQ(plasma->plasmaShipdatex.get(), &s);
      }
    }
  }
  // Goods come back in slots 0 to K-1; the blueprint slot with them.
  const CaptainDateX& p = scene->Captain(0);
  // Slots 0, 2, 5 and 7 come back as 0 to 3 in the same order. The loop covers the whole hold,
  // since goods from the captain's template could still lie in the slots behind.
  const std::vector<std::pair<int, int>> hold = {{34, 12}, {19, 4}, {28, 150}, {55, 1}};
  for (size_t j = 0; j < p.captainDateX_StoreId.size(); ++j) {
    auto want = j < hold.size() ? hold[j] : std::pair<int, int>{0, 0};
    EXPECT_EQ(std::make_pair(p.captainDateX_StoreId[j], p.captainDateX_StoreItemNum[j]), want) << "slot " << j;
  }
  // Captain 2 had his goods in slot 3, so packing applies to the other captains as well.
  EXPECT_EQ(scene->Captain(2).captainDateX_StoreId[0], 17);
  EXPECT_EQ(scene->Captain(2).captainDateX_StoreItemNum[0], 9);
  // The store: slots 0 and 3 hold fresh weapons under the player's object, the rest is empty.
  const auto& store = p.captainDateX_weaponOB;
  // Stored weapons, unlike goods, return to their own slots.
  for (size_t w = 0; w < store.size(); ++w) EXPECT_EQ(store[w].get() != nullptr, w == 0 || w == 3) << "store " << w;
  EXPECT_EQ(weaponValues(*store[0]), store0);
  EXPECT_EQ(weaponValues(*store[3]), store3);
  EXPECT_EQ(store[3]->transform()->parent(), scene->player->transform());
  EXPECT_EQ(p.captainDateX_StoreweaponNum[3], 1);
  EXPECT_EQ(p.captainDateX_StoreweaponNum[1], 0);
  // Blueprint instances.
  const auto& items = scene->systemManager->_Basic_itemDateXArray;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(items[1]->gameObject()->name.find("New"), std::string::npos);
  EXPECT_EQ(items[1]->itemDatex_id, 61);
  EXPECT_EQ(items[1]->itemDatex_type, "设计图");
  EXPECT_EQ(items[1]->itemDatex_Secnodid, 610010);
  EXPECT_EQ(items[1]->itemDatex_DesignShipIdRungs, 80);
  EXPECT_EQ(items[1]->itemDatex_DesignShipId, 10);
  EXPECT_EQ(items[1]->itemDatex_price, 1234.5f);
  EXPECT_EQ(items[1]->transform()->parent(), scene->shop->transform());
  // A second save of the loaded game is the first one again.
  const Snapshot saved = SlotKeys(1);
  ASSERT_TRUE(Save(1));
  Snapshot again = SlotKeys(1);
  // Hull and energy differ by design, because the save was made with damage and the load repaired
  // it, so the first save's values are put in before comparing. The shield needs no such step: its
  // key holds the maximum, which the load did not change.
  for (int i = 0; i < 5; ++i)  // the load refilled hull and energy
    for (const char* now : {"ship_ShipDateX_NowHP", "ship_ShipDateX_NowEnergy"})
      again[CaptainKey(now, i, 1, "Solar01")] = saved.at(CaptainKey(now, i, 1, "Solar01"));
  EXPECT_EQ(again, saved);
}

TEST_F(SaveGameTest, CargoLoadsAreTheHoldAndTheDronesAboard) {
  scene->MakeFleet();
  // The load has to work the cargo volume out afresh. If it added to a stored value, the false
  // 12345 would show in the sum.
  scene->Ship(0).ShipDateX_Nowvolme = 12345;  // whatever it had drifted to
  // Gives the last ship three drones of type 1 and an empty bay, so drones are weighed on a ship
  // other than the flagship and with no goods in its hold.
  scene->Ship(4).ShipDateX_fighterNumList = {3, 0};
  scene->Ship(4).ShipDateX_fighterIDList = {1, 0};
  ASSERT_TRUE(Save(1));
  Reload(1);
  // Hold: 12 of item 34, 4 of 19, 150 of 28, one blueprint 55; drones: 7 of type 4, 3 of type 6.
  float hold = 0;
  for (auto [id, n] : std::vector<std::pair<int, int>>{{34, 12}, {19, 4}, {28, 150}, {55, 1}})
    hold += n * GameDateManager::Instance().itemDataArray.at(id).item_weight;
  // MakeDrones gives type k a weight of 2.5 * k, so type 4 weighs 10 and type 6 weighs 15. The
  // flagship's drones add 70 + 45 = 115 to its goods.
  EXPECT_FLOAT_EQ(scene->Ship(0).ShipDateX_Nowvolme, hold + 7 * 10.0f + 3 * 15.0f);
  EXPECT_FLOAT_EQ(scene->Ship(4).ShipDateX_Nowvolme, 3 * 2.5f);
  EXPECT_FLOAT_EQ(scene->Ship(1).ShipDateX_Nowvolme, 0);
}

TEST_F(SaveGameTest, AnEmptyBayKeepsItsCapacityAndType) {
  scene->MakeFleet();
  // Takes away the 7 and 3 drones aboard but leaves capacities and types. A count of 0 must not be
  // taken for a missing bay.
  scene->Ship(0).ShipDateX_fighterNumList = {0, 0, 0, 0};
  ASSERT_TRUE(Save(1));
  Reload(1);
  EXPECT_EQ(scene->Ship(0).ShipDateX_fighterMaxNumList, (std::vector<int>{10, 5, 10, 0}));
  EXPECT_EQ(scene->Ship(0).ShipDateX_fighterIDList, (std::vector<int>{4, 2, 6, 0}));
  EXPECT_EQ(scene->Ship(0).ShipDateX_fighterNumList, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SaveGameTest, TheFleetStandsAtTheLastStationsArrivalPoint) {
  scene->MakeFleet();
  scene->shipManager->laststationID = 3;
  ASSERT_TRUE(Save(1));
  // Set to another station after the save, so both the station and the arrival point must come
  // from the slot.
  scene->shipManager->laststationID = 0;
  Reload(1);
  // The Scene puts point i at (1000 * i, 50 * i, -300 * i), so station 3 is at (3000, 150, -900).
  // The flagship stands on the point itself and ship 2 is shifted by its place in the formation.
  const eng::Vector3 point = scene->solar->endOblist[3]->transform()->position();
  EXPECT_EQ(scene->shipManager->laststationID, 3);
  EXPECT_EQ(scene->Ship(0).transform()->position(), point);
  EXPECT_EQ(scene->Ship(2).transform()->position(), point + scene->shipManager->teamPos[2]);
}

TEST_F(SaveGameTest, LoadedStoresAndHoldsNeverTakeTheTemplatesContents) {
  // The player's template comes with goods and weapons of its own.
  CaptainM& t = GameDateManager::Instance().CaptainDataArray.at(0);
  // Fills the template's own store with one shared catalogue weapon, which a captain made from it
  // starts with. The change to the global table does not outlast the test, as the Scene's
  // destructor restores the table.
  for (auto& w : t.captainM_StoreweaponOB) w = scene->CatalogueWeapon(1)->GetComponent<NormalTurretCtrl>();
  scene->MakeFleet();
  ASSERT_EQ(scene->Captain(1).captainDateX_weaponOB.size(), 4u);
  // The player sold all but the two weapons of slots 0 and 3.
  auto& sold = scene->Captain(0).captainDateX_weaponOB;
  // MakeFleet has already put separate copies in slots 0 and 3; the rest still hold what the
  // template gave and are emptied here. A load that makes the captain from the template and then
  // adds the saved weapons would fill these slots again.
  for (size_t w = 0; w < sold.size(); ++w)
    if (w != 0 && w != 3) sold[w] = nullptr;
  ASSERT_TRUE(Save(1));
  Reload(1);
  const CaptainDateX& p = scene->Captain(0);
  for (size_t w = 0; w < p.captainDateX_weaponOB.size(); ++w) {
    const NormalTurretCtrl* rec = p.captainDateX_weaponOB[w].get();
    if (w == 0 || w == 3) {
      ASSERT_NE(rec, nullptr);
      // The loaded weapon must be a separate object. Sharing the template's would let an upgrade
      // of the player's weapon change the template too.
      EXPECT_NE(rec, t.captainM_StoreweaponOB[w].get());
    } else {
      EXPECT_EQ(rec, nullptr) << w;
    }
  }
  // Store groups are saved for the player alone, so the stores of the others have to come back
  // empty, whatever their templates hold.
  for (int i = 1; i < 5; ++i)
    for (const auto& w : scene->Captain(i).captainDateX_weaponOB) EXPECT_EQ(w.get(), nullptr);
  // Template goods (34, 28, 17, 12, 7 in slots 0 to 4) do not come back past the saved entries.
  EXPECT_EQ(p.captainDateX_StoreId[4], 0);
  EXPECT_EQ(p.captainDateX_StoreItemNum[4], 0);
}

TEST_F(SaveGameTest, TwoCaptainsOfOneTemplateEachGetTheirOwnObjectsAndLists) {
  // AddCaptain is used without MakeFleet, so the holds keep their templates' goods, and captains 1
  // and 2 start with equal lists. The goods set in the hold of captain 1 are the difference to
  // look for after the load.
  scene->AddCaptain(0, 10);
  scene->AddCaptain(5, 6);
  scene->AddCaptain(5, 6);
  scene->SetGoods(scene->Captain(1), 0, 3, 8);
  ASSERT_TRUE(Save(1));
  Reload(1);
  ASSERT_EQ(pm()._PlayerCaptainList.size(), 3u);
  CaptainDateX& a = scene->Captain(1);
  CaptainDateX& b = scene->Captain(2);
  EXPECT_NE(a.gameObject(), b.gameObject());
  EXPECT_NE(a.captainDateX_shipDatx.get(), b.captainDateX_shipDatx.get());
  EXPECT_EQ(a.captainDateX_StoreId[0], 3);
  EXPECT_EQ(a.captainDateX_StoreItemNum[0], 8);
  EXPECT_NE(b.captainDateX_StoreItemNum[0], 8);
  const int theirs = b.captainDateX_StoreItemNum[1];
  const int templates = GameDateManager::Instance().IdCheckIndex(5)->captainM_StoreItemNum[1];
  // Writes through one captain's list and checks that neither the second captain nor the template
  // follows. If the lists were shared, 77 would appear in them as well.
  a.captainDateX_StoreItemNum[1] = 77;
  EXPECT_EQ(b.captainDateX_StoreItemNum[1], theirs);
  EXPECT_EQ(GameDateManager::Instance().IdCheckIndex(5)->captainM_StoreItemNum[1], templates);
}

TEST_F(SaveGameTest, ASlotWithoutAFleetLoadsNothingAndStillPlacesTheFleet) {
  struct Row {
    const char* what;
    std::function<void()> prepare;
  };
  const Row rows[] = {
      {"never saved", [] {}},
      {"captain count 0", [] { eng::Prefs::SetInt("_PlayerCaptainList_Count_1_Solar01", 0); }},
      {"captain count gone", [] { eng::Prefs::DeleteKey("_PlayerCaptainList_Count_1_Solar01"); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scene->ClearFleet();
    eng::Prefs::OpenMemory();
    scene->MakeFleet();
    // A full save is made for each row, so with a count of 0 or no count the captains' own keys
    // are still in the store and must be left unread. A missing count reads as 0; that differs
    // from a count with an unusable value, where the captains are looked up by their keys.
    ASSERT_TRUE(Save(1));
    // This row needs an empty store, so the save just made is thrown away again.
    if (std::string(r.what) == "never saved") eng::Prefs::OpenMemory();
    r.prepare();
    Reload(1);
    EXPECT_TRUE(pm()._PlayerCaptainList.empty());
    EXPECT_TRUE(pm()._PlayerShipList.empty());
    // Looks in the world as well as in the lists, since a captain object could have been made and
    // then not entered in them.
    EXPECT_EQ(eng::GameObject::Find("canptan0"), nullptr);
  }
}

// Every row damages a good save of slot 1 and says what the load still brings back.
TEST_F(SaveGameTest, ADamagedSlotLoadsWhatItCanAndLogsEachSkip) {
  auto none = [](savefleet::Scene&) {};
  // The columns after the damage are the captains expected, the error lines and the check. A bad
  // value costs as little as possible: a field falls back, an unknown captain or ship costs that
  // captain, and an unknown flagship costs the whole fleet, with a second error line. A key that
  // is missing, or a store group that does not match its slot, passes without a line.
  const DamageRow rows[] = {
      {"money as a string", [] { eng::Prefs::SetString("_captainDateX_money1_1_Solar01", "lots"); }, 5, 1,
       [](savefleet::Scene& s) {
         // The field keeps what captain template 1 gives it. Its neighbour still loads: experience
         // is 250.25 + 1 = 251.25 for captain 1.
         EXPECT_EQ(s.Captain(1).captainDateX_money, GameDateManager::Instance().IdCheckIndex(1)->captianM_money);
         EXPECT_EQ(s.Captain(1).captainDateX_Exp, 251.25f);
       }},
      {"ship name as an integer", [] { eng::Prefs::SetInt("ship_ShipDateX_name2_1_Solar01", 5); }, 5, 1,
       [](savefleet::Scene& s) {
         EXPECT_EQ(s.Ship(2).ShipDateX_name, GameDateManager::Instance().shiptDataArray[6].ShipM_name);
       }},
      {"year as a float", [] { eng::Prefs::SetFloat("timeYear_1_Solar01", 2700.5f); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.clock->timeYear, 2620); }},
      {"captain count as a string: the captains the slot holds load",
       [] { eng::Prefs::SetString("_PlayerCaptainList_Count_1_Solar01", "5"); }, 5, 1, none},
      {"captain count far too big", [] { eng::Prefs::SetInt("_PlayerCaptainList_Count_1_Solar01", 40); }, 5, 1, none},
      {"unknown captain", [] { eng::Prefs::SetInt("_captainDateX_Id3_1_Solar01", 77777); }, 4, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(3).captainDateX_Id, 102); }},
      {"unknown ship", [] { eng::Prefs::SetInt("ship_ShipDateX_ShipID2_1_Solar01", 9999); }, 4, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Ship(2).ShipDateX_ShipID, 3); }},
      {"unknown flagship", [] { eng::Prefs::SetInt("ship_ShipDateX_ShipID0_1_Solar01", -4); }, 0, 2, none},
      {"unknown mounted weapon", [] { eng::Prefs::SetInt("weapon_weapon_id1_1_Solar01_2", 9999); }, 5, 1,
       [](savefleet::Scene& s) {
         // An unknown weapon id leaves the template's weapon on the mount, and the weapon list
         // must still point at it.
         auto* w = s.Equip(1).ship_gunbasicList[2]->transform()->GetChild(0)->gameObject();
         EXPECT_EQ(w->GetComponent<NormalTurretCtrl>()->weapon_id, savefleet::kCatalogue[2].id);
         EXPECT_EQ(s.Equip(1).ship_weaponList[2].get(), w);
       }},
      {"unknown stored weapon", [] { eng::Prefs::SetInt("playerStore_weapon_weapon_id0_1_Solar01_3", 5); }, 5, 1,
       [](savefleet::Scene& s) {
         // The store has no template weapon to fall back on, so the slot stays empty, while the
         // other stored weapon still loads.
         EXPECT_EQ(s.Captain(0).captainDateX_weaponOB[3].get(), nullptr);
         EXPECT_NE(s.Captain(0).captainDateX_weaponOB[0].get(), nullptr);
       }},
      {"store marker not have", [] { eng::Prefs::SetString("playerStore_weapon_weapon_have0_1_Solar01_0", "had"); }, 5,
       0, [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(0).captainDateX_weaponOB[0].get(), nullptr); }},
      {"store index not its slot", [] { eng::Prefs::SetInt("playerStore_weapon_weapon_index0_1_Solar01_3", 2); }, 5, 0,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(0).captainDateX_weaponOB[3].get(), nullptr); }},
      {"hold count past the hold", [] { eng::Prefs::SetInt("captainDateX_StoreItemNumCount0_1_Solar01", 99); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(0).captainDateX_StoreId[2], 28); }},
      {"bay key gone: it reads 0, quietly", [] { eng::Prefs::DeleteKey("ship_ShipDateX_fighterNumList0_2_1_Solar01"); },
       5, 0,
       [](savefleet::Scene& s) {
         // A missing key gives 0, not the 3 that were aboard and not the template's number. The
         // capacity and type of the bay are separate keys and are not touched.
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterNumList[2], 0);
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterIDList[2], 6);
       }},
      {"rank far past any rank", [] { eng::Prefs::SetInt("_captainDateX_shipLevel0_1_Solar01", 2147483647); }, 5, 1,
       [](savefleet::Scene& s) {
         // A rank out of range is refused as a whole, not cut down to the highest one allowed.
         EXPECT_EQ(s.Captain(0).captainDateX_shipLevel, GameDateManager::Instance().IdCheckIndex(0)->captianM_shipLevel);
       }},
      {"pursuit count far past any game", [] { eng::Prefs::SetInt("_PlayergameTypewarNum_1_Solar01", 2147483647); }, 5,
       1, [](savefleet::Scene& s) { EXPECT_LT(s.player->gameTypewarNum, 1000); }},
      {"drones aboard below zero", [] { eng::Prefs::SetInt("ship_ShipDateX_fighterNumList0_2_1_Solar01", -5); }, 5, 1,
       [](savefleet::Scene& s) {
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterNumList[2],
                   GameDateManager::Instance().shiptDataArray[10].ShipM_fighterNumList[2]);
       }},
      {"goods count past any hold", [] { eng::Prefs::SetInt("_captainDateX_StoreItemNum0_0_1_Solar01", 2000000000); },
       5, 1, [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(0).captainDateX_StoreItemNum[0], 0); }},
      {"money not a number",
       [] { eng::Prefs::SetFloat("_captainDateX_money1_1_Solar01", std::numeric_limits<float>::quiet_NaN()); }, 5, 1,
       [](savefleet::Scene& s) {
         // A NaN has the right type for a float key, so the check of the type lets it through and
         // the value itself has to be tested.
         EXPECT_EQ(s.Captain(1).captainDateX_money, GameDateManager::Instance().IdCheckIndex(1)->captianM_money);
       }},
      {"month thirteen", [] { eng::Prefs::SetInt("timemoth_1_Solar01", 13); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_LE(s.clock->timemoth, 12); }},
      {"levels at the top of their range load",
       [] {
         // The counterpart to the rows with 2147483647: 1000 and 1000000 are still accepted and
         // give no error line, so the limits must not be drawn tighter than this.
         eng::Prefs::SetInt("ship_ShipDateX_MaxHP_LV1_1_Solar01", 1000);
         eng::Prefs::SetInt("_PlayergameTypewarNum_1_Solar01", 1000000);
       },
       5, 0,
       [](savefleet::Scene& s) {
         EXPECT_EQ(s.Ship(1).ShipDateX_MaxHP_LV, 1000);
         EXPECT_EQ(s.player->gameTypewarNum, 1000000);
       }},
      {"unknown blueprint item", [] { eng::Prefs::SetInt("itemDatex_id0_1_Solar01", 4444); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.systemManager->_Basic_itemDateXArray.size(), 1u); }},
      {"header gone", [] { eng::Prefs::DeleteKey("SceneManager1"); }, 0, 1, none},
      {"header of another scene", [] { eng::Prefs::SetString("SceneManager1", "SolarWargame"); }, 0, 1, none},
      {"names that look like SQL",
       [] { eng::Prefs::SetString("ship_ShipDateX_name1_1_Solar01", "x'); DROP TABLE prefs;--"); }, 5, 0,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Ship(1).ShipDateX_name, "x'); DROP TABLE prefs;--"); }},
  };
  // Runs each row on a fresh save and compares fleet size, pairing and error count before the
  // row's own check.
  LoadDamaged(rows);
}

// A leaf page of the store's file that holds keys of slot `slot` only, as do the keys on either side of
// it: a page whose loss takes nothing from the other slots. 0 when there is none.
int PageOfOneSlotOnly(const std::string& file, int slot, const Snapshot& all) {
  const std::string bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The page size is a big-endian number in bytes 16 and 17 of an SQLite file: 0x10 0x00 gives 16
  // * 256 = 4096.
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  const SlotKeyMatcher ofSlot(slot, kScenes);
  // The keys come out of a std::map and so are sorted, as they are in the table. That lets the
  // keys found on a page be described by a first and a last index.
  std::vector<std::string> keys;
  for (const auto& [k, v] : all) keys.push_back(k);
  // Pages are numbered from 1, and page n begins at (n - 1) * pageSize. Page 1 is passed over
  // because it holds the file header and the schema, without which nothing could be read.
  for (size_t page = 2; page * pageSize <= bytes.size(); ++page) {
    const std::string_view content(bytes.data() + (page - 1) * pageSize, pageSize);
    if (content[0] != 0x0A) continue;  // a leaf of a table without row ids
    size_t first = keys.size(), last = 0, found = 0;
    bool alone = true;
    for (size_t i = 0; i < keys.size() && alone; ++i) {
      if (content.find(keys[i]) == std::string_view::npos) continue;
      // Ends the search of this page at the first key of another slot.
      alone = ofSlot(keys[i]);
      first = std::min(first, i);
      last = i;
      ++found;
    }
    // At least 20 keys make the loss large enough to matter. The tests of first and last come
    // before the neighbours are read, so a page at either end of the table is refused instead of
    // being indexed out of range.
    if (alone && found >= 20 && first > 0 && last + 1 < keys.size() && ofSlot(keys[first - 1]) &&
        ofSlot(keys[last + 1]))
      return static_cast<int>(page);
  }
  return 0;
}

// A store with three saved slots, damaged in one slot's rows: the file is kept aside, every row that
// still reads is carried into the fresh store, the two whole slots load as they were saved, and the
// damaged slot loads what still reads, naming what it lost.
TEST_F(SaveGameTest, ADamagedStoreKeepsTheSlotsWhoseRowsStillReadAndNamesTheSlotThatLostRows) {
  TempDir dir("saves-damaged");
  const std::string file = dir.path() + "/prefs.sqlite3";
  ASSERT_TRUE(eng::Prefs::Open(file));
  scene->MakeFleet();
  // Slot 2 with every hold full, slots 0 and 1 with empty holds: slot 2's goods fill pages of their own.
  for (int c = 0; c < 5; ++c)
    for (size_t j = 0; j < scene->Captain(c).captainDateX_StoreId.size(); ++j)
      scene->SetGoods(scene->Captain(c), int(j), 1 + int(j) % 90, 1 + int(j) + c);
  ASSERT_TRUE(Save(2));
  // Emptied holds keep the other two slots small, and money of 500 and 501 tells them apart after
  // loading.
  for (int slot : {0, 1}) {
    for (int c = 0; c < 5; ++c)
      for (size_t j = 0; j < scene->Captain(c).captainDateX_StoreId.size(); ++j)
        scene->SetGoods(scene->Captain(c), int(j), 0, 0);
    scene->Captain(0).captainDateX_money = 500.0f + slot;
    ASSERT_TRUE(Save(slot));
  }
  const Snapshot saved[3] = {SlotKeys(0), SlotKeys(1), SlotKeys(2)};
  // Taken with all three slots in it, since the search for a page needs the keys of the others to
  // rule them out.
  const Snapshot all = eng::Prefs::Snapshot();
  // Closed before the file is read as raw bytes, so that no open store is still writing to it.
  // Each row later starts from this copy.
  eng::Prefs::Close();
  const std::string pristine = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const int page = PageOfOneSlotOnly(file, 2, all);
  ASSERT_GT(page, 0) << "no page holds slot 2's rows alone";

  struct Row {
    const char* what;
    std::function<void()> damage;
    std::string lostKey;  // one of the keys slot 2 loses
  };
  const std::string moneyKey = "_captainDateX_money3_2_Solar01";
  const Row rows[] = {
      {"a row that breaks the type rule",
       [&] {
         // Uses a connection of its own, with the check constraints switched off, because the
         // table's rule would reject this type. One changed row confirms that the key exists; an
         // UPDATE that matches nothing also returns SQLITE_OK.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         const std::string sql =
             "PRAGMA ignore_check_constraints = ON; UPDATE prefs SET type = 'money' WHERE key = '" + moneyKey + "';";
         EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_changes(db), 1);
         sqlite3_close(db);
       },
       moneyKey},
      {"a corrupt page",
       [&] {
         // Opened for reading and writing, so the rest of the file is kept. The offset and length
         // rely on 4096-byte pages: page 5 would start at 16384. The first byte written is 3,
         // which is not a page type of SQLite's tables, so the page cannot be read as a valid one.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.seekp(std::streamoff(page - 1) * 4096);
         for (int i = 0; i < 4096; ++i) out.put(char(i * 7 + 3));
       },
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The whole folder goes, not just the store, since the row before left its set-aside damaged
    // file there.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    std::ofstream(file, std::ios::binary) << pristine;
    r.damage();
    eng::LogCapture log;
    // Opening must succeed although the file is damaged, report the damage in a single error line
    // and say where the old file was kept.
    ASSERT_TRUE(eng::Prefs::Open(file));
    EXPECT_FALSE(eng::Prefs::Store().damagedBackup().empty());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(file + " is damaged", eng::LogLevel::Error));

    // The whole slots, every row as saved.
    for (int slot : {0, 1}) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      EXPECT_EQ(SlotKeys(slot), saved[slot]);
      // Clears the line about the damaged file and those of the slot before, so the count belongs
      // to this load.
      log.clear();
      Reload(slot);
      EXPECT_EQ(SavedGameErrors(log), 0);
      ASSERT_EQ(pm()._PlayerCaptainList.size(), 5u);
      EXPECT_EQ(scene->Captain(0).captainDateX_money, 500.0f + slot);
      EXPECT_EQ(scene->Captain(2).captainDateX_StoreItemNum[0], 0);
    }

    // The damaged slot: one line names it and what it lost; the rest of it loads.
    Snapshot left = SlotKeys(2);
    // Collects what slot 2 had before and has no longer. The ASSERT that follows is needed because
    // lost[0] is used below, and because a damage that lost nothing would test nothing.
    std::vector<std::string> lost;
    for (const auto& [k, v] : saved[2])
      if (!left.count(k)) lost.push_back(k);
    ASSERT_FALSE(lost.empty());
    // Breaking one row must cost exactly that row. For the corrupt page the lost keys depend on
    // the layout of the file, so they are not listed beforehand.
    if (!r.lostKey.empty()) {
      EXPECT_EQ(lost, std::vector<std::string>{r.lostKey});
    }
    for (const std::string& k : lost) EXPECT_TRUE(eng::Prefs::Store().MayHaveLost(k)) << k;
    // What survived must have its old value, not merely its key.
    for (const auto& [k, v] : left) EXPECT_EQ(v, saved[2].at(k)) << k;
    log.clear();
    Reload(2);
    // One line for the slot however many keys are gone, and it has to name the first of them in
    // key order.
    EXPECT_EQ(SavedGameErrors(log), 1);
    EXPECT_TRUE(log.contains("Saved game: slot 2 lost ", eng::LogLevel::Error));
    EXPECT_TRUE(log.contains("\"" + lost[0] + "\"", eng::LogLevel::Error));
    ASSERT_EQ(pm()._PlayerCaptainList.size(), 5u);
    if (!r.lostKey.empty()) {  // the lost money is the template's, the rest of the captain as saved
      // Captain 3 has template id 101, whose money replaces the lost value. His experience is
      // 250.25 + 3 = 253.25, as saved.
      EXPECT_EQ(scene->Captain(3).captainDateX_money, GameDateManager::Instance().IdCheckIndex(101)->captianM_money);
      EXPECT_EQ(scene->Captain(3).captainDateX_Exp, 253.25f);
    }
    int goods = 0;
    for (int c = 0; c < 5; ++c)
      for (int n : scene->Captain(c).captainDateX_StoreItemNum) goods += n > 0;
    // 150 is five full holds of 30 slots. An entry needs both its id and its count, so one lost
    // key of either kind costs one entry. The sum holds as long as no entry loses both; the two
    // families lie apart in key order, which makes that unlikely to share a page.
    EXPECT_EQ(goods, 150 - int(std::count_if(lost.begin(), lost.end(), [](const std::string& k) {
                       return k.starts_with(kHoldNum) || k.starts_with(kHoldId);
                     })));

    // Saved again, the slot is whole.
    ASSERT_TRUE(Save(2));
    log.clear();
    Reload(2);
    EXPECT_EQ(SavedGameErrors(log), 0);
    // Lets go of the file, so the next row can delete the folder and put the untouched copy back.
    eng::Prefs::OpenMemory();
  }
}

// Counts that no game can hold are named and skipped; a fleet, a hold or a list of blueprints whose
// count is unusable is what the slot holds, found by its entries' keys.
TEST_F(SaveGameTest, CountsNoGameCanHoldAreNamedAndTheEntriesTheSlotHoldsLoad) {
  TempDir dir("saves-counts");
  ASSERT_TRUE(eng::Prefs::Open(dir.path() + "/prefs.sqlite3"));
  auto fiveCaptains = [](savefleet::Scene& s) { EXPECT_EQ(s.Captain(4).captainDateX_Id, kFleet[4].captainId); };
  // Returns the damage for a given count. n is captured by value because the function runs later,
  // inside LoadDamaged.
  auto captainCount = [](int n) { return [n] { eng::Prefs::SetInt("_PlayerCaptainList_Count_1_Solar01", n); }; };
  // Covers a count below zero, the lowest int, and 6, which is one more than the slot holds. In
  // each case the captains are found by their own keys, so all five still load, with one error
  // line.
  const DamageRow rows[] = {
      {"captain count -1", captainCount(-1), 5, 1, fiveCaptains},
      {"captain count -2147483648", captainCount(std::numeric_limits<int>::min()), 5, 1, fiveCaptains},
      {"captain count 6", captainCount(6), 5, 1, fiveCaptains},
      {"hold count -1", [] { eng::Prefs::SetInt("captainDateX_StoreItemNumCount0_1_Solar01", -1); }, 5, 1,
       [](savefleet::Scene& s) {
         const CaptainDateX& p = s.Captain(0);
         // Four saved entries and one empty slot: with the count unusable, the entries run as far
         // as their keys do, and nothing follows them.
         const std::vector<int> firstFive(p.captainDateX_StoreId.begin(), p.captainDateX_StoreId.begin() + 5);
         EXPECT_EQ(firstFive, (std::vector<int>{34, 19, 28, 55, 0}));
         EXPECT_EQ(p.captainDateX_StoreItemNum[3], 1);
       }},
      {"goods count 0", [] { eng::Prefs::SetInt("_captainDateX_StoreItemNum0_1_1_Solar01", 0); }, 5, 1,
       [](savefleet::Scene& s) {
         // Only filled slots are saved, so a count of 0 is damage. The entry is dropped but its
         // place stays empty: entry 2, item 28, is still in slot 2 and does not move up.
         EXPECT_EQ(s.Captain(0).captainDateX_StoreId[1], 0);
         EXPECT_EQ(s.Captain(0).captainDateX_StoreItemNum[1], 0);
         EXPECT_EQ(s.Captain(0).captainDateX_StoreId[2], 28);
       }},
      {"blueprint count -1", [] { eng::Prefs::SetInt("NewitemDatex_count_1_Solar01", -1); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.systemManager->_Basic_itemDateXArray.size(), 2u); }},
      {"more drones aboard than the bay holds",
       [] { eng::Prefs::SetInt("ship_ShipDateX_fighterNumList0_1_1_Solar01", 6); }, 5, 1,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Ship(0).ShipDateX_fighterNumList[1], 5); }},  // the template's 5
      {"a bay larger than any the game builds",
       [] { eng::Prefs::SetInt("ship_ShipDateX_fighterMaxNumList0_0_1_Solar01", 1000000); }, 5, 1,
       [](savefleet::Scene& s) {
         // The capacity falls back to the template's 10, and the 7 drones aboard still fit, so
         // their number is kept without a second error.
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterMaxNumList[0], 10);
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterNumList[0], 7);
       }},
  };
  LoadDamaged(rows);
  // Closes the file before dir goes out of scope.
  eng::Prefs::OpenMemory();
}

// A hull, energy or shield maximum of 0 or below would make a ship that is lost at once or never fights:
// named, and the template's maximum kept.
TEST_F(SaveGameTest, MaximaOfZeroOrBelowAreNamedAndTheTemplatesKept) {
  TempDir dir("saves-maxima");
  ASSERT_TRUE(eng::Prefs::Open(dir.path() + "/prefs.sqlite3"));
  using Field = float ShipDateX::*;
  // Ties a saved key to the ship's maximum, its present value and the design's maximum through
  // member pointers, so one check serves hull, energy and shield.
  struct Maximum {
    const char* literal;
    Field max, now;
    float ShipM::*design;
  };
  const Maximum maxima[] = {
      {"ship_ShipDateX_MaxHP", &ShipDateX::ShipDateX_MaxHP, &ShipDateX::ShipDateX_NowHP, &ShipM::ShipM_MaxHP},
      {"ship_ShipDateX_MaxEnergy", &ShipDateX::ShipDateX_MaxEnergy, &ShipDateX::ShipDateX_NowEnergy,
       &ShipM::ShipM_MaxEnergy},
      {"ship_ShipDateX_shieldNum", &ShipDateX::ShipDateX_shieldMaxNum, &ShipDateX::ShipDateX_shieldNowNum,
       &ShipM::ShipM_shieldMaxNum},
  };
  std::vector<DamageRow> rows;
  std::vector<std::string> names;
  // The rows keep pointers to the text of these names. Reserving the nine places, three fields
  // with three values each, keeps the strings from moving while more are added.
  names.reserve(std::size(maxima) * 3);
  for (const Maximum& m : maxima) {
    // 0 and -250 have to be refused, and 0.01 accepted without an error, so the limit lies at zero
    // and not at some likely-looking minimum.
    for (float saved : {0.0f, -250.0f, 0.01f}) {
      names.push_back(std::string(m.literal) + " of the flagship saved as " + std::to_string(saved));
      const bool kept = saved > 0;
      rows.push_back({names.back().c_str(),
                      [m, saved] { eng::Prefs::SetFloat(std::string(m.literal) + "0_1_Solar01", saved); }, 5,
                      kept ? 0 : 1,
                      [m, saved, kept](savefleet::Scene& s) {
                        // Index 10 is the flagship's design, the source of the value when the
                        // saved one is refused.
                        const float want = kept ? saved : GameDateManager::Instance().shiptDataArray[10].*m.design;
                        EXPECT_EQ(s.Ship(0).*m.max, want);
                        EXPECT_EQ(s.Ship(0).*m.now, want);  // a loaded ship starts full
                        EXPECT_GT(s.Ship(1).*m.max, 1.0f);  // the others as saved
                      }});
    }
  }
  LoadDamaged(rows);
  eng::Prefs::OpenMemory();
}

// Ids that nothing in the game has: the entry, the bay's drone type or the system is named and skipped.
TEST_F(SaveGameTest, IdsThatNothingHasAreNamedAndSkipped) {
  TempDir dir("saves-ids");
  ASSERT_TRUE(eng::Prefs::Open(dir.path() + "/prefs.sqlite3"));
  // Damages entry 1 of the flagship's hold, which is item 19 with a count of 4.
  auto goodsId = [](int id) { return [id] { eng::Prefs::SetInt("_captainDateX_StoreId0_1_1_Solar01", id); }; };
  // The bad entry leaves its slot empty, and its neighbours stay in slots 0 and 2 with their own
  // counts.
  auto entryOneSkipped = [](savefleet::Scene& s) {
    const CaptainDateX& p = s.Captain(0);
    EXPECT_EQ(std::make_pair(p.captainDateX_StoreId[1], p.captainDateX_StoreItemNum[1]), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(p.captainDateX_StoreId[0], p.captainDateX_StoreItemNum[0]), std::make_pair(34, 12));
    EXPECT_EQ(std::make_pair(p.captainDateX_StoreId[2], p.captainDateX_StoreItemNum[2]), std::make_pair(28, 150));
  };
  const DamageRow rows[] = {
      {"goods of an item no item has", goodsId(9999), 5, 1, entryOneSkipped},
      {"goods of item 0, the empty record", goodsId(0), 5, 1, entryOneSkipped},
      {"goods of a negative item", goodsId(-19), 5, 1, entryOneSkipped},
      {"a drone type no drone has", [] { eng::Prefs::SetInt("ship_ShipDateX_fighterIDList0_0_1_Solar01", 99); }, 5, 1,
       [](savefleet::Scene& s) {
         // Bay 0 keeps type 4 and bay 2 is not affected. MakeDrones builds types 1 to 8, so 99 has
         // no drone, while the next row shows that 8, the last one, is still accepted.
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterIDList[0], 4);  // the template's
         EXPECT_EQ(s.Ship(0).ShipDateX_fighterIDList[2], 6);
       }},
      {"the last drone type is one", [] { eng::Prefs::SetInt("ship_ShipDateX_fighterIDList0_0_1_Solar01", 8); }, 5, 0,
       [](savefleet::Scene& s) { EXPECT_EQ(s.Ship(0).ShipDateX_fighterIDList[0], 8); }},
      {"a last station no system has",
       [this] {
         eng::Prefs::SetInt("_laststationID_1_Solar01", 77);
         // Set after the save, which stored station 2. Finding 1 after the load shows that the
         // running scene's station was kept, and not the saved or the damaged number.
         scene->shipManager->laststationID = 1;  // the running scene's
       },
       5, 1,
       [](savefleet::Scene& s) {
         EXPECT_EQ(s.shipManager->laststationID, 1);
         EXPECT_EQ(s.Ship(0).transform()->position(), eng::Vector3(1000, 50, -300));  // system 1's point
       }},
  };
  LoadDamaged(rows);
  eng::Prefs::OpenMemory();
}

TEST_F(SaveGameTest, AbsentKeysReadZeroWithoutALogLine) {
  struct Row {
    const char* what;
    std::function<void()> prepare;
    // Does the loading itself, unlike the check of a DamageRow, because the first row has to call
    // the loaders one by one.
    std::function<void(savefleet::Scene&)> check;
  };
  const Row rows[] = {
      {"a slot never saved: its date reads 0",
       [] { eng::Prefs::OpenMemory(); },
       [](savefleet::Scene& s) {
         // Called directly, since LoadGame would log an error for the missing header and this row
         // allows none. The clock still shows 2623 from MakeFleet, so the zeros come from the
         // store.
         s.systemManager->Load_Timer(1, "Solar01");
         EXPECT_EQ(s.clock->timeYear, 0);
         EXPECT_EQ(s.clock->timemoth, 0);
         EXPECT_EQ(s.clock->timeday, 0);
         s.systemManager->Load_Player(1, "Solar01");
         EXPECT_TRUE(s.player->_PlayerCaptainList.empty());
       }},
      {"a captain value gone",
       [] { eng::Prefs::DeleteKey("_captainDateX_playerLike1_1_Solar01"); },
       [](savefleet::Scene& s) {
         s.systemManager->LoadGame("Solar01");
         ASSERT_EQ(s.player->_PlayerCaptainList.size(), 5u);
         // The saved value was -1. A key that is gone gives 0, where a malformed one would have
         // kept the template's value.
         EXPECT_EQ(s.Captain(1).captainDateX_playerLike, 0);
       }},
      {"a ship name gone",
       [] { eng::Prefs::DeleteKey("ship_ShipDateX_name2_1_Solar01"); },
       [](savefleet::Scene& s) {
         s.systemManager->LoadGame("Solar01");
         ASSERT_EQ(s.player->_PlayerCaptainList.size(), 5u);
         // The same rule for text: a missing name is empty, not the design's name.
         EXPECT_EQ(s.Ship(2).ShipDateX_name, "");
       }},
      {"the date gone",
       [] {
         for (const char* key : {"timeYear_1_Solar01", "timemoth_1_Solar01", "timeday_1_Solar01"})
           eng::Prefs::DeleteKey(key);
       },
       [](savefleet::Scene& s) {
         s.systemManager->LoadGame("Solar01");
         EXPECT_EQ(s.clock->timeYear, 0);
         EXPECT_EQ(s.player->_PlayerCaptainList.size(), 5u);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scene->ClearFleet();
    eng::Prefs::OpenMemory();
    scene->MakeFleet();
    ASSERT_TRUE(Save(1));
    // Done before the damage and the load because the checks call the loaders directly and not
    // through Reload, which would have cleared the fleet.
    scene->ClearFleet();
    r.prepare();
    NewOrLoad::loadindex = 1;
    eng::LogCapture log;
    r.check(*scene);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
  }
}

// A data folder that cannot be written: the game runs on a memory store, and a save says it did not
// save instead of losing the slot at the next start.
TEST_F(SaveGameTest, WhileTheStoreIsInMemoryOnlySavesAnswerFalseAndTheFileIsLeftAlone) {
  const std::filesystem::path dir =
      FreshTempPath("saves-fallback");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.sqlite3").string();
  // A plain file takes the place of a folder in the path below. The store cannot be opened there
  // whatever rights the user running the test has, which a folder without write permission would
  // not ensure.
  std::ofstream(dir / "not-a-folder") << "x";
  const std::string unopenable = (dir / "not-a-folder" / "prefs.sqlite3").string();

  scene->MakeFleet();
  ASSERT_TRUE(eng::Prefs::Open(file));
  ASSERT_TRUE(Save(1));
  const Snapshot onDisk = eng::Prefs::Snapshot();

  // A failed open returns false but leaves a memory store in use, marked as a fallback. A store
  // opened on purpose with OpenMemory accepts saves, as the other tests show; this one must not.
  ASSERT_FALSE(eng::Prefs::Open(unopenable));
  ASSERT_TRUE(eng::Prefs::IsFallback());
  // Changes the running game after the save on disk, so money of 5 in the file would betray a save
  // that got through.
  scene->Captain(0).captainDateX_money = 5;
  for (int slot : {0, 1, 2}) {
    SCOPED_TRACE(slot);
    eng::LogCapture log;
    EXPECT_FALSE(Save(slot));
    // An ASSERT on a single line, which must then give both the slot and the reason.
    ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(eng::Format("slot %d was not saved", slot), eng::LogLevel::Error));
    EXPECT_TRUE(log.contains("could not be opened", eng::LogLevel::Error));
  }
  EXPECT_TRUE(eng::Prefs::Keys().empty());  // nothing pretends to be saved, even in memory

  // The folder is writable again: the old save is there, whole, and loads.
  ASSERT_TRUE(eng::Prefs::Open(file));
  EXPECT_EQ(eng::Prefs::Snapshot(), onDisk);
  Reload(1);
  ASSERT_EQ(pm()._PlayerCaptainList.size(), 5u);
  EXPECT_EQ(scene->Captain(0).captainDateX_money, 1000.5f);
  EXPECT_TRUE(Save(2));
  // Closes the file first, so the folder can be removed.
  eng::Prefs::OpenMemory();
  std::filesystem::remove_all(dir);
}

TEST_F(SaveGameTest, OnlyTheGamesScenesAreLoadedFromAHeader) {
  // The headers are written by hand: a real scene, a text that is no scene, and a number where
  // text belongs. Slot 3 has none. Whatever is not the name of a known scene must come back as an
  // empty string, because the answer is used to choose the scene to load.
  eng::Prefs::SetString("SceneManager0", "Solar01");
  eng::Prefs::SetString("SceneManager1", "../../etc");
  eng::Prefs::SetInt("SceneManager2", 4);
  EXPECT_EQ(SlotScene(0), "Solar01");
  EXPECT_EQ(SlotScene(1), "");
  EXPECT_EQ(SlotScene(2), "");
  EXPECT_EQ(SlotScene(3), "");
  scene->MakeFleet();
  ASSERT_TRUE(Save(0, "SolarWargame"));
  EXPECT_EQ(SlotScene(0), "SolarWargame");
  eng::LogCapture log;
  // LoadGame must refuse an unknown scene name by itself too, even if a caller did not go through
  // SlotScene.
  Reload(1, "../../etc");
  EXPECT_TRUE(pm()._PlayerCaptainList.empty());
  EXPECT_EQ(SavedGameErrors(log), 1);
}

// ---- a save killed half way ----

// Save number i of a run: the money of every captain says i, and the hold grows with i, so the key
// set changes from one save to the next.
void MakeSaveNumber(savefleet::Scene& s, int i) {
  // Captain c gets 100 * i + c, so the save number can be read back from captain 0's money, and
  // the other captains show whether they come from the same save. Hull and energy are set again
  // because a load between rounds refills them, and the expected keys would then differ.
  for (int c = 0; c < (int)s.player->_PlayerCaptainList.size(); ++c) {
    s.Captain(c).captainDateX_money = 100.0f * i + c;
    s.Ship(c).ShipDateX_NowHP = s.Ship(c).ShipDateX_MaxHP / 2;  // a load refills these
    s.Ship(c).ShipDateX_NowEnergy = 0;
  }
  CaptainDateX& p = s.Captain(0);
  // Save i fills the first i % 13 slots: 12 of them for save 12, none for save 13. For i = -1 the
  // remainder is -1, which as a size_t is larger than any slot number, so the save before the run
  // has a full hold.
  for (size_t j = 0; j < p.captainDateX_StoreItemNum.size(); ++j)
    s.SetGoods(p, (int)j, j < static_cast<size_t>(i % 13) ? 1 + (int)j : 0, j < static_cast<size_t>(i % 13) ? 2 : 0);
}

TEST_F(SaveGameTest, AProcessKilledWhileSavingLeavesTheOldSaveOrTheNewOneWhole) {
  constexpr int kSaves = 200;
  constexpr int kRounds = 5;
  constexpr size_t kShips = 2;
  scene->MakeFleet();
  KeepShips(kShips);
  // What slot 1 holds after save number i (i = -1 the save before the run), saved alone.
  auto expected = [&](int i) {
    // This replaces the store that is open, so the caller has to read the file's keys before
    // calling and open the file again afterwards.
    eng::Prefs::OpenMemory();
    MakeSaveNumber(*scene, i);
    EXPECT_TRUE(Save(1));
    return SlotKeys(1);
  };
  const std::filesystem::path dir = FreshTempPath("saves-kill");
  const std::string file = (dir / "prefs.sqlite3").string();
  // A fixed seed makes the chosen moments the same in every run; where in a save the kill lands
  // still depends on the machine.
  std::mt19937 rng(20240611);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(eng::Prefs::Open(file));
    MakeSaveNumber(*scene, -1);
    ASSERT_TRUE(Save(1));
    // Closes the file before the fork. An SQLite connection must not be carried into a child
    // process, so the child opens its own.
    eng::Prefs::OpenMemory();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The moment: after some of the saves have gone through, then some way into the next one.
    const int killAfter = std::uniform_int_distribution<int>(0, kSaves / 2)(rng);
    const int delayUs = std::uniform_int_distribution<int>(0, 4000)(rng);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      eng::Prefs::Open(file);
      for (int i = 0; i < kSaves; ++i) {
        MakeSaveNumber(*scene, i);
        scene->systemManager->SaveGame(1, "Solar01");
        // Sends one byte after each save that has returned, so the parent knows how many must be
        // in the file at the least.
        char done = 1;
        if (write(ready[1], &done, 1) != 1) break;
      }
      // Leaves without running the destructors and exit handlers copied from the test process.
      _exit(0);
    }
    // The parent gives up its writing end. Otherwise read would wait forever if the child ended
    // early, since the pipe would still have a writer.
    close(ready[1]);
    char done;
    for (int n = 0; n < killAfter && read(ready[0], &done, 1) == 1; ++n) {
    }
    usleep(delayUs);
    // SIGKILL cannot be caught, so the child has no chance to finish or undo the save. Waiting for
    // it afterwards makes sure it is gone, with its file locks, before the file is opened here.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);

    ASSERT_TRUE(eng::Prefs::Open(file));
    const Snapshot now = SlotKeys(1);
    const float money = eng::Prefs::GetFloat("_captainDateX_money0_1_Solar01");
    // Recovers the save number: money of 4200 is save 42, and -100 the save before the run. The
    // exact comparison that follows rejects an amount that belongs to no save.
    const int i = static_cast<int>(std::lround(money / 100.0f));
    ASSERT_TRUE(i >= -1 && i < kSaves && money == 100.0f * i) << "money " << money;
    // killAfter bytes mean that saves 0 to killAfter - 1 had returned, so with 3 bytes read the
    // file must hold save 2 or a later one. A later one is fine, as the child does not wait for
    // its bytes to be read. With 0 the save from before the run is allowed.
    ASSERT_GE(i, killAfter - 1);
    const Snapshot want = expected(i);
    // Compares the whole slot with the same save made alone in memory. As the number of goods
    // changes with i, a mix of two saves would show in the keys as well as the values.
    EXPECT_EQ(now, want) << "save " << i;
    // expected() left a memory store open, so the file is opened again to load from it.
    ASSERT_TRUE(eng::Prefs::Open(file));
    Reload(1);
    ASSERT_EQ(pm()._PlayerCaptainList.size(), kShips);
    for (int c = 0; c < (int)kShips; ++c) EXPECT_EQ(scene->Captain(c).captainDateX_money, 100.0f * i + c);
    eng::Prefs::OpenMemory();
  }
  std::filesystem::remove_all(dir);
}

// ---- through the game scene's own start-up ----

class SavedGameStartUpTest : public eng::test::EngineFixture {
 protected:
  // These tests start the game's own scenes through the asset loader instead of building managers
  // by hand, so they also need the project settings, physics and tweens in place.
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Prefs::OpenMemory();
    eng::Resources::SetContentRoot("");
    GameDateManager::Unload();  // its template references went with the old content root's cache
    eng::Assets::LoadProjectSettings();
    eng::Physics::Install();
    eng::Tweens::Install();
  }
  // newOrloads, loadindex and newOrloadsSence decide how the next scene starts. They are static,
  // as are the event centre and the store, so they are put back here for the tests that follow.
  void TearDown() override {
    EngineFixture::TearDown();
    EventCenter::ResetForTests();
    eng::Physics::Uninstall();
    eng::Prefs::OpenMemory();
    NewOrLoad::newOrloads = 0;
    NewOrLoad::loadindex = -1;
    NewOrLoad::newOrloadsSence.clear();
  }
  // A fresh game scene, as the title screen's choice starts it.
  void StartScene(const std::string& name) {
    // The old world and its event listeners go before the new scene loads. Pointers and references
    // into the previous scene must not be used after this call, so the tests copy out what they
    // want to compare. The ASSERT below leaves just this helper, which is why the callers check
    // the fleet's size themselves.
    ResetEngine();
    EventCenter::ResetForTests();
    WarInfoFeed::Clear();
    ASSERT_TRUE(eng::Assets::LoadSceneNow(name));
  }
  static PlayerManager& Fleet() { return *Singleton::playerManager; }
  // Looks a system up by its own number and not by its place in the list. An unknown number is
  // recorded as a failure and gives a default vector, so the caller still runs on.
  static eng::Vector3 PointOf(int system) {
    for (const auto& p : Singleton::solarManager->solarMList)
      if (p->solarHell.solarMID == system) return p->transform()->position();
    ADD_FAILURE() << "no system " << system;
    return {};
  }
};

TEST_F(SavedGameStartUpTest, ASlotSavedInTheWarGameStartsTheSceneAgainWithItsFleet) {
  // With 0 the scene starts a new game with its own fleet; with 2, set further down, it loads the
  // slot in loadindex.
  NewOrLoad::newOrloads = 0;
  StartScene("SolarWargame");
  ASSERT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
  CaptainDateX& player = *Fleet()._PlayerCaptainList[0];
  player.captainDateX_money = 4321.5f;
  player.captainDateX_Exp = 777;
  // Puts goods into a slot further back, so the load has something to pack if slots before it are
  // empty.
  player.captainDateX_StoreId[6] = 19;
  player.captainDateX_StoreItemNum[6] = 3;
  ShipDateX& flagship = *player.captainDateX_shipDatx;
  flagship.ShipDateX_name = "远征号";
  // A hull of 1 makes the refill on load plain to see.
  flagship.ShipDateX_NowHP = 1;
  Singleton::shipManager->laststationID = 3;
  Fleet().gameTypewarNum = 4;
  Singleton::timeManager->timeday = 9;
  // Copied, since the ship is gone once the scene starts again.
  const std::string shipObName = flagship.gameObject()->name;
  std::vector<std::pair<int, int>> goods;  // the hold as a load lays it out: filled slots first
  for (size_t j = 0; j < player.captainDateX_StoreId.size(); ++j)
    if (player.captainDateX_StoreItemNum[j] >= 1)
      goods.emplace_back(player.captainDateX_StoreId[j], player.captainDateX_StoreItemNum[j]);
  // Pads the expected hold with empty slots to its full size, so goods left behind the packed ones
  // fail the comparison.
  goods.resize(player.captainDateX_StoreId.size(), {0, 0});
  ASSERT_TRUE(Singleton::systemManager->SaveGame(2, "SolarWargame"));

  // The three values that the title screen's choice would set. The scene's name is read from the
  // slot's header, so this path is tested too.
  NewOrLoad::newOrloads = 2;
  NewOrLoad::loadindex = 2;
  NewOrLoad::newOrloadsSence = SlotScene(2);
  ASSERT_EQ(NewOrLoad::newOrloadsSence, "SolarWargame");
  StartScene(NewOrLoad::newOrloadsSence);
  ASSERT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
  ASSERT_EQ(Fleet()._PlayerShipList.size(), 1u);
  const CaptainDateX& loaded = *Fleet()._PlayerCaptainList[0];
  const ShipDateX& ship = *loaded.captainDateX_shipDatx;
  EXPECT_EQ(loaded.gameObject()->name, "canptan0");
  EXPECT_EQ(loaded.captainDateX_money, 4321.5f);
  EXPECT_EQ(loaded.captainDateX_Exp, 777);
  for (size_t j = 0; j < goods.size(); ++j)
    EXPECT_EQ(std::make_pair(loaded.captainDateX_StoreId[j], loaded.captainDateX_StoreItemNum[j]), goods[j]) << j;
  EXPECT_EQ(ship.ShipDateX_name, "远征号");
  EXPECT_EQ(ship.gameObject()->name, shipObName);
  EXPECT_EQ(ship.ShipDateX_ShipID, 2);
  EXPECT_EQ(ship.ShipDateX_NowHP, ship.ShipDateX_MaxHP);
  EXPECT_EQ(Fleet()._PlayerShipList[0].get(), ship.gameObject());
  EXPECT_EQ(Singleton::shipManager->laststationID, 3);
  EXPECT_EQ(Fleet().gameTypewarNum, 4);
  EXPECT_EQ(Singleton::timeManager->timeday, 9);
  EXPECT_EQ(ship.transform()->position(), PointOf(3));
  // Every mount carries a live weapon that fires from this ship.
  const ShipEquip& equip = *ship.GetComponent<ShipEquip>();
  ASSERT_FALSE(equip.ship_gunbasicList.empty());
  for (size_t m = 0; m < equip.ship_gunbasicList.size(); ++m) {
    const eng::Transform* mount = equip.ship_gunbasicList[m]->transform();
    ASSERT_GT(mount->childCount(), 0) << m;
    // An authored mount may have other children, so the weapon is taken as the last child, and the
    // test asks for at least one instead of exactly one.
    const eng::GameObject* weapon = mount->GetChild(mount->childCount() - 1)->gameObject();
    EXPECT_EQ(equip.ship_weaponList[m].get(), weapon) << m;
    // Tests the whole chain of parents: a weapon that is switched on under a mount that is
    // switched off could not fire.
    EXPECT_TRUE(weapon->activeInHierarchy()) << m;
    if (auto* vulcan = weapon->GetComponent<FireVulcan>()) {
      EXPECT_EQ(vulcan->vulcanShipdatex.get(), &ship) << m;
    }
    if (auto* plasma = weapon->GetComponent<FirePlasmaGun>()) {
      EXPECT_EQ(plasma->plasmaShipdatex.get(), &ship) << m;
    }
  }
  EXPECT_EQ(NewOrLoad::nowSence, "SolarWargame");
  // The camera has to follow the loaded flagship and not a ship from before the load.
  CamRig* rig = Singleton::preFabManeger->cameraCtrl->GetComponent<CameraCotrl>()->cameraCotrl_CamRig.get();
  EXPECT_EQ(rig->camRigTarget.get(), ship.transform());
  Frames(3);  // and the scene runs on
  EXPECT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
}

// Rows the store cannot have written (another program's edit, a damaged disk) in a slot saved by the
// war game: each field keeps what the templates give it, with one line naming its key, and the rest
// of the slot loads.
TEST_F(SavedGameStartUpTest, MalformedSavedValuesKeepTheTemplatesValuesAndTheRestLoads) {
  using Stored = std::variant<std::string, sqlite3_int64, double>;
  // The three types a stored value can have here match what SQLite keeps as text, integer and
  // real, so each row can bind exactly the kind it describes.
  struct Row {
    const char* what;
    const char* literal;  // a captain-form key of captain 0
    Stored stored;
  };
  // Every row damages a different field, so one save and one load are enough for all ten, and each
  // fallback can be checked by itself.
  const Row rows[] = {
      {"text in a float key", "_captainDateX_money", std::string("lots")},
      {"NaN as text", "_captainDateX_Exp", std::string("nan")},
      {"infinity as text", "ship_ShipDateX_MaxHP", std::string("inf")},
      {"empty text in a float key", "ship_ShipDateX_MaxEnergy", std::string("")},
      {"a double past a float's range", "ship_ShipDateX_shieldNum", 1e300},
      {"an int past 32 bits", "_captainDateX_shipMaxNum", sqlite3_int64{99999999999}},
      {"an int below 32 bits", "_captainDateX_playerLike", sqlite3_int64{-99999999999}},
      {"1.5 in an int key", "_captainDateX_CampId", 1.5},
      {"empty text in an int key", "_captainDateX_shipLevel", std::string("")},
      {"a number in a string key", "ship_ShipDateX_name", sqlite3_int64{7}},
  };
  TempDir dir("saves-malformed");
  const std::string file = dir.path() + "/prefs.sqlite3";
  // A file is needed because the damage is written through a second connection.
  ASSERT_TRUE(eng::Prefs::Open(file));
  NewOrLoad::newOrloads = 0;
  StartScene("SolarWargame");
  ASSERT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
  std::vector<std::pair<int, int>> goods;  // the hold as a load lays it out: filled slots first
  {
    // Saved values unlike the templates', so that a field that keeps its template's shows it.
    CaptainDateX& player = *Fleet()._PlayerCaptainList[0];
    ShipDateX& flagship = *player.captainDateX_shipDatx;
    player.captainDateX_money = 4321.5f;
    player.captainDateX_Exp = 777;
    // Adding 7 makes the saved value differ from the template's, whatever that is. If they were
    // equal, the test could not tell a refused value from a loaded one.
    player.captainDateX_shipMaxNum += 7;
    player.captainDateX_playerLike += 7;
    player.captainDateX_CampId += 7;
    player.captainDateX_shipLevel += 7;
    // Not damaged later, like the English name, the hull level and the values set after them. They
    // show that the rest of the slot is read.
    player.captainDateX_shipPoint = 1234;
    player.captainDateX_StoreId[6] = 19;
    player.captainDateX_StoreItemNum[6] = 3;
    flagship.ShipDateX_MaxHP += 7;
    flagship.ShipDateX_MaxEnergy += 7;
    flagship.ShipDateX_shieldMaxNum += 7;
    flagship.ShipDateX_name = "远征号";
    flagship.ShipDateX_enname = "Far Reach";
    flagship.ShipDateX_MaxHP_LV = 5;
    Singleton::shipManager->laststationID = 3;
    Fleet().gameTypewarNum = 4;
    Singleton::timeManager->timeday = 9;
    for (size_t j = 0; j < player.captainDateX_StoreId.size(); ++j)
      if (player.captainDateX_StoreItemNum[j] >= 1)
        goods.emplace_back(player.captainDateX_StoreId[j], player.captainDateX_StoreItemNum[j]);
    goods.resize(player.captainDateX_StoreId.size(), {0, 0});
  }
  ASSERT_TRUE(Singleton::systemManager->SaveGame(2, "SolarWargame"));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* damage = nullptr;
  // Changes the value and leaves the row's type column as it was, so the row still claims to be,
  // say, a float while it holds text. Prefs would set both together, hence the direct statement.
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &damage, nullptr), SQLITE_OK);
  std::vector<std::string> keys;
  for (const Row& r : rows) {
    keys.push_back(CaptainKey(r.literal, 0, 2, "SolarWargame"));
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the statement does not
    // depend on the strings staying in place.
    if (auto* text = std::get_if<std::string>(&r.stored))
      sqlite3_bind_text(damage, 1, text->data(), int(text->size()), SQLITE_TRANSIENT);
    else if (auto* i = std::get_if<sqlite3_int64>(&r.stored)) sqlite3_bind_int64(damage, 1, *i);
    else sqlite3_bind_double(damage, 1, std::get<double>(r.stored));
    sqlite3_bind_text(damage, 2, keys.back().c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(damage), SQLITE_DONE) << r.what;
    // An UPDATE that finds no row also ends with SQLITE_DONE. The count catches a misspelt key,
    // whose field would then load undamaged.
    EXPECT_EQ(sqlite3_changes(db), 1) << r.what << ": no key " << keys.back();
    sqlite3_reset(damage);
  }
  // The statement has to be finalized first, because sqlite3_close refuses to close a connection
  // that still has one open.
  sqlite3_finalize(damage);
  sqlite3_close(db);

  eng::LogCapture log;
  NewOrLoad::newOrloads = 2;
  NewOrLoad::loadindex = 2;
  NewOrLoad::newOrloadsSence = SlotScene(2);
  ASSERT_EQ(NewOrLoad::newOrloadsSence, "SolarWargame");
  StartScene(NewOrLoad::newOrloadsSence);
  ASSERT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
  ASSERT_EQ(Fleet()._PlayerShipList.size(), 1u);
  const CaptainDateX& player = *Fleet()._PlayerCaptainList[0];
  const ShipDateX& ship = *player.captainDateX_shipDatx;
  const CaptainM& captainT = *GameDateManager::Instance().IdCheckIndex(0);
  const ShipM& shipT = GameDateManager::Instance().shiptDataArray.at(size_t(ship.ShipDateX_ShipID));
  // The table is indexed by position, so this makes sure that the position is the ship's id before
  // its values are used as the expected ones.
  ASSERT_EQ(shipT.ShipM_ShipID, ship.ShipDateX_ShipID);

  EXPECT_EQ(player.captainDateX_money, captainT.captianM_money);
  EXPECT_EQ(player.captainDateX_Exp, float(captainT.captianM_EXP));
  EXPECT_EQ(ship.ShipDateX_MaxHP, shipT.ShipM_MaxHP);
  EXPECT_EQ(ship.ShipDateX_NowHP, shipT.ShipM_MaxHP);  // a loaded ship starts full
  EXPECT_EQ(ship.ShipDateX_MaxEnergy, shipT.ShipM_MaxEnergy);
  EXPECT_EQ(ship.ShipDateX_shieldMaxNum, shipT.ShipM_shieldMaxNum);
  EXPECT_EQ(player.captainDateX_shipMaxNum, captainT.captianM_shipMaxNum);
  EXPECT_EQ(player.captainDateX_playerLike, captainT.captianM_playerLike);
  EXPECT_EQ(player.captainDateX_CampId, captainT.captianM_CampId);
  EXPECT_EQ(player.captainDateX_shipLevel, captainT.captianM_shipLevel);
  EXPECT_EQ(ship.ShipDateX_name, shipT.ShipM_name);
  for (const std::string& key : keys) {
    int naming = 0;
    // Counts lines of any level that name the key. With its quotation marks the key is matched as
    // a whole, and exactly one line may name it, so a value read twice must not be reported twice.
    for (const eng::LogLine& l : log.lines()) naming += l.text.find("\"" + key + "\"") != std::string::npos;
    EXPECT_EQ(naming, 1) << key;
    EXPECT_TRUE(log.contains("\"" + key + "\" holds a malformed value", eng::LogLevel::Error)) << key;
  }
  int savedGameErrors = 0;
  for (const eng::LogLine& l : log.lines())
    savedGameErrors += l.level == eng::LogLevel::Error && l.text.find("Saved game:") != std::string::npos;
  // One error for each row and none besides, so no undamaged field was refused.
  EXPECT_EQ(savedGameErrors, int(std::size(rows)));

  // The rest of the slot, as saved.
  EXPECT_EQ(player.captainDateX_shipPoint, 1234);
  for (size_t j = 0; j < goods.size(); ++j)
    EXPECT_EQ(std::make_pair(player.captainDateX_StoreId[j], player.captainDateX_StoreItemNum[j]), goods[j]) << j;
  EXPECT_EQ(ship.ShipDateX_enname, "Far Reach");
  EXPECT_EQ(ship.ShipDateX_MaxHP_LV, 5);
  EXPECT_EQ(Singleton::shipManager->laststationID, 3);
  EXPECT_EQ(Fleet().gameTypewarNum, 4);
  EXPECT_EQ(Singleton::timeManager->timeday, 9);
  Frames(3);
  EXPECT_EQ(Fleet()._PlayerCaptainList.size(), 1u);
}

TEST_F(SavedGameStartUpTest, AnEmptyOrBrokenSlotStartsTheSceneWithoutAFleet) {
  struct Row {
    const char* what;
    std::function<void()> prepare;
  };
  const Row rows[] = {
      {"never saved", [] {}},
      {"no captains", [] {
         // A valid header with a count of 0: the scene is accepted and there is nothing to load.
         eng::Prefs::SetString("SceneManager1", "SolarWargame");
         eng::Prefs::SetInt("_PlayerCaptainList_Count_1_SolarWargame", 0);
       }},
      {"captain count of the wrong type", [] {
         // The count has the wrong type, so the captains are looked for by their keys, and there
         // are none.
         eng::Prefs::SetString("SceneManager1", "SolarWargame");
         eng::Prefs::SetFloat("_PlayerCaptainList_Count_1_SolarWargame", 1.0f);
       }},
      {"keys missing", [] {
         // The count promises two captains but no key of either exists. The load must not make up
         // captains from zeros; captain 0 is a valid template id, so reading a missing id as 0
         // would not be enough to stop it.
         eng::Prefs::SetString("SceneManager1", "SolarWargame");
         eng::Prefs::SetInt("_PlayerCaptainList_Count_1_SolarWargame", 2);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row writes its few keys into an empty store, so nothing of the row before can be found.
    eng::Prefs::OpenMemory();
    r.prepare();
    NewOrLoad::newOrloads = 2;
    NewOrLoad::loadindex = 1;
    NewOrLoad::newOrloadsSence = "SolarWargame";
    StartScene("SolarWargame");
    EXPECT_TRUE(Fleet()._PlayerCaptainList.empty());
    EXPECT_TRUE(Fleet()._PlayerShipList.empty());
    // The start-up must go on to its end without a fleet: the root for ships is there, the item
    // records have been made, and the scene runs a few frames with empty lists.
    EXPECT_NE(Singleton::preFabManeger->allShipOb.get(), nullptr);
    EXPECT_FALSE(Singleton::systemManager->_Basic_itemDateXArray.empty());
    Frames(3);
  }
}

}  // namespace
