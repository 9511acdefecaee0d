/*
 * Runs the arms centre: fills the rows and the sheet, steps through the chosen ship's mounts and
 * guns, and carries out buying, selling, discarding, mounting and upgrading. The Init methods copy
 * the stores and the fleet into the rows; a click on a row or a mount then leaves a choice in the
 * shared fields, and the action buttons work on that choice. InitEquipMentUI has to choose a ship
 * before the browsers, mounting or upgrading have anything to act on. Stored weapons are named by
 * a pointer and a slot index together, and both are checked again before the weapon is sold,
 * discarded or mounted. Money moves after the checks have passed.
 */
#include "station/arms/EquipmentUI.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/ScreenCommon.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "station/ShopManager.h"
#include "station/arms/EquipSlotUI.h"
#include "station/menu/ShipStationUI.h"
#include "world/CamRig.h"
#include "world/StationContrl.h"

ENG_REGISTER(EquipmentUI, eng::MonoBehaviour) {
  t.field("equipShopSlotUIList", &EquipmentUI::equipShopSlotUIList)
      .field("equipPlayerSlotUIList", &EquipmentUI::equipPlayerSlotUIList)
      .field("equipPlayerTeamShipIList", &EquipmentUI::equipPlayerTeamShipIList)
      .field("equipTips", &EquipmentUI::equipTips)
      .field("equipChoosePlayerIndex", &EquipmentUI::equipChoosePlayerIndex)
      .field("equipChooseStationIndex", &EquipmentUI::equipChooseStationIndex)
      .field("equipTipicon", &EquipmentUI::equipTipicon)
      .field("equipShopInterface", &EquipmentUI::equipShopInterface)
      .field("equipPlayerInterface", &EquipmentUI::equipPlayerInterface)
      .field("equipTipsUIInterface", &EquipmentUI::equipTipsUIInterface)
      .field("equipPlayerUIInterface", &EquipmentUI::equipPlayerUIInterface)
      .field("equipWeaponUIInterface", &EquipmentUI::equipWeaponUIInterface)
      .field("nowWeaponDateX", &EquipmentUI::nowWeaponDateX)
      .field("buyWeaponDateX", &EquipmentUI::buyWeaponDateX)
      .field("sellWeaponDateX", &EquipmentUI::sellWeaponDateX)
      .field("equimentShipdatex", &EquipmentUI::equimentShipdatex)
      .field("weaponEquipGameob", &EquipmentUI::weaponEquipGameob)
      .field("fangkongEquipGameob", &EquipmentUI::fangkongEquipGameob)
      .field("sellEquipBtn", &EquipmentUI::sellEquipBtn)
      .field("buyEquipBtn", &EquipmentUI::buyEquipBtn)
      .field("equipEquipBtn", &EquipmentUI::equipEquipBtn)
      .field("destroyEquipBtn", &EquipmentUI::destroyEquipBtn)
      .field("unequipEquipBtn", &EquipmentUI::unequipEquipBtn)
      .field("upLvEquipBtn", &EquipmentUI::upLvEquipBtn)
      .field("weaponEquipBtn", &EquipmentUI::weaponEquipBtn)
      .field("weaponEquipindex", &EquipmentUI::weaponEquipindex)
      .field("weaponEquipImage", &EquipmentUI::weaponEquipImage)
      .field("weaponEquipTxt", &EquipmentUI::weaponEquipTxt)
      .field("weaponEquipRightBtn", &EquipmentUI::weaponEquipRightBtn)
      .field("weaponEquipLiftBtn", &EquipmentUI::weaponEquipLiftBtn)
      .field("fangkongEquipBtn", &EquipmentUI::fangkongEquipBtn)
      .field("fangkongindex", &EquipmentUI::fangkongindex)
      .field("fangkongEquipImage", &EquipmentUI::fangkongEquipImage)
      .field("fangkongEquipTxt", &EquipmentUI::fangkongEquipTxt)
      .field("fangkongEquipRightBtn", &EquipmentUI::fangkongEquipRightBtn)
      .field("fangkongEquipLeftBtn", &EquipmentUI::fangkongEquipLeftBtn)
      .field("isPlyaerequipinfo", &EquipmentUI::isPlyaerequipinfo);
}

