// The shipyard's fleet half: the fleet tabs, the stats and handling sheets, the five upgrades paid in
// materials, repair, sale, rename and change of flagship. Building is in ShipUIBuilding.cpp.
#include "station/shipyard/ShipUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/CaptainDateX.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Toggle.h"
#include "interface/ScreenCommon.h"
#include "ships/ShipEquip.h"
#include "ships/ShipMove.h"
#include "ships/ShipShaderDirt.h"
#include "ships/ShipUpEffect.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "station/menu/ShipStationUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUIItemSlot.h"
#include "station/shipyard/ShipyardCommon.h"
#include "world/CamRig.h"

namespace {

using namespace shipyard;

// ---- the five upgrades ----

struct UpgradeRule {
  // A pointer to member, so the same code can read and raise any of the five level counters
  // through s->*level.
  int ShipDateX::*level;
  int item;  // the material that pays it
  int step;  // cost in items: step x level + step
  // Changes the stat alone; Upgrade raises the level counter itself after calling this.
  void (*apply)(ShipDateX&);
};

const UpgradeRule kUpgrades[5] = {
    {&ShipDateX::ShipDateX_MaxHP_LV, 28, 50, [](ShipDateX& s) { s.ShipDateX_MaxHP += 0.0025f * s.ShipDateX_MaxHP; }},
    {&ShipDateX::ShipDateX_MaxEnergy_LV, 17, 20,
     [](ShipDateX& s) { s.ShipDateX_MaxEnergy += 0.004f * s.ShipDateX_MaxEnergy; }},
    {&ShipDateX::ShipDateX_energyReback_LV, 21, 5, [](ShipDateX& s) { s.ShipDateX_energyReback += 0.01f; }},
    {&ShipDateX::ShipDateX_shieldMaxNum_LV, 34, 35,
     [](ShipDateX& s) { s.ShipDateX_shieldMaxNum += 0.002f * s.ShipDateX_shieldMaxNum; }},
    {&ShipDateX::ShipDateX_shieldBackNum_LV, 22, 7, [](ShipDateX& s) { s.ShipDateX_shieldBackNum += 0.01f; }},
};

// ---- how it answers ----

void Float(const std::string& text) { WarInfoFeed::FloatingMessage(text); }

// Numbers as the sheets write them: the shortest form that reads back the same, whole numbers in
// full (no exponent below 1e15).
std::string General(float v) {
  // Whole numbers bypass to_chars because its shortest form may be an exponent: 100000 would come
  // out as 1e+05. Fractions, infinities and NaN take the to_chars path below.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f) return eng::Format("%.0f", (double)v);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Yellow(const std::string& s) { return "<color=#FFF300>" + s + "</color>"; }
std::string Green(const std::string& s) { return "<color=#29FF00>" + s + "</color>"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// fleet care

void ShipUI::SetPlayerShipslot() {
  // The order matters: the material slots must hold their records and a ship must be chosen before
  // the last two calls, which read both to fill the sheets and the cost lines.
  SetshipUIShipslot();
  InitShipUIItemSlotList();
  IntChooseShip();
  SetShipBsiceInfo(chooseShipdatex);
  SetUpshipItemText();
}

// Walks the tabs rather than the fleet, so tabs past the end of the fleet are blanked and
// disabled, and ships beyond the last tab are not shown.
void ShipUI::SetshipUIShipslot() {
  PlayerManager* pm = Fleet();
  for (size_t i = 0; i < shipSlotUIList.size(); ++i) {
    ShipSlotUI* tab = shipSlotUIList[i].get();
    if (!tab) continue;
    auto* toggle = tab->GetComponent<eng::Toggle>();
    ShipDateX* ship = pm && i < pm->_PlayerShipList.size() ? FleetShip(i) : nullptr;
    if (ship) {
      tab->shipUIslotID = (int)i;
      tab->shipUIshipdateX = ship;
      SetText(tab->shipUInameTxt, ship->ShipDateX_name);
    } else {
      // shipUIslotID keeps its earlier value here, so a tab's index means something only while its
      // ship is set; ChooseFleetTab tests the ship first.
      tab->shipUIshipdateX = nullptr;
      SetText(tab->shipUInameTxt, "--");
    }
    if (toggle) toggle->interactable = ship != nullptr;
  }
}

void ShipUI::InitShipUIItemSlotList() {
  SystemManager* sys = Singleton::systemManager.get();
  for (const auto& ref : ShipUIItemSlotList) {
    ShipUIItemSlot* slot = ref.get();
    if (!slot || !sys) continue;
    // Cleared before the search, so an id missing from the catalogue leaves null and
    // SetUpshipItemText then writes the cost without a name.
    slot->shipUIItemSlotItem = nullptr;
    for (const auto& item : sys->_Basic_itemDateXArray)
      if (item && item->itemDatex_id == slot->shipUIItemSlotItemID) {
        slot->shipUIItemSlotItem = item;
        if (eng::Image* img = slot->shipUIItemSlotItemImage.get()) img->sprite = item->itemDatex_Icon;
        break;
      }
  }
}

// Chooses the first fleet entry that yields a ship, skipping empty ones, and leaves the earlier
// choice alone when there is none.
void ShipUI::IntChooseShip() {
  PlayerManager* pm = Fleet();
  if (!pm) return;
  for (size_t i = 0; i < pm->_PlayerShipList.size(); ++i) {
    ShipDateX* ship = FleetShip(i);
    if (!ship) continue;
    chooseShipdatex = ship;
    if (ShipSlotUI* tab = At(shipSlotUIList, i))
      if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->set_isOn(true);
    return;
  }
}

// The build model and the open panels are put away before the ship is tested, so choosing an empty
// tab still closes them but keeps the previous ship chosen.
void ShipUI::ChooseFleetTab(ShipSlotUI& tab) {
  IsDestryBiuldModel();
  SetBrowserButtons(false);
  Hide(shiUIinterface);
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  ShipDateX* ship = tab.shipUIshipdateX.get();
  if (!ship) return;
  const float max = ship->ShipDateX_MaxHP;
  // Current armour over maximum, so 750 of 1000 is written as 0.750; a zero maximum gives 0.000
  // instead of a division by zero.
  SetText(jinduTxt, "损毁度  " + Fixed3(max > 0 ? ship->ShipDateX_NowHP / max : 0));
  chooseShipdatex = ship;
  chooseShipdatexIndex = tab.shipUIslotID;
  SetShipBsiceInfo(ship);
  SetUpshipItemText();
  // The camera target comes from the fleet list by index, not from the tab's own reference. The
  // sign is tested first because a negative index would turn into a huge size_t.
  if (tab.shipUIslotID >= 0)
    if (ShipDateX* target = FleetShip((size_t)tab.shipUIslotID)) Look(target->gameObject(), kFleetDistance);
  ViewLayers(CamRig::kFlightMask);
}

void ShipUI::SetShipBsiceInfo(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  if (!s) return;
  const bool gun = s->ShipDateX_isMainGun != 0;
  // Position in this array decides which text of shipbasicInfoList gets the line. A ship without a
  // main gun therefore writes "--" for damage and cooldown, which keeps the later lines in place.
  // The last five follow the row order of kUpgrades.
  const std::string lines[16] = {
      "型号：" + Yellow(s->ShipDateX_name),
      "舰种：" + Yellow(s->ShipDateX_title),
      "最大装甲量：" + Green(General(s->ShipDateX_MaxHP)),
      "舰体重量：" + Yellow(General(s->ShipDateX_wight)),
      "最大能量：" + Yellow(General(s->ShipDateX_MaxEnergy)),
      "能量回复速率：" + Yellow(Fixed3(s->ShipDateX_energyReback) + " /毫秒"),
      gun ? "是否有舰炮：拥有" : "是否有舰炮： 无",
      gun ? "舰炮伤害：" + Green(General(s->ShipDateX_MainGunDamge)) : "--",
      gun ? "舰炮冷却时间：" + Green(General(s->ShipDateX_MainGunClodTime) + " 秒") : "--",
      "核聚压：" + Green(General(s->ShipDateX_shieldMaxNum)),
      "核聚压回复：" + Green(Fixed3(s->ShipDateX_shieldBackNum) + " 点/毫秒"),
      "当前等级：" + Green(std::to_string(s->ShipDateX_MaxHP_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_MaxEnergy_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_energyReback_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_shieldMaxNum_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_shieldBackNum_LV)),
  };
  for (size_t i = 0; i < 16; ++i)
    if (eng::Text* t = At(shipbasicInfoList, i)) t->text = lines[i];
  // The handling sheet sits beside the stats and follows the same ship.
  SetShiCtrolInfo(s);
}

void ShipUI::SetShiCtrolInfo(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  if (!s) return;
  // Three groups of maximum, acceleration and damping for forward, upward and turning motion, then
  // three tilt values. As with the stats, the index picks the text in shipcotrlInfoList.
  const std::string lines[12] = {
      "<color=#FFF300>最大前进速度：" + General(s->ShipDateX_maxForwardSpeed) + " 兆牛顿</color>",
      "前进加速度：" + General(s->ShipDateX_forwoardAcc) + " 兆牛顿",
      "前进缓冲速度：" + General(s->ShipDateX_forwardDamp) + " ACC",
      "<color=#FFF300>最大上升速度：" + General(s->ShipDateX_maxUpSpeed) + " 兆牛顿</color>",
      "上升加速度：" + General(s->ShipDateX_upAcc) + " 兆牛顿",
      "上升缓冲速度：" + General(s->ShipDateX_upDamp) + " ACC",
      "<color=#FFF300>最大转向速度：" + General(s->ShipDateX_maxRotateSpeed) + " 兆牛顿</color>",
      "转向加速度：" + General(s->ShipDateX_rotateAcc) + " 兆牛顿",
      "转向缓冲速度：" + General(s->ShipDateX_rotateDamp) + " ACC",
      "舰船上倾率：" + General(s->ShipDateX_avatarUpAngle) + " UA",
      "船体斜倾率：" + General(s->ShipDateX_avatarRotateAngle) + " UR",
      "转向传动值：" + General(s->ShipDateX_avatarAngleInterpolation) + " AIP",
  };
  for (size_t i = 0; i < 12; ++i)
    if (eng::Text* t = At(shipcotrlInfoList, i)) t->text = lines[i];
}

int ShipUI::UpgradeItem(int u) { return u >= 0 && u < 5 ? kUpgrades[u].item : 0; }

// Level is the one before the upgrade: armour costs 50 x 0 + 50 = 50 at level 0 and 50 x 3 + 50 =
// 200 at level 3. An index outside the table costs 0.
int ShipUI::UpgradeCost(int u, int level) {
  return u >= 0 && u < 5 ? kUpgrades[u].step * level + kUpgrades[u].step : 0;
}

// Refreshes both the costs and the held amounts. Without a chosen ship the cost lines keep their
// text, while the held amounts are still updated.
void ShipUI::SetUpshipItemText() {
  ShipDateX* s = chooseShipdatex.get();
  CaptainDateX* player = PlayerCaptain();
  for (int u = 0; u < 5; ++u) {
    ShipUIItemSlot* slot = At(ShipUIItemSlotList, (size_t)u);
    if (s) {
      // The name comes from the slot's scene id but the charge from kUpgrades, so the two ids must
      // agree for the line to name the material really taken.
      const ItemDateX* item = slot ? slot->shipUIItemSlotItem.get() : nullptr;
      const std::string name = item ? item->itemDatex_cn_name : std::string();
      if (eng::Text* line = At(upshipTextList, (size_t)u))
        line->text = "升级所需\n" + name + " " + std::to_string(UpgradeCost(u, s->*kUpgrades[u].level)) + "个";
    }
    if (!slot) continue;
    int held = 0;
    if (player) {
      // Ids and amounts are parallel lists matched by index; stopping at the shorter one keeps
      // both reads in range.
      const size_t n = std::min(player->captainDateX_StoreId.size(), player->captainDateX_StoreItemNum.size());
      for (size_t i = 0; i < n; ++i)
        if (player->captainDateX_StoreId[i] == kUpgrades[u].item) {
          // The first matching entry is the amount shown; further entries with the same id are not
          // added up.
          held = player->captainDateX_StoreItemNum[i];
          break;
        }
    }
    SetText(slot->shipUIItemSlotItemNumTxt, std::to_string(held));
  }
}

void ShipUI::SetShipuiBtnlist(bool fal) {
  SetActive(shipSellBtn, fal);
  SetActive(changeMianShipBtn, fal);
  SetActive(closeAddshiptoCaptainBtn, fal);
}

void ShipUI::Upgrade(int u) {
  ShipDateX* s = chooseShipdatex.get();
  if (!s || u < 0 || u >= 5) return;
  // Docking is asked of the flagship, not of the chosen ship, so any fleet ship can be upgraded
  // while the flagship is in the station.
  if (!Docked(PlayerShip())) {
    Float("<color=#FF0000>请进入空间站舰港升级</color>");
    return;
  }
  const UpgradeRule& rule = kUpgrades[u];
  ShopManager* shop = Singleton::shopManager.get();
  CaptainDateX* player = PlayerCaptain();
  // SellItem comes last in the condition so that payment is tried once everything else is present.
  // The cost uses the level before it is raised below, and nothing on the ship changes when this
  // fails.
  if (!shop || !player || !shop->SellItem(player, rule.item, UpgradeCost(u, s->*rule.level))) {
    Float("<color=#FF0000>材料不足</color>");
    return;
  }
  rule.apply(*s);
  s->*rule.level += 1;
  SetUpshipItemText();
  SetShipBsiceInfo(s);
  UpshipEffect(s);
}

// Builds a separate object from the hull's shared mesh and materials and leaves the animation to
// ShipUpEffect. A ship without ShipEquip or a body gets no effect.
void ShipUI::UpshipEffect(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  ShipEquip* equip = s ? s->GetComponent<ShipEquip>() : nullptr;
  eng::GameObject* body = equip ? equip->shipMap_Body.get() : nullptr;
  if (!body) return;
  eng::GameObject* ghost = eng::GameObject::Create("effectshipUp");
  auto* filter = ghost->AddComponent<eng::MeshFilter>();
  if (auto* from = body->GetComponent<eng::MeshFilter>()) filter->sharedMesh = from->sharedMesh;
  auto* renderer = ghost->AddComponent<eng::MeshRenderer>();
  if (auto* from = body->GetComponent<eng::MeshRenderer>()) renderer->sharedMaterials = from->sharedMaterials;
  ghost->AddComponent<ShipUpEffect>();
  // Position is the ship's but rotation is the body's, so the ghost lines up with a hull turned
  // relative to its ship.
  ghost->transform()->set_position(s->transform()->position());
  ghost->transform()->set_eulerAngles(body->transform()->eulerAngles());
}

void ShipUI::OnclickRepaireShip() {
  Click();
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  Speak("修复完成");
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  // Fills up to the upgraded maximum; the armour upgrade raises MaxHP without touching NowHP, so
  // the added part is filled here.
  s->ShipDateX_NowHP = s->ShipDateX_MaxHP;
  for (ShipShaderDirt* marks : s->gameObject()->GetComponentsInChildren<ShipShaderDirt>(true)) marks->Clear();
}

void ShipUI::OnclickSellShip() {
  Click();
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  // The flagship is refused before anything is destroyed or hidden.
  if (s == PlayerShip()) {
    Float("<color=#FF0000>旗舰不能不能出售</color>");
    return;
  }
  if (PlayerManager* pm = Fleet()) pm->DestoryShip(s);
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  // Runs after DestoryShip because the tabs are refilled from the fleet list.
  SetshipUIShipslot();
  // With no ship chosen, upgrade, repair, rename and flagship change all return early until a ship
  // is chosen again.
  chooseShipdatex = nullptr;
}

void ShipUI::OnclicKChageShipName() {
  Click();
  Show(shipChangeNameinterface);
  Hide(captainShipinterface);
  ShipDateX* s = chooseShipdatex.get();
  if (eng::InputField* field = inputShipName.get(); field && s) field->text = s->ShipDateX_name;
}

// Updates the record and the label of the chosen tab directly, without refilling the other tabs.
void ShipUI::ChangeShipName(const std::string& name) {
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  s->ShipDateX_name = name;
  if (chooseShipdatexIndex >= 0)
    if (ShipSlotUI* tab = At(shipSlotUIList, (size_t)chooseShipdatexIndex)) SetText(tab->shipUInameTxt, name);
}

void ShipUI::OnclickSetMainShip() {
  Click();
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  // A ship with isToTunnel set is turned down without a message.
  if (const ShipMove* move = s->GetComponent<ShipMove>(); move && move->isToTunnel) return;
  if (s == PlayerShip()) {
    Float("<color=#FF0000>已经是旗舰</color>");
    return;
  }
  PlayerManager* pm = Fleet();
  const int i = chooseShipdatexIndex;
  // Entry 0 is the flagship's place, so the index must be above it, and the chosen ship must still
  // stand at that index because both are handed to ChanegeMainShip.
  if (!pm || i <= 0 || (size_t)i >= pm->_PlayerShipList.size() || FleetShip((size_t)i) != s) {
    eng::Log::Error(eng::Format("shipyard: the chosen ship is not on fleet tab %d", i));
    return;
  }
  Hide(shipChangeNameinterface);
  pm->ChanegeMainShip(s, i);
  // Read after the change, when entry i is taken to hold the former flagship; the marker that
  // followed the new flagship moves over to it.
  if (ShipDateX* former = FleetShip((size_t)i)) RepointMarker(s->transform(), former->transform());
  ShipSlotUI* first = At(shipSlotUIList, 0);
  ShipSlotUI* other = At(shipSlotUIList, (size_t)i);
  if (first && other) {
    // Records and labels swap while the tabs keep their slot ids, so with i = 2 the new flagship
    // appears on tab 0 and the former one on tab 2.
    std::swap(first->shipUIshipdateX, other->shipUIshipdateX);
    eng::Text* a = first->shipUInameTxt.get();
    eng::Text* b = other->shipUInameTxt.get();
    if (a && b) std::swap(a->text, b->text);
    // The selection stays on tab i, which now means the former flagship, so chooseShipdatexIndex
    // still matches the chosen ship.
    chooseShipdatex = other->shipUIshipdateX;
  } else {
    chooseShipdatex = FleetShip((size_t)i);
  }
  if (ShipStationUI* screens = Screens()) screens->stationPlayerChooseShipdatex = FleetShip(0);
  Voice("A开始建造");
  Speak("已替换旗舰");
}
