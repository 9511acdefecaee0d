// The ship, weapon and drone templates carry what the flight model, the toolkit and the guns rely
// on. A template that lacks a part fails with its name and the part: a ship without a rigid body,
// a hull collider on its root, its records and flight parts, an avatar or a shield; a turret mount
// without its weapon; a weapon without swivel, barrel or muzzle, or a gun without firing points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameDateManager.h"
#include "core/ShipDateX.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "ships/AIShipCtrl.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipMove.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::GameObject;

// Faults are collected in problems instead of asserted one by one, so a single run names every gap
// it reaches. CheckShip and CheckWeapon only append; each test that calls them compares the list
// at its end, and a test that leaves out that comparison would pass whatever they found.
class ShipTemplates : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
  }
  // The text is compared word for word by ABrokenShipIsNamedWithEachPartItLacks, so a change of
  // wording here must be made there too.
  void Missing(const std::string& where, const std::string& part) { problems.push_back(where + ": no " + part); }

  // A weapon object: the record with its turret parts, and firing points for the gun kinds.
  void CheckWeapon(const std::string& where, const GameObject* weapon) {
    // Ends the check, since everything after it reads through the weapon.
    if (!weapon) return Missing(where, "weapon");
    const auto* turret = weapon->GetComponent<NormalTurretCtrl>();
    // Also ends the check: a weapon without this component gets one line, and its guns are not
    // looked at.
    if (!turret) return Missing(where, "NormalTurretCtrl");
    if (!turret->swivel) Missing(where, "swivel");
    if (!turret->barrel) Missing(where, "barrel");
    if (!turret->muzzle) Missing(where, "muzzle");
    // No list and a hole in the list are separate faults. Three entries of which two are empty
    // give two lines, one for each.
    auto points = [&](const std::vector<eng::Ref<eng::Transform>>& muzzles) {
      if (muzzles.empty()) Missing(where, "muzzle to fire from");
      for (const auto& m : muzzles)
        if (!m) Missing(where, "muzzle to fire from (an empty entry)");
    };
    // The gun kinds are separate questions, not alternatives: a weapon with none of the three
    // passes on its turret parts alone, and one with two kinds must satisfy both.
    if (const auto* g = weapon->GetComponent<FireVulcan>()) {
      points(g->Muzzles);
      if (!g->bullet) Missing(where, "projectile");
    }
    if (const auto* g = weapon->GetComponent<FirePlasmaGun>()) {
      points(g->Muzzles);
      if (!g->bullet) Missing(where, "projectile");
    }
    // This kind keeps its projectile in fkbullet, not bullet.
    if (const auto* g = weapon->GetComponent<FireFangkongVulcan>()) {
      points(g->Muzzles);
      if (!g->fkbullet) Missing(where, "projectile");
    }
  }

  // Appends faults in a fixed order: root components, bodies, shield, mounts, point defence, main
  // gun, hull meshes. The broken-ship test compares the whole ordered list, so moving a check here
  // changes its expected result. Only a missing template or a missing ShipEquip stops early.
  void CheckShip(const std::string& path) {
    const GameObject* ship = eng::Resources::Load(path);
    if (!ship) return Missing(path, "template");
    if (!ship->GetComponent<eng::Rigidbody>()) Missing(path, "rigid body");
    if (!ship->GetComponent<eng::Collider>()) Missing(path, "hull collider on the root");
    if (!ship->GetComponent<ShipDateX>()) Missing(path, "ShipDateX");
    if (!ship->GetComponent<AIShipCtrl>()) Missing(path, "AIShipCtrl");
    if (!ship->GetComponent<ShipFight>()) Missing(path, "ShipFight");
    const auto* move = ship->GetComponent<ShipMove>();
    // The avatar is looked at only when ShipMove exists, so a ship without ShipMove gets one line,
    // not two.
    if (!move) Missing(path, "ShipMove");
    else if (!move->avatar) Missing(path, "avatar");
    const auto* equip = ship->GetComponent<ShipEquip>();
    // All later checks read lists and parts from equip, so there is nothing more to examine
    // without it.
    if (!equip) return Missing(path, "ShipEquip");
    if (!equip->shipbasic_Body) Missing(path, "hull body");
    if (!equip->shipMap_Body) Missing(path, "map body");
    // The chain reports only the first shield fault. A shield tied to the wrong object that also
    // lacks its shell shows the shell line only once shieldFather is right.
    const Forcefield_Mobile* shield = equip->shipfieldOB.get();
    if (!shield) {
      Missing(path, "shield");
    } else if (shield->shieldFather.get() != ship->transform()) {
      Missing(path, "shield around the ship (shieldFather)");
    } else if (!shield->shield) {
      Missing(path, "shield shell");
    }
    // The two lists are parallel: weapon i belongs to mount i. With three mounts and two weapons
    // this line is added once, and the loop then reports mount 2 as having no weapon. With more
    // weapons than mounts only this line appears, as the loop runs over the mounts.
    if (equip->ship_weaponList.size() != equip->ship_gunbasicList.size())
      Missing(path, "weapon for every turret mount (the two lists differ in length)");
    for (size_t i = 0; i < equip->ship_gunbasicList.size(); ++i) {
      const std::string where = path + " mount " + std::to_string(i);
      // A missing mount does not skip its weapon, so both can be reported for the same index.
      if (!equip->ship_gunbasicList[i]) Missing(where, "turret mount");
      // The index test keeps a shorter weapon list from being read past its end; the nullptr
      // becomes a "no weapon" line.
      CheckWeapon(where, i < equip->ship_weaponList.size() ? equip->ship_weaponList[i].get() : nullptr);
    }
    for (size_t i = 0; i < equip->ship_fankong.size(); ++i) {
      const std::string where = path + " point defence " + std::to_string(i);
      CheckWeapon(where, equip->ship_fankong[i].get());
      // CheckWeapon accepts other gun kinds, so the required kind is asked for here. The test of g
      // keeps an empty entry, already reported as "no weapon", from getting a second line.
      if (const GameObject* g = equip->ship_fankong[i].get(); g && !g->GetComponent<FireFangkongVulcan>())
        Missing(where, "FireFangkongVulcan");
    }
    // A ship without a main gun is no fault here; whether the design should have one is compared
    // in EachDesignMountsAsManyWeaponsAsItsRecordCounts.
    if (equip->mainWeapon) CheckWeapon(path + " main gun", equip->mainWeapon.get());
    // An empty entry and an object without a mesh filter give the same message, without the index
    // of the part.
    for (const auto& part : equip->ship_mesh_Ob)
      if (!part || !part->GetComponent<eng::MeshFilter>()) Missing(path, "mesh on a hull part");
  }

  // Starts empty for each test, because the test library builds a new fixture object every time.
  std::vector<std::string> problems;
};