namespace {

using namespace screen;

// The docked station's own captain record, which holds its stock and funds. Any missing link in
// the chain gives null, and buying and selling then do nothing.
CaptainDateX* StationRecord() {
  ShipStationUI* s = Screens();
  StationContrl* station = s ? s->stationPlayerChoosStationContrl.get() : nullptr;
  return station ? station->GetComponent<CaptainDateX>() : nullptr;
}

// May be null when the UI is not up; SetSprite then clears the picture.
GameUI::SpriteRef EmptySlotPicture() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  return game ? game->gameUIFighterSlotNull : nullptr;
}

// The weapons and their counts are two parallel lists, so an index is usable only below the
// shorter length: 20 weapons with 18 counts give 18 slots. Loops and bounds checks here go through
// this, which lets them read either list.
size_t WeaponSlots(const CaptainDateX& c) {
  return std::min(c.captainDateX_weaponOB.size(), c.captainDateX_StoreweaponNum.size());
}

bool HasEmptyWeaponSlot(const CaptainDateX& c) {
  for (size_t i = 0; i < WeaponSlots(c); ++i)
    if (!c.captainDateX_weaponOB[i]) return true;
  return false;
}

void SetSprite(const eng::Ref<eng::Image>& image, const std::shared_ptr<eng::Sprite>& sprite) {
  if (eng::Image* i = image.get()) i->sprite = sprite;
}

std::string F1(float v) { return eng::Format("%.1f", (double)v); }
// The way a float prints when no format is asked for: up to seven significant digits.
std::string General(float v) { return eng::Format("%.7g", (double)v); }

NormalTurretCtrl* RecordOf(eng::GameObject* g) { return g ? g->GetComponent<NormalTurretCtrl>() : nullptr; }

ShipEquip* EquipOf(ShipDateX* ship) { return ship ? ship->GetComponent<ShipEquip>() : nullptr; }

// The mounted weapon fires for the ship it is mounted on; one firing component per weapon.
void LinkFiring(eng::GameObject& weapon, ShipDateX* ship) {
  // The first component found wins, and a weapon with none of the four is left unlinked.
  if (auto* f = weapon.GetComponent<FireLightningGun>()) f->lightningShipdatex = ship;
  else if (auto* f = weapon.GetComponent<FireVulcan>()) f->vulcanShipdatex = ship;
  else if (auto* f = weapon.GetComponent<FireMissle>()) f->missleShipdatex = ship;
  else if (auto* f = weapon.GetComponent<FirePlasmaGun>()) f->plasmaShipdatex = ship;
}

}  // namespace

// Binds every button except unequipEquipBtn. The lambda takes the handler as a member pointer, and
// each listener tests its Ref before calling, so a click after the screen is gone does nothing.
void EquipmentUI::Start() {
  eng::Ref<EquipmentUI> self(this);
  auto bind = [self](const eng::Ref<eng::Button>& b, void (EquipmentUI::*handler)()) {
    if (eng::Button* button = b.get())
      button->onClick.AddListener([self, handler] {
        if (EquipmentUI* screen = self.get()) (screen->*handler)();
      });
  };
  bind(weaponEquipRightBtn, &EquipmentUI::OnclickMianR);
  bind(weaponEquipLiftBtn, &EquipmentUI::OnclickMianL);
  bind(fangkongEquipRightBtn, &EquipmentUI::OnclickFangkongR);
  bind(fangkongEquipLeftBtn, &EquipmentUI::OnclickFangkongL);
  bind(weaponEquipBtn, &EquipmentUI::OnclickmainWeapon);
  bind(fangkongEquipBtn, &EquipmentUI::Onclickfangkong);
  bind(buyEquipBtn, &EquipmentUI::OnclickBuyequip);
  bind(sellEquipBtn, &EquipmentUI::OnclickSellequip);
  bind(equipEquipBtn, &EquipmentUI::Onclickonequip);
  bind(destroyEquipBtn, &EquipmentUI::OnclickDestroyEquip);
  bind(upLvEquipBtn, &EquipmentUI::OnclickUpLvequip);
}

// Row i shows store slot i, and the row keeps that number so that a purchase can find the right
// stock count. Rows and slots may differ in number; the loop stops at the shorter.
void EquipmentUI::InitEquipMentStationUI(eng::Ref<CaptainDateX> ref) {
  if (CaptainDateX* station = ref.get()) {
    for (size_t i = 0; i < WeaponSlots(*station) && i < equipShopSlotUIList.size(); ++i) {
      EquipShopSlotUI* slot = equipShopSlotUIList[i].get();
      if (!slot) continue;
      slot->equipShopslotIndex = (int)i;
      NormalTurretCtrl* weapon = station->captainDateX_weaponOB[i].get();
      if (!weapon) continue;
      slot->equipItem = weapon;
      SetSprite(slot->equiptemImage, weapon->itemDatex_Icon);
      slot->chooseEquipNum = station->captainDateX_StoreweaponNum[i];
      SetText(slot->equipItemNumTxt, std::to_string(slot->chooseEquipNum));
    }
  }
  // Puts the stored rows in station mode, where they offer selling and mounting. It is set even
  // when no station record was passed.
  isPlyaerequipinfo = false;
}

// Rewrites every row, empty ones included, so it also serves as the refresh after a purchase, a
// sale, a discard or a mount swap.
void EquipmentUI::InitEquipMentPlayerUI(eng::Ref<CaptainDateX> ref) {
  CaptainDateX* captain = ref.get();
  if (!captain) return;
  for (size_t i = 0; i < equipPlayerSlotUIList.size(); ++i) {
    EquipPlayerSlotUI* slot = equipPlayerSlotUIList[i].get();
    if (!slot) continue;
    slot->equipPlayerslotIndex = (int)i;
    // A grid longer than the store shows empty slots rather than reading past it.
    NormalTurretCtrl* weapon = i < WeaponSlots(*captain) ? captain->captainDateX_weaponOB[i].get() : nullptr;
    slot->equipPlayerItem = weapon;
    SetSprite(slot->equipPlayerItemImage, weapon ? weapon->itemDatex_Icon : EmptySlotPicture());
    SetText(slot->equipPlayerItemNumTxt, "");
  }
}

void EquipmentUI::InitPlayerTeamDate() {
  PlayerManager* pm = Singleton::playerManager.get();
  // With no PlayerManager the fleet counts as 0, and the i < fleet test below then keeps pm from
  // being dereferenced.
  const size_t fleet = pm ? pm->_PlayerShipList.size() : 0;
  for (size_t i = 0; i < equipPlayerTeamShipIList.size(); ++i) {
    EquipPlayerTeamSlotUI* tab = equipPlayerTeamShipIList[i].get();
    if (!tab) continue;
    tab->EquipPlayerTeamSlotIndex = (int)i;
    ShipDateX* ship = i < fleet && pm->_PlayerShipList[i] ? pm->_PlayerShipList[i]->GetComponent<ShipDateX>() : nullptr;
    // A tab without a ship cannot be clicked, which keeps OnclickUIPlayerTeam from being asked for
    // a ship that is not there.
    if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->interactable = ship != nullptr;
    SetText(tab->EquipPlayerTeamNameTxt, ship ? ship->ShipDateX_name : "空");
  }
}

void EquipmentUI::InitEquipMentUI(eng::Ref<ShipDateX> ref) {
  equimentShipdatex = ref;
  // The slot choices go back to 0 with the ship. A weapon chosen earlier from stored slot 3 then
  // fails ChosenStillStored, since slot 0 does not hold it, until its row is clicked again.
  weaponEquipindex = fangkongindex = equipChoosePlayerIndex = equipChooseStationIndex = 0;
  // Cleared first because SetWeapon writes this field only for an index in range: a ship with no
  // main mounts would otherwise keep the previous ship's weapon open to upgrading.
  weaponEquipGameob = nullptr;
  fangkongEquipGameob = nullptr;
  ShipEquip* equip = EquipOf(ref.get());
  if (equip) {
    SetWeapon(equip, 0);
    if (!equip->ship_fankong.empty() && equip->ship_fankong[0]) {
      fangkongEquipGameob = equip->ship_fankong[0];
      NormalTurretCtrl* gun = RecordOf(fangkongEquipGameob.get());
      SetSprite(fangkongEquipImage, gun ? gun->itemDatex_Icon : EmptySlotPicture());
      SetText(fangkongEquipTxt, "0号塔");
    }
  }
  ShowButtons(false, false, false, false, true);
}

// Main mounts are holders whose weapon hangs beneath them, unlike the ship_fankong entries, which
// carry the record themselves. Only the first child is looked at.
NormalTurretCtrl* EquipmentUI::BasicToWeapon(eng::Ref<eng::GameObject> mount) {
  eng::GameObject* m = mount.get();
  if (!m || m->transform()->childCount() == 0) return nullptr;
  return RecordOf(m->transform()->GetChild(0)->gameObject());
}