// Puts each problem on its own indented line; an empty list gives an empty string.
std::string Listed(const std::vector<std::string>& all) {
  std::string out;
  for (const std::string& p : all) out += "\n  " + p;
  return out;
}

TEST_F(ShipTemplates, EveryDesignHasItsShipWithEveryPartTheShipsCodeUses) {
  const GameDateManager& data = GameDateManager::Instance();
  // An empty table would let the loop pass without checking a single ship.
  ASSERT_FALSE(data.shiptDataArray.empty());
  for (const ShipM& design : data.shiptDataArray) {
    // The record's own model link and the template loaded by id are two separate things. A design
    // without the link is noted and its template is not checked.
    const GameObject* model = design.ShipM_Model.get();
    if (!model) {
      Missing("design " + std::to_string(design.ShipM_ShipID), "ShipM_Model");
      continue;
    }
    // The path is built from the design's id, not its place in the table: id 3 loads "ship/ship
    // (3)".
    CheckShip("ship/ship (" + std::to_string(design.ShipM_ShipID) + ")");
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " missing parts:" << Listed(problems);
}

TEST_F(ShipTemplates, EachDesignMountsAsManyWeaponsAsItsRecordCounts) {
  const GameDateManager& data = GameDateManager::Instance();
  for (const ShipM& design : data.shiptDataArray) {
    const GameObject* ship = eng::Resources::Load("ship/ship (" + std::to_string(design.ShipM_ShipID) + ")");
    const auto* equip = ship ? ship->GetComponent<ShipEquip>() : nullptr;
    // Stops the test at the first design whose ship or ShipEquip is absent, since the lines below
    // read through equip.
    ASSERT_NE(equip, nullptr) << design.ShipM_ShipID;
    EXPECT_EQ((int)equip->ship_weaponList.size(), design.ShipM_WeaponNum) << "design " << design.ShipM_ShipID;
    // Holds both ways: a main gun the record does not count fails just as a missing one does.
    EXPECT_EQ(design.ShipM_isMainGun != 0, (bool)equip->mainWeapon) << "design " << design.ShipM_ShipID;
  }
}

TEST_F(ShipTemplates, EveryWeaponItemHasItsTemplateWithItsId) {
  const GameDateManager& data = GameDateManager::Instance();
  int weapons = 0;
  for (const ItemM& item : data.itemDataArray) {
    // The item table mixes kinds of item; this type text picks out the weapons and must match the
    // data exactly.
    if (item.item_type != "武器") continue;
    ++weapons;
    const std::string path = "weapon/weapon (" + std::to_string(item.item_id) + ")";
    const GameObject* weapon = eng::Resources::Load(path);
    CheckWeapon(path, weapon);
    // A missing weapon or turret is already in problems, so the id is compared only when there is
    // one to read.
    if (const auto* turret = weapon ? weapon->GetComponent<NormalTurretCtrl>() : nullptr) {
      EXPECT_EQ(turret->weapon_id, item.item_id) << path;
    }
  }
  // The exact count shows that the filter above matched something. It has to change when weapon
  // items are added to or removed from the table.
  EXPECT_EQ(weapons, 21);
  EXPECT_TRUE(problems.empty()) << Listed(problems);
}

TEST_F(ShipTemplates, EveryDroneLoadsWithItsRecord) {
  const GameDateManager& data = GameDateManager::Instance();
  // Templates count from 1 and the table from 0: "fighter/fighter (1)" is held against entry 0.
  for (size_t k = 1; k <= data.fighterDataArray.size(); ++k) {
    const std::string path = "fighter/fighter (" + std::to_string(k) + ")";
    const GameObject* drone = eng::Resources::Load(path);
    ASSERT_NE(drone, nullptr) << path;
    const auto* record = drone->GetComponent<ShipDateX>();
    ASSERT_NE(record, nullptr) << path;
    EXPECT_EQ(record->ShipDateX_Type, data.fighterDataArray[k - 1].ShipM_Type) << path;
    // The slowest forward speed is tied to the fastest: a drone with a maximum of 100 must have a
    // minimum of 40.
    EXPECT_FLOAT_EQ(record->ShipDateX_minForwardSpeed, 0.4f * record->ShipDateX_maxForwardSpeed) << path;
    if (!drone->GetComponent<eng::Collider>()) Missing(path, "hull collider on the root");
  }
  EXPECT_TRUE(problems.empty()) << Listed(problems);
}

// Tests the checker itself: a template with known gaps is written under a temporary content root,
// and CheckShip must name those gaps and nothing else.
TEST_F(ShipTemplates, ABrokenShipIsNamedWithEachPartItLacks) {
  namespace fs = std::filesystem;
  const fs::path root = FreshTempPath("ship_templates");
  fs::create_directories(root / "resources" / "ship");
  fs::copy_file(fs::path(ENG_CONTENT_DIR) / "project.json", root / "project.json",
                fs::copy_options::overwrite_existing);
  // The record and flight components are present, so they must not be reported. The one mount has
  // its gun, with swivel and barrel but no muzzle, and the FireVulcan has neither firing points
  // nor a projectile, which gives the three "mount 0" lines.
  std::ofstream(root / "resources" / "ship" / "broken.json") << R"({
    "name": "broken", "components": [
      {"type": "ShipDateX"}, {"type": "ShipMove"}, {"type": "AIShipCtrl"}, {"type": "ShipFight"},
      {"type": "ShipEquip", "fields": {"ship_gunbasicList": [{"ref": "mount"}],
                                       "ship_weaponList": [{"ref": "mount/gun"}]}}],
    "children": [{"name": "mount", "children": [{"name": "gun", "components": [
      {"type": "NormalTurretCtrl", "fields": {"swivel": {"ref": "mount/gun"}, "barrel": {"ref": "mount/gun"}}},
      {"type": "FireVulcan"}]}]}]})";
  eng::Resources::SetContentRoot(root.string());
  CheckShip("ship/broken");
  // The content root is put back before the directory is deleted and before the comparison, so the
  // root no longer points at removed files.
  eng::Resources::SetContentRoot("");
  fs::remove_all(root);
  // Compared as a whole, so an extra, absent or reordered line fails. Both weapon lists have one
  // entry, so no length line is expected.
  const std::vector<std::string> expected = {
      "ship/broken: no rigid body",
      "ship/broken: no hull collider on the root",
      "ship/broken: no avatar",
      "ship/broken: no hull body",
      "ship/broken: no map body",
      "ship/broken: no shield",
      "ship/broken mount 0: no muzzle",
      "ship/broken mount 0: no muzzle to fire from",
      "ship/broken mount 0: no projectile",
  };
  EXPECT_EQ(problems, expected) << Listed(problems);
}

}  // namespace