// Shows mount i and makes its weapon the one that mounting and upgrading act on. The caller keeps
// weaponEquipindex in step, as the arrows do by changing it in the same call.
void EquipmentUI::SetWeapon(eng::Ref<ShipEquip> ref, int i) {
  ShipEquip* equip = ref.get();
  if (equip && i >= 0 && (size_t)i < equip->ship_gunbasicList.size()) {
    NormalTurretCtrl* weapon = BasicToWeapon(equip->ship_gunbasicList[(size_t)i]);
    if (weapon) {
      SetSprite(weaponEquipImage, weapon->itemDatex_Icon);
      weaponEquipGameob = weapon->gameObject();
      SetEquipTipsTxt(weapon);
      CameraOn(weapon->gameObject());
      Highlight(weapon->gameObject());
    } else {
      SetSprite(weaponEquipImage, EmptySlotPicture());
      // An empty mount shown must not leave the last mount's weapon open to mounting or upgrading.
      weaponEquipGameob = nullptr;
    }
  }
  SetText(weaponEquipTxt, std::to_string(i) + "号塔");
}

// Builds all 21 lines first and then writes them, as far as there are text fields. With no weapon
// the lines stay empty strings, so the old text is wiped rather than left standing.
void EquipmentUI::SetEquipTipsTxt(eng::Ref<NormalTurretCtrl> ref) {
  NormalTurretCtrl* w = ref.get();
  std::vector<std::string> lines(kSheetLines);
  if (w) {
    SetSprite(equipTipicon, w->itemDatex_Icon);
    const float L = (float)w->weapon_Lvnum, s = (float)w->weapon_star;
    // Each upgrade adds a tenth, and the star multiplies the result. At level 3 and star 2 the
    // factor is 1.3 * 2 = 2.6, so a base shield damage of 100 is shown as 260.0. Speeds and the
    // missile count add this 2.6 instead of being multiplied by it.
    const float level = 1 + 0.1f * L;
    // The weapon's kind is told by a substring of its type text, so a type that merely contains
    // the word counts. Lines that do not apply to the kind show dashes, which keeps every line at
    // its fixed place on the sheet.
    const bool missile = w->weaponType.find("导弹") != std::string::npos;
    const bool beam = w->weaponType.find("光能") != std::string::npos;
    // The order must match the order of the equipTips fields, and the count must stay at
    // kSheetLines: a shorter list would leave the last fields with old text. Ranges add the sizes
    // of both limits, so -60 and 60 give 120.0.
    lines = {
        w->weapon_cn_name,
        "类型： " + w->weaponType,
        std::to_string(w->weapon_star) + (w->weapon_star < 2 ? " 星 基础型" : " 星 加强型"),
        "价格  " + F1(w->turretPrice),
        "重量： " + General(w->weapon_weight),
        "水平旋转速度  " + F1(w->swivelRotateSpeed),
        "水平旋转范围  " + F1(std::fabs(w->HeadingLimit.x) + std::fabs(w->HeadingLimit.y)),
        "垂直旋转速度  " + F1(w->barrelRotateSpeed),
        "垂直旋转范围  " + F1(std::fabs(w->ElevationLimit.x) + std::fabs(w->ElevationLimit.y)),
        "护盾伤害  " + F1(w->shield_damge * s * level),
        "装甲伤害  " + F1(w->shipArmo_damge * s * level),
        "冷却时间  " + F1(w->cold_time),
        "能量消耗  " + F1(w->enrgy_need * L),
        "开火间隔  " + F1(w->fireInterval),
        "子弹周期  " + F1(w->lifeTime),
        "子弹速度  " + F1(w->flySpeed + level * s),
        missile ? "导弹速度  " + F1(w->rotateMissileSpeed + level * s) : "导弹速度   ------ ",
        missile ? "导弹爆炸半径  " + F1(w->turret_explonRio) : "导弹爆炸半径   ------ ",
        missile ? "导弹数量  " + F1(level * s + (float)w->missileNum) + "枚" : "导弹数量   ------ ",
        beam ? "激光沉寂时间  " + F1(w->endDelay) : "激光沉寂时间   ------ ",
        "升级次数  " + std::to_string(w->weapon_Lvnum) + " 次",
    };
  }
  for (size_t i = 0; i < lines.size() && i < equipTips.size(); ++i) SetText(equipTips[i], lines[i]);
}

// Sets all six buttons at once, so nothing remains from the previous choice. The stock and stored
// rows set the same buttons themselves.
void EquipmentUI::ShowButtons(bool sell, bool buy, bool equip, bool destroy, bool upgrade) {
  SetActive(sellEquipBtn, sell);
  SetActive(buyEquipBtn, buy);
  SetActive(equipEquipBtn, equip);
  SetActive(destroyEquipBtn, destroy);
  SetActive(unequipEquipBtn, false);  // the unmount button has no behaviour
  SetActive(upLvEquipBtn, upgrade);
}

void EquipmentUI::CameraOn(eng::GameObject* target) {
  eng::Camera* camera = eng::Camera::main();
  CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr;
  // Without a main camera, a rig or a target the view stays where it was.
  if (!rig || !target) return;
  rig->camRigTarget = target->transform();
  rig->carmeraDistance = 10;
  rig->carmeraMinDistance = 10;
}

void EquipmentUI::Highlight(eng::GameObject* weapon) {
  if (ShopManager* shop = Singleton::shopManager.get()) shop->SetequipWeaponEffect(weapon);
}

void EquipmentUI::OnclickMianR() {
  Click();
  ShipEquip* equip = EquipOf(equimentShipdatex.get());
  // The size is cast to int before 1 is taken off. An empty list then gives -1 and the click is
  // refused, where an unsigned size would wrap round to a huge number. With 3 mounts the last
  // index that can still step right is 1.
  if (!equip || weaponEquipindex >= (int)equip->ship_gunbasicList.size() - 1) return;
  SetWeapon(equip, ++weaponEquipindex);
  ShowButtons(false, false, false, false, true);
}

void EquipmentUI::OnclickMianL() {
  Click();
  ShipEquip* equip = EquipOf(equimentShipdatex.get());
  if (!equip || weaponEquipindex <= 0) return;
  SetWeapon(equip, --weaponEquipindex);
  ShowButtons(false, false, false, false, true);
}

// The index is stored only once it is known to be in range, so a refused call leaves the gun shown
// as it was. The sheet is not written here; that waits for a click on the gun itself.
void EquipmentUI::ShowGun(int index) {
  ShipEquip* equip = EquipOf(equimentShipdatex.get());
  if (!equip || index < 0 || (size_t)index >= equip->ship_fankong.size()) return;
  fangkongindex = index;
  fangkongEquipGameob = equip->ship_fankong[(size_t)index];
  eng::GameObject* gun = fangkongEquipGameob.get();
  NormalTurretCtrl* record = RecordOf(gun);
  SetSprite(fangkongEquipImage, record ? record->itemDatex_Icon : EmptySlotPicture());
  CameraOn(gun);
  Highlight(gun);
  SetText(fangkongEquipTxt, std::to_string(index) + "号塔");
}

void EquipmentUI::OnclickFangkongR() {
  Click();
  ShipEquip* equip = EquipOf(equimentShipdatex.get());
  if (equip && fangkongindex < (int)equip->ship_fankong.size() - 1) ShowGun(fangkongindex + 1);
}

void EquipmentUI::OnclickFangkongL() {
  Click();
  if (fangkongindex > 0) ShowGun(fangkongindex - 1);
}

void EquipmentUI::OnclickmainWeapon() {
  Click();
  NormalTurretCtrl* weapon = RecordOf(weaponEquipGameob.get());
  if (!weapon) return;
  Show(equipTipsUIInterface);
  eng::Log::Info("武器");
  ShowButtons(false, false, false, false, true);
  SetEquipTipsTxt(weapon);
  Highlight(weapon->gameObject());
}

void EquipmentUI::Onclickfangkong() {
  Click();
  NormalTurretCtrl* gun = RecordOf(fangkongEquipGameob.get());
  if (!gun) return;
  Show(equipTipsUIInterface);
  eng::Log::Info("武器");
  // No upgrade button for a point-defence gun: OnclickUpLvequip works on weaponEquipGameob, so it
  // would raise the main mount's weapon instead of this gun.
  ShowButtons(false, false, false, false, false);
  SetEquipTipsTxt(gun);
  Highlight(gun->gameObject());
}

// Checks stock, funds and room in that order and changes nothing until all three pass. The weapon
// on sale stays in the station's store; the player gets what GetAddWeapon adds.
void EquipmentUI::OnclickBuyequip() {
  Click();
  CaptainDateX* station = StationRecord();
  CaptainDateX* player = PlayerCaptain();
  NormalTurretCtrl* weapon = buyWeaponDateX.get();
  if (!station || !player || !weapon) return;
  const int s = equipChooseStationIndex;
  // WeaponSlots is the shorter of both lists, so this one test also covers the stock count read
  // next.
  if (s < 0 || (size_t)s >= WeaponSlots(*station)) return;
  // A reference, so the subtraction below changes the station's own record and not a copy.
  int& stock = station->captainDateX_StoreweaponNum[(size_t)s];
  if (stock <= 0) {
    Speak("此类武器已经全部售空，生产该武器需要一点时间，请过段时间再来。");
    return;
  }
  if (player->captainDateX_money < weapon->turretPrice) {
    Speak("你的资金不足");
    Voice("A舰长资金不足");
    return;
  }
  // A full store would drop the copy after the money had gone.
  if (!HasEmptyWeaponSlot(*player)) {
    Speak("您的武器仓库已满，请先出售或丢弃不需要的武器");
    return;
  }
  ShopManager* shop = Singleton::shopManager.get();
  // Stock and money are touched only after the shop reports success; a refusal here costs the
  // player nothing.
  if (!shop || !shop->GetAddWeapon(player, weapon, 1, 1)) return;
  stock -= 1;
  if (EquipShopSlotUI* slot = At(equipShopSlotUIList, s)) {
    slot->chooseEquipNum = stock;
    SetText(slot->equipItemNumTxt, std::to_string(stock));
  }
  InitEquipMentPlayerUI(player);
  player->captainDateX_money -= weapon->turretPrice;
}

// Callers must have passed ChosenStillStored, and a seller must have read the price, because the
// weapon is gone afterwards.
void EquipmentUI::TakeOutChosen() {
  CaptainDateX* player = PlayerCaptain();
  NormalTurretCtrl* weapon = sellWeaponDateX.get();
  if (ShopManager* shop = Singleton::shopManager.get()) shop->GetSellWeapon(player, weapon, equipChoosePlayerIndex);
  InitEquipMentPlayerUI(player);
  Hide(equipTipsUIInterface);
  // The row must not go on offering a weapon that is destroyed on the next line.
  if (EquipPlayerSlotUI* slot = At(equipPlayerSlotUIList, equipChoosePlayerIndex)) slot->equipPlayerItem = nullptr;
  if (weapon) eng::Destroy(weapon->gameObject());
  // With no weapon chosen ChosenStillStored fails, so a second click on sell or discard does
  // nothing.
  sellWeaponDateX = nullptr;
}

// The chosen stored weapon must still be the one in its slot: a slot refilled since (a mount swap
// puts the old weapon there) is not sold in its place.
static bool ChosenStillStored(const EquipmentUI& arms, const CaptainDateX& player) {
  // Both the index and the weapon must agree. If slot 2 was chosen and a mount swap has since put
  // another weapon there, the comparison fails and the action is refused.
  const int i = arms.equipChoosePlayerIndex;
  return arms.sellWeaponDateX && i >= 0 && (size_t)i < WeaponSlots(player) &&
         player.captainDateX_weaponOB[(size_t)i] == arms.sellWeaponDateX;
}

void EquipmentUI::OnclickSellequip() {
  Click();
  CaptainDateX* player = PlayerCaptain();
  CaptainDateX* station = StationRecord();
  if (!player || !station || !ChosenStillStored(*this, *player)) return;
  // Read now because TakeOutChosen destroys the weapon and clears sellWeaponDateX.
  const float price = sellWeaponDateX->turretPrice;
  if (station->captainDateX_money < price) {
    Speak("空间暂时没有更多资金，我们后续资金就位后再进行交易");
    Voice("A空间站资金紧缺");
    return;
  }
  TakeOutChosen();
  // The same price leaves one purse and enters the other: with a price of 250, a player at 100 and
  // a station at 900 end at 350 and 650.
  player->captainDateX_money += price;
  station->captainDateX_money -= price;
}

void EquipmentUI::OnclickDestroyEquip() {
  Click();
  CaptainDateX* player = PlayerCaptain();
  if (!player || !ChosenStillStored(*this, *player)) return;
  TakeOutChosen();
}

// Swaps the chosen stored weapon with the one on the shown mount. It needs a weapon on both sides,
// so an empty mount is refused, and the store slot is refilled rather than emptied.
void EquipmentUI::Onclickonequip() {
  Click();
  CaptainDateX* player = PlayerCaptain();
  ShipDateX* ship = equimentShipdatex.get();
  ShipEquip* equip = EquipOf(ship);
  eng::GameObject* oldWeapon = weaponEquipGameob.get();
  if (!player || !equip || !oldWeapon || !ChosenStillStored(*this, *player)) return;
  eng::GameObject* newWeapon = sellWeaponDateX->gameObject();
  eng::Transform* n = newWeapon->transform();
  eng::Transform* o = oldWeapon->transform();
  // The parent, pose and scale are copied while the old weapon still sits on the mount, since
  // moving it away would lose them. The parent comes first because the local scale is relative to
  // it.
  n->SetParent(o->parent());
  n->set_position(o->position());
  n->set_rotation(o->rotation());
  n->set_localScale(o->localScale());
  PlayerManager* pm = Singleton::playerManager.get();
  // The old weapon has to leave the mount, as BasicToWeapon reads only a mount's first child. It
  // is kept under the player manager's object while it is in the store.
  o->SetParent(pm ? pm->transform() : nullptr);
  o->set_localPosition(eng::Vector3(0, 0, 0));
  player->captainDateX_weaponOB[(size_t)equipChoosePlayerIndex] = oldWeapon->GetComponent<NormalTurretCtrl>();
  // The weapon taken off sleeps in the store; the one put on wakes to be drawn and to fire at the
  // ship's next foe.
  oldWeapon->SetActive(false);
  LinkFiring(*newWeapon, ship);
  newWeapon->SetActive(true);
  if (weaponEquipindex >= 0) {
    // The weapon list can be shorter than the list of mounts. Mounting at index 3 with 2 entries
    // grows it to 4 and leaves entry 2 empty.
    if ((size_t)weaponEquipindex >= equip->ship_weaponList.size()) equip->ship_weaponList.resize((size_t)weaponEquipindex + 1);
    equip->ship_weaponList[(size_t)weaponEquipindex] = newWeapon;
  }
  weaponEquipGameob = newWeapon;
  // sellWeaponDateX is still needed here for the picture, which is why it is cleared only further
  // down.
  SetSprite(weaponEquipImage, sellWeaponDateX->itemDatex_Icon);
  InitEquipMentPlayerUI(player);
  sellWeaponDateX = nullptr;
  CameraOn(newWeapon);
  SetActive(destroyEquipBtn, false);
  SetActive(sellEquipBtn, false);
  SetActive(equipEquipBtn, false);
  SetActive(unequipEquipBtn, false);
  SetActive(buyEquipBtn, false);
}

void EquipmentUI::OnclickUpLvequip() {
  CaptainDateX* player = PlayerCaptain();
  NormalTurretCtrl* weapon = RecordOf(weaponEquipGameob.get());
  if (!player || !weapon) return;
  // The charge is at the level reached, so that is what the funds must cover.
  const float charge = weapon->turretPrice * (float)(weapon->weapon_Lvnum + 1) * 0.1f * (float)weapon->weapon_star;
  if (player->captainDateX_money < charge) {
    Speak("您缺少升级所需资金");
    Voice("A舰长资金不足");
    SetEquipTipsTxt(weapon);
    return;
  }
  eng::Log::Info("升级");
  weapon->weapon_Lvnum += 1;
  player->captainDateX_money -= charge;
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  if (prefabs && prefabs->upWeaponEffectPrefab) {
    // The burst appears at the highlight shell when there is one, and otherwise at the weapon
    // itself.
    eng::GameObject* at = prefabs->equipWeaponEffect ? prefabs->equipWeaponEffect.get() : weapon->gameObject();
    eng::GameObject* burst = eng::Instantiate(prefabs->upWeaponEffectPrefab.get(), at->transform()->position(),
                                              eng::Quaternion::identity());
    // The burst is over long before this; nothing else removes it.
    eng::Destroy(burst, 3);
  }
  // Damage, speeds, energy use and the upgrade count on the sheet all depend on the level, so it
  // is written again.
  SetEquipTipsTxt(weapon);
}
