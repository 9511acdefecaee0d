/*
 * Runs the battle panel. Own slots are fixed and refilled by fleet index, while enemy slots are
 * cloned from a template and destroyed again; the thumbnails of both are extra cameras, kept in
 * one list per side and replaced as a set. Enemy slots have to exist before their cameras are
 * made, because each picture is handed to the slot already showing that ship. The toggles pass
 * orders on to ShipManager, AIShipCtrl or ShipFightContrl. One state changes what choosing an
 * enemy means: isJihuoAtc, armed by a toggle and spent by the next enemy chosen.
 */
#include "interface/FighterCotrlUI.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/SettingManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/input/Cursor.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/GameUI.h"
#include "interface/MiniCamera.h"
#include "interface/PlayerEnemyshipSlotUI.h"
#include "interface/PlayerWarHpenergy.h"
#include "interface/PlayershipSlotUI.h"
#include "interface/WarCangkuFighterSlotUI.h"
#include "interface/ScreenCommon.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "world/CamRig.h"

ENG_REGISTER(FighterCotrlUI, eng::MonoBehaviour) {
  t.field("fighterCotrlUIShipdate", &FighterCotrlUI::fighterCotrlUIShipdate)
      .field("warChooseEnemyShipdate", &FighterCotrlUI::warChooseEnemyShipdate)
      .field("warShipInfoInterface", &FighterCotrlUI::warShipInfoInterface)
      .field("playerWarfighterUIInterface", &FighterCotrlUI::playerWarfighterUIInterface)
      .field("playerWarcangkuFitherLUIInterface", &FighterCotrlUI::playerWarcangkuFitherLUIInterface)
      .field("warBtnListInterface", &FighterCotrlUI::warBtnListInterface)
      .field("warPlayerStatesListInterface", &FighterCotrlUI::warPlayerStatesListInterface)
      .field("warShipInfoBtn", &FighterCotrlUI::warShipInfoBtn)
      .field("warMapInfoBtn", &FighterCotrlUI::warMapInfoBtn)
      .field("fighterCotrlUIshipSlotList", &FighterCotrlUI::fighterCotrlUIshipSlotList)
      .field("fighterEnemyCotrlUIshipSlotList", &FighterCotrlUI::fighterEnemyCotrlUIshipSlotList)
      .field("camreaMinList", &FighterCotrlUI::camreaMinList)
      .field("camreaenemyMinList", &FighterCotrlUI::camreaenemyMinList)
      .field("fighterCotrfighterImgList", &FighterCotrlUI::fighterCotrfighterImgList)
      .field("warCangkuFighterSlotUIList", &FighterCotrlUI::warCangkuFighterSlotUIList)
      .field("warCangkuFighterSlotIsImgA", &FighterCotrlUI::warCangkuFighterSlotIsImgA)
      .field("warCangkuFighterSlotIsImgB", &FighterCotrlUI::warCangkuFighterSlotIsImgB)
      .field("warCangkuSlotIsImgA", &FighterCotrlUI::warCangkuSlotIsImgA)
      .field("warCangkuSlotIsImgB", &FighterCotrlUI::warCangkuSlotIsImgB)
      .field("changeMissileBtn", &FighterCotrlUI::changeMissileBtn)
      .field("rebackWeaponBtn", &FighterCotrlUI::rebackWeaponBtn)
      .field("backMotherShipBtn", &FighterCotrlUI::backMotherShipBtn)
      .field("atcEnemyshipBtn", &FighterCotrlUI::atcEnemyshipBtn)
      .field("defineMothershipBtn", &FighterCotrlUI::defineMothershipBtn)
      .field("warInfoFathterT", &FighterCotrlUI::warInfoFathterT)
      .field("jizhongAtcBtn", &FighterCotrlUI::jizhongAtcBtn)
      .field("freeAtcBtn", &FighterCotrlUI::freeAtcBtn)
      .field("nearMainShipBtn", &FighterCotrlUI::nearMainShipBtn)
      .field("centerweaponBtn", &FighterCotrlUI::centerweaponBtn)
      .field("mainweaponBtn", &FighterCotrlUI::mainweaponBtn)
      .field("jingfangBtn", &FighterCotrlUI::jingfangBtn)
      .field("warEnemySlotFatherOb", &FighterCotrlUI::warEnemySlotFatherOb)
      .field("warEnemySlotFatherRect", &FighterCotrlUI::warEnemySlotFatherRect)
      .field("shipstateUIlist", &FighterCotrlUI::shipstateUIlist)
      .field("isJihuoAtc", &FighterCotrlUI::isJihuoAtc);
}

namespace {

using screen::BindToggle;
using screen::Click;
using screen::Game;
using screen::Hide;
using screen::Show;
using screen::Voice;

// A reference can still give a component whose object is already marked destroyed, so a null test
// alone isn't enough. Live and ShipOf apply the same rule to references, and most lookups below go
// through them.
bool Alive(const eng::Component* c) { return c && !c->gameObject()->isDestroyed(); }

template <class T>
T* Live(const eng::Ref<T>& r) {
  T* p = r.get();
  return Alive(p) ? p : nullptr;
}

ShipDateX* ShipOf(const eng::Ref<eng::GameObject>& r) {
  eng::GameObject* g = r.get();
  return g && !g->isDestroyed() ? g->GetComponent<ShipDateX>() : nullptr;
}

// Looks at the first fleet entry only: when that ship is gone the result is null, not the next
// ship in the list.
ShipDateX* Flagship() {
  PlayerManager* pm = Singleton::playerManager.get();
  return pm && !pm->_PlayerShipList.empty() ? ShipOf(pm->_PlayerShipList[0]) : nullptr;
}

// The fleet ships after the flagship, or none when the player has fewer than two captains.
std::vector<ShipDateX*> Escorts() {
  std::vector<ShipDateX*> out;
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerCaptainList.size() < 2) return out;
  // Starts at 1 to pass over the flagship. Ships that are gone are left out, so a place in the
  // result is not a place in the fleet: with ship 1 destroyed, the first escort returned is ship
  // 2.
  for (size_t i = 1; i < pm->_PlayerShipList.size(); ++i)
    if (ShipDateX* s = ShipOf(pm->_PlayerShipList[i])) out.push_back(s);
  return out;
}

void MoveTo(ShipDateX* ship, eng::Transform* target, float distance) {
  // A ship without AIShipCtrl, or no ship at all, is passed over without a message, so callers
  // needn't check.
  if (auto* ai = ship ? ship->GetComponent<AIShipCtrl>() : nullptr)
    ai->SetMoveTarget(target, distance, FighterCotrlUI::kStopAngle);
}

void SetOn(const eng::Ref<eng::Toggle>& toggle, bool on) {
  if (eng::Toggle* t = toggle.get()) t->set_isOn(on);
}

void SetSprite(const eng::Ref<eng::Image>& image, const GameUI::SpriteRef& sprite) {
  if (eng::Image* i = image.get()) i->sprite = sprite;
}

// A thumbnail camera from template `i` of `templates`, following `target`, or null.
MiniCamera* MakeThumbnail(const std::vector<eng::Ref<eng::Camera>>& templates, size_t i, eng::Transform* target) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  // Each index has its own template, so three templates serve indices 0 to 2 and index 3 gets no
  // camera. Callers must expect null and leave that slot without a picture.
  eng::Camera* original = i < templates.size() ? templates[i].get() : nullptr;
  if (!pf || !original) return nullptr;
  eng::GameObject* copy = eng::Instantiate(original->gameObject(), pf->cameraCtrl.get());
  if (!copy) return nullptr;
  MiniCamera* mini = copy->GetComponent<MiniCamera>();
  // A template may come without MiniCamera; the copy then receives one, so a copy that was made
  // can always be given its target.
  if (!mini) mini = copy->AddComponent<MiniCamera>();
  mini->SetMinicameraPos(target);
  return mini;
}

std::shared_ptr<eng::Texture> PictureOf(const MiniCamera* mini) {
  const eng::Camera* cam = mini ? mini->GetComponent<eng::Camera>() : nullptr;
  // The slot shows the very texture the camera renders into, so the picture stays live without
  // being copied each frame.
  return cam ? std::static_pointer_cast<eng::Texture>(cam->targetTexture) : nullptr;
}

void DestroyCameras(std::vector<eng::Ref<MiniCamera>>& list) {
  // Destroys the whole camera object, not just its MiniCamera, as the camera itself would go on
  // rendering.
  for (const auto& r : list)
    if (MiniCamera* c = r.get()) eng::Destroy(c->gameObject());
  list.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle

void FighterCotrlUI::Start() {
  // Binding twice would add each listener a second time, and one click would then give its order
  // twice.
  if (bound_) return;
  bound_ = true;
  BindToggle(warShipInfoBtn, this, &FighterCotrlUI::OnclickWarShipInfo);
  BindToggle(changeMissileBtn, this, &FighterCotrlUI::OnclickchangeMissile);
  BindToggle(rebackWeaponBtn, this, &FighterCotrlUI::OnclickchangerebackWeapon);
  BindToggle(backMotherShipBtn, this, &FighterCotrlUI::OnclickbackMotherShip);
  BindToggle(atcEnemyshipBtn, this, &FighterCotrlUI::OnclickchangeatcEnemy);
  BindToggle(defineMothershipBtn, this, &FighterCotrlUI::OnclickdefineMotherShip);
  if (eng::Toggle* map = warMapInfoBtn.get())
    map->onValueChanged.AddListener([](bool on) {
      if (GameUI* screens = Game()) screens->Openmap(on);
    });
  BindToggle(jizhongAtcBtn, this, &FighterCotrlUI::OnclickJizhongAtc);
  BindToggle(freeAtcBtn, this, &FighterCotrlUI::OnclickFreeAtc);
  BindToggle(nearMainShipBtn, this, &FighterCotrlUI::OnclickNearMainship);
  BindToggle(mainweaponBtn, this, &FighterCotrlUI::OnclickMainWeapon);
  BindToggle(centerweaponBtn, this, &FighterCotrlUI::OnclickCenterWeapon);
  BindToggle(jingfangBtn, this, &FighterCotrlUI::OnclickJinfangWeapon);
}

void FighterCotrlUI::OnEnable() {
  // Each time the panel is enabled, both chosen ships are forgotten and the aircraft toggles
  // return to one fixed state, with rebackWeaponBtn alone switched on.
  fighterCotrlUIShipdate = nullptr;
  warChooseEnemyShipdate = nullptr;
  SetOn(changeMissileBtn, false);
  SetOn(rebackWeaponBtn, true);
  SetOn(backMotherShipBtn, false);
  SetOn(atcEnemyshipBtn, false);
  SetOn(defineMothershipBtn, false);
}

// ---------------------------------------------------------------------------------------------
// slots and thumbnails

void FighterCotrlUI::CreateWarShipSlotinfo() {
  // Slot i belongs to fleet ship i. With three ships and five slots, slots 0 to 2 are filled and
  // slots 3 and 4 emptied and hidden; ships beyond the last slot are not shown.
  PlayerManager* pm = Singleton::playerManager.get();
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pm || !pf) return;
  // The last battle's thumbnails would otherwise keep rendering ships no slot shows.
  DestroyCameras(camreaMinList);
  for (size_t i = 0; i < fighterCotrlUIshipSlotList.size(); ++i) {
    PlayershipSlotUI* slot = fighterCotrlUIshipSlotList[i].get();
    if (!slot) continue;
    // A destroyed ship inside the fleet list is treated like an index past its end, so its slot is
    // hidden and the later ships keep their own slots.
    ShipDateX* ship = i < pm->_PlayerShipList.size() ? ShipOf(pm->_PlayerShipList[i]) : nullptr;
    eng::RawImage* picture = slot->shipToggleSlotDieRawImage.get();
    if (!ship) {
      // A slot of an earlier, larger fleet.
      slot->shipToggleShipDateX = nullptr;
      if (picture) picture->texture = nullptr;
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    slot->shipToggleShipDateX = ship;
    slot->shipToggleType = 0;
    MiniCamera* mini = MakeThumbnail(pf->warCameraList, i, ship->transform());
    if (picture) picture->texture = PictureOf(mini);
    // Only cameras that were really made are kept, so a position in camreaMinList need not be a
    // slot's number.
    if (mini) camreaMinList.push_back(mini);
  }
  ShipDateX* flagship = Flagship();
  ShipEquip* equip = flagship ? flagship->GetComponent<ShipEquip>() : nullptr;
  // Without a mainWeapon on the flagship the centre weapon toggle can't be used. This is settled
  // when the slots are filled, so a change of equipment shows only after the next call.
  if (eng::Toggle* centre = centerweaponBtn.get()) centre->interactable = equip && equip->mainWeapon;
}

void FighterCotrlUI::CreateWarEnemyShipSlotinfo(eng::Ref<ShipDateX> shipdax) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  eng::GameObject* original = pf ? pf->playerEnemyShipinfoPrefab.get() : nullptr;
  eng::Transform* parent = warEnemySlotFatherOb.get();
  // Template, parent and ship are all needed before anything is cloned. Call this once per ship:
  // each call adds a slot, and RemoveenemyMiniCamera takes away one slot at a time.
  if (!original || !parent || !shipdax) {
    eng::Log::Error("战斗面板：缺少敌舰栏模板 playerEnemyShipinfoPrefab 或其父物体 warEnemySlotFatherOb");
    return;
  }
  eng::GameObject* ob = eng::Instantiate(original, parent);
  PlayerEnemyshipSlotUI* slot = ob ? ob->GetComponent<PlayerEnemyshipSlotUI>() : nullptr;
  if (!slot) {
    eng::Log::Error("战斗面板：敌舰栏模板没有 PlayerEnemyshipSlotUI");
    // The clone already hangs in the enemy list by now, so it has to go again or an empty entry
    // would remain.
    if (ob) eng::Destroy(ob);
    return;
  }
  // Joining the parent's toggle group ties the new slot to the others, so that choosing one enemy
  // releases the one chosen before.
  if (auto* toggle = ob->GetComponent<eng::Toggle>()) toggle->set_group(parent->GetComponent<eng::ToggleGroup>());
  slot->shipEnemyToggleShipDateX = shipdax;
  slot->playerEnemyshipSlotUIFighterCotrlUI = this;
  // Tells the two kinds of slot apart: enemy slots carry 1, while the own slots filled above carry
  // 0.
  slot->shipEnemyToggleType = 1;
  fighterEnemyCotrlUIshipSlotList.push_back(slot);
}

void FighterCotrlUI::CreateWarEnemyShipMinicamera() {
  if (ShipManager* sm = Singleton::shipManager.get()) CreateWarEnemyShipMinicamera(sm->attackTOplayerlist);
}

void FighterCotrlUI::CreateWarEnemyShipMinicamera(const std::vector<eng::Ref<ShipDateX>>& attackers) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf) return;
  // One camera per attacker shown: a second set-up in the same fight must not add another set.
  DestroycamreaenemyMinList();
  // At most kEnemyThumbnails attackers get a camera; the rest keep their slots without a picture.
  for (size_t i = 0; i < attackers.size() && i < (size_t)kEnemyThumbnails; ++i) {
    ShipDateX* attacker = Live(attackers[i]);
    // An attacker that is gone still takes up a camera, without a target, so that camera i goes on
    // standing for attacker i. SetWarEnemyShipMinicamera pairs the two lists by that index.
    MiniCamera* mini = MakeThumbnail(pf->warEnmeyCameraList, i, attacker ? attacker->transform() : nullptr);
    if (!mini) continue;
    camreaenemyMinList.push_back(mini);
    // The slot that shows this attacker: slots and attackers part when a slot was made for a ship
    // of another fight (an encounter's during a pursuit).
    for (const auto& r : fighterEnemyCotrlUIshipSlotList) {
      PlayerEnemyshipSlotUI* slot = r.get();
      if (!slot || !attacker || slot->shipEnemyToggleShipDateX.get() != attacker) continue;
      if (eng::RawImage* picture = slot->shipEnemyToggleSlotDieRawImage.get()) picture->texture = PictureOf(mini);
      break;
    }
  }
  // Counts all attackers, not just those with a camera, since the list has to hold their slots
  // too.
  SetEnemyListHeight((int)attackers.size());
}

void FighterCotrlUI::SetWarEnemyShipMinicamera() {
  ShipManager* sm = Singleton::shipManager.get();
  if (!sm) return;
  const auto& attackers = sm->attackTOplayerlist;
  // Only turns existing cameras to the ships now at their index, up to the end of the shorter
  // list. None is made or destroyed here, and a camera whose attacker is gone keeps its target.
  for (size_t i = 0; i < camreaenemyMinList.size() && i < attackers.size(); ++i) {
    MiniCamera* mini = camreaenemyMinList[i].get();
    ShipDateX* attacker = Live(attackers[i]);
    if (mini && attacker) mini->SetMinicameraPos(attacker->transform());
  }
  SetEnemyListHeight((int)attackers.size());
}

void FighterCotrlUI::SetEnemyListHeight(int attackers) {
  eng::RectTransform* list = warEnemySlotFatherRect.get();
  PreFabManeger* pf = Singleton::preFabManeger.get();
  eng::GameObject* slot = pf ? pf->playerEnemyShipinfoPrefab.get() : nullptr;
  auto* slotRect = slot ? slot->GetComponent<eng::RectTransform>() : nullptr;
  if (!list || !slotRect) return;
  SettingManager* settings = Singleton::settingManager.get();
  const float scale = settings ? settings->withAndlong : 1.0f;
  eng::Vector2 size = list->sizeDelta;
  // The height is one template slot times the number of attackers times the interface scale: slots
  // 60 high, 4 attackers and a scale of 1.5 give 360, and no attackers give 0. The width is kept.
  // Without settings the scale is 1.
  size.y = slotRect->sizeDelta.y * (float)attackers * scale;
  list->sizeDelta = size;
}

void FighterCotrlUI::RemoveenemyMiniCamera(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  if (!ship) return;
  // Finds the slot by the ship it shows, as its position need not match the attacker's. A ship
  // without a slot is no error and changes nothing.
  auto it = std::find_if(fighterEnemyCotrlUIshipSlotList.begin(), fighterEnemyCotrlUIshipSlotList.end(),
                         [ship](const eng::Ref<PlayerEnemyshipSlotUI>& r) {
                           return r && r->shipEnemyToggleShipDateX.get() == ship;
                         });
  if (it == fighterEnemyCotrlUIshipSlotList.end()) return;
  // The pointer is taken before the erase, which makes the iterator unusable. Only the slot is
  // removed here; the enemy cameras are cleared together by DestroycamreaenemyMinList.
  PlayerEnemyshipSlotUI* slot = it->get();
  fighterEnemyCotrlUIshipSlotList.erase(it);
  eng::Destroy(slot->gameObject());
}

void FighterCotrlUI::RemovePlayerMiniCamera(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  if (!ship) return;
  // Own slots belong to the scene and are reused by index: the slot is emptied, not destroyed.
  for (const auto& r : fighterCotrlUIshipSlotList) {
    PlayershipSlotUI* slot = r.get();
    if (!slot || slot->shipToggleShipDateX.get() != ship) continue;
    slot->shipToggleShipDateX = nullptr;
    if (eng::RawImage* picture = slot->shipToggleSlotDieRawImage.get()) picture->texture = nullptr;
    slot->gameObject()->SetActive(false);
    return;
  }
}

void FighterCotrlUI::DestroycamreaenemyMinList() { DestroyCameras(camreaenemyMinList); }

// ---------------------------------------------------------------------------------------------
// status widgets

void FighterCotrlUI::SetShipstatesUI() {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm) return;
  // Widget i belongs to captain i and is bound to the ship that captain has now. The loop ends
  // with the shorter list, so surplus captains get no widget; a missing captain or widget skips
  // just that pair.
  for (size_t i = 0; i < pm->_PlayerCaptainList.size() && i < shipstateUIlist.size(); ++i) {
    CaptainDateX* captain = pm->_PlayerCaptainList[i].get();
    PlayerWarHpenergy* widget = shipstateUIlist[i].get();
    if (!captain || !widget) continue;
    Show(widget->GetComponent<eng::AnimatedPanel>());
    widget->Bind(captain->captainDateX_shipDatx);
  }
}

void FighterCotrlUI::HideShipstatesUI() {
  for (const auto& r : shipstateUIlist)
    if (PlayerWarHpenergy* widget = r.get()) Hide(widget->GetComponent<eng::AnimatedPanel>());
}

// ---------------------------------------------------------------------------------------------
// hangar bays

void FighterCotrlUI::SetWarShipcangkuFighterImg(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  GameUI* screens = Game();
  if (!ship || !screens) return;
  // Three lists run in parallel, one entry per bay, and the capacity list alone decides how many
  // bays exist. A missing entry in the other two reads as 0, meaning no fighter type or none
  // aboard.
  const auto& caps = ship->ShipDateX_fighterMaxNumList;
  const auto& ids = ship->ShipDateX_fighterIDList;
  const auto& aboard = ship->ShipDateX_fighterNumList;
  auto classMark = [screens](int capacity) {
    // Bays come in two classes split at 6: a capacity of 5 gets the A mark, a capacity of 6 the B
    // mark.
    return capacity < 6 ? screens->gameUICangkuSlotLVImgA : screens->gameUICangkuSlotLVImgB;
  };
  for (size_t i = 0; i < warCangkuFighterSlotUIList.size(); ++i) {
    WarCangkuFighterSlotUI* slot = warCangkuFighterSlotUIList[i].get();
    if (!slot) continue;
    auto* toggle = slot->GetComponent<eng::Toggle>();
    // The panel has a fixed number of slots, so those beyond the ship's last bay are marked and
    // made unclickable. The branch below enables them again for a ship with more bays.
    if (i >= caps.size()) {
      SetSprite(slot->fighterSlotImg, screens->gameUICangkuSlotIsImgB);
      if (toggle) toggle->interactable = false;
      continue;
    }
    if (toggle) toggle->interactable = true;
    const int capacity = caps[i];
    const int id = i < ids.size() ? ids[i] : 0;
    const int n = i < aboard.size() ? aboard[i] : 0;
    slot->warPlayerFighterId = id;
    slot->warToogleId = (int)i;
    // A bay with a fighter type shows that type, its class and whether it is full: with a capacity
    // of 4, three aboard give the B image and four the A image.
    if (id != 0) {
      // Kept because SetWarCangkuFighterImg is given only a bay number and reads the ship from
      // here.
      fighterCotrlUIShipdate = ship;
      SetSprite(slot->fighterSlotImg, GameUI::At(screens->stationFighterImgList, id));
      SetSprite(slot->fighterSlotLVImg, classMark(capacity));
      SetSprite(slot->fighterSlotRwImg,
                n < capacity ? screens->gameUIFighterSlotIsImgB : screens->gameUIFighterSlotIsImgA);
    } else if (capacity <= 0) {
      SetSprite(slot->fighterSlotImg, screens->gameUICangkuSlotIsImgA);
    } else {
      // A bay that has room but no type assigned shows picture 0 of the fighter list, together
      // with its class.
      SetSprite(slot->fighterSlotImg, GameUI::At(screens->stationFighterImgList, 0));
      SetSprite(slot->fighterSlotLVImg, classMark(capacity));
    }
  }
}

void FighterCotrlUI::SetWarCangkuFighterImg(int soltid, int id) {
  GameUI* screens = Game();
  if (!screens) return;
  ShipDateX* ship = fighterCotrlUIShipdate.get();
  // A negative bay number becomes the largest possible index, so the range test below fails.
  // Capacity then stays 0 and each place shows the barred picture, just as when no ship is chosen.
  const size_t bay = soltid < 0 ? SIZE_MAX : (size_t)soltid;
  int capacity = 0, aboard = 0;
  if (ship && bay < ship->ShipDateX_fighterMaxNumList.size()) {
    capacity = ship->ShipDateX_fighterMaxNumList[bay];
    aboard = bay < ship->ShipDateX_fighterNumList.size() ? ship->ShipDateX_fighterNumList[bay] : 0;
  }
  const bool full = aboard >= capacity;
  for (size_t j = 0; j < fighterCotrfighterImgList.size(); ++j) {
    const int place = (int)j;
    // Places are drawn from the left: with a capacity of 4 and 2 aboard, places 0 and 1 are green,
    // 2 and 3 red, and those from 4 on barred.
    if (place < capacity)
      SetSprite(fighterCotrfighterImgList[j], full || place < aboard ? GameUI::At(screens->fighterGreenImggList, id)
                                                                      : GameUI::At(screens->fighterRedImggList, id));
    else
      SetSprite(fighterCotrfighterImgList[j], screens->gameUICangkuSlotJinguImg);
  }
}

// ---------------------------------------------------------------------------------------------
// widget handlers

void FighterCotrlUI::OnclickWarShipInfo(bool on) {
  Click();
  if (on) {
    Show(warShipInfoInterface);
  } else {
    Hide(warShipInfoInterface);
    // Choosing an own ship opens this panel, so it has to close along with the ship list or it
    // would stay open alone.
    Hide(playerWarfighterUIInterface);
  }
}

void FighterCotrlUI::OnclickchangeMissile(bool on) {
  Click();
  // A toggle reports being switched off as well. Without this test the order and its voice line
  // would be repeated when another choice releases this toggle; the other order handlers do the
  // same.
  if (!on) return;
  if (ShipManager* sm = Singleton::shipManager.get()) sm->OnclickchangeMissile(Flagship());
  Voice("A无人机更换导弹");
}

void FighterCotrlUI::OnclickchangerebackWeapon(bool on) {
  Click();
  if (!on) return;
  if (ShipManager* sm = Singleton::shipManager.get()) sm->OnclickchangerebackWeapon(Flagship());
  Voice("A无人机更换原武器");
}

void FighterCotrlUI::OnclickbackMotherShip(bool on) {
  Click();
  if (!on) return;
  if (ShipManager* sm = Singleton::shipManager.get()) sm->OnclickbackMotherShip(Flagship());
  Voice("A无人机返回");
}

void FighterCotrlUI::OnclickchangeatcEnemy(bool on) {
  Click();
  // The enemy stored by EnemySlotChosen may have been destroyed since, hence Live rather than a
  // plain null test.
  if (on && Live(warChooseEnemyShipdate)) Voice("A无人机进攻");
}

void FighterCotrlUI::OnclickdefineMotherShip(bool on) {
  Click();
  if (on) Voice("A护航母舰");
}

void FighterCotrlUI::OnclickJizhongAtc(bool on) {
  Click();
  if (!on) return;
  // Sends nobody yet: it arms the next enemy choice, which EnemySlotChosen turns into the attack
  // order, and opens the ship list to choose from.
  isJihuoAtc = true;
  Show(warShipInfoInterface);
}

void FighterCotrlUI::OnclickFreeAtc(bool on) {
  Click();
  if (!on) return;
  ShipManager* sm = Singleton::shipManager.get();
  if (!sm) return;
  std::vector<ShipDateX*> attackers;
  // Gathers the attackers still alive first, so that each random index below lands on a usable
  // ship.
  for (const auto& r : sm->attackTOplayerlist)
    if (ShipDateX* a = Live(r)) attackers.push_back(a);
  const std::vector<ShipDateX*> escorts = Escorts();
  // With no attackers the range 0 to n would be empty and the draws below would have nothing to
  // pick.
  if (escorts.empty() || attackers.empty()) return;
  const int n = (int)attackers.size();
  for (ShipDateX* escort : escorts) {
    // Two separate draws, so an escort may close in on one attacker while aiming at another; with
    // a single attacker both are the same ship. Nothing keeps two escorts from drawing the same
    // target.
    ShipDateX* moveTo = attackers[(size_t)eng::Random::Range(0, n)];
    ShipDateX* attack = attackers[(size_t)eng::Random::Range(0, n)];
    sm->AIChangeShipAtcTarget(escort, attack);
    MoveTo(escort, moveTo->transform(), kEscortStopDistance);
  }
}

void FighterCotrlUI::OnclickNearMainship(bool on) {
  Click();
  if (!on) return;
  ShipDateX* flagship = Flagship();
  if (!flagship) return;
  // Gives a new place to move to and nothing else, so the escorts' attack targets stay as they
  // were.
  for (ShipDateX* escort : Escorts()) MoveTo(escort, flagship->transform(), kRegroupStopDistance);
}

namespace {
// One of the flagship's weapon groups on or off.
void FlagshipWeapons(void (ShipFightContrl::*group)(eng::Ref<ShipEquip>, bool), bool on) {
  ShipDateX* flagship = Flagship();
  auto* fight = flagship ? flagship->GetComponent<ShipFightContrl>() : nullptr;
  auto* equip = flagship ? flagship->GetComponent<ShipEquip>() : nullptr;
  // The group is passed as a pointer to a member function, which lets the three weapon toggles
  // share one lookup. Nothing happens unless the flagship has both components.
  if (fight && equip) (fight->*group)(equip, on);
}
}  // namespace

void FighterCotrlUI::OnclickMainWeapon(bool on) {
  Click();
  // Unlike the order toggles above, both states are passed on, because switching off is an order
  // of its own here.
  FlagshipWeapons(&ShipFightContrl::Ship_weaponIsopen, on);
}

void FighterCotrlUI::OnclickCenterWeapon(bool on) {
  Click();
  FlagshipWeapons(&ShipFightContrl::Ship_CenterweaponIsopen, on);
}

void FighterCotrlUI::OnclickJinfangWeapon(bool on) {
  Click();
  FlagshipWeapons(&ShipFightContrl::Ship_fangkongIsopen, on);
}

// ---------------------------------------------------------------------------------------------
// slot clicks

void FighterCotrlUI::OwnSlotChosen(ShipDateX* ship) {
  const CaptainDateX* captain = ship ? ship->ShipDateX_captainer.get() : nullptr;
  // Only ships whose captain belongs to camp 0 open the hangar panel; a ship without a captain is
  // ignored like a null one.
  if (!captain || captain->captainDateX_CampId != 0) return;
  Show(playerWarfighterUIInterface);
  SetWarShipcangkuFighterImg(ship);
  // SetWarShipcangkuFighterImg stores the ship only when one of its bays has a fighter type.
  // Storing it here too keeps a ship with empty bays from leaving the previous ship selected.
  fighterCotrlUIShipdate = ship;
  LookAtShip(ship);
}

void FighterCotrlUI::EnemySlotChosen(ShipDateX* ship) {
  if (!ship) return;
  // When focus fire is armed, the choice is used up as the attack order: the escorts are sent, the
  // flag is cleared, and the selected enemy, the open panels and the camera stay as they were.
  if (isJihuoAtc) {
    SendEscortsAt(ship);
    DisarmFocusFire();
    return;
  }
  // These panels show the bays of an own ship, which no longer fit once an enemy is selected.
  Hide(playerWarfighterUIInterface);
  Hide(playerWarcangkuFitherLUIInterface);
  warChooseEnemyShipdate = ship;
  LookAtShip(ship);
}

void FighterCotrlUI::SendEscortsAt(ShipDateX* target) {
  ShipManager* sm = Singleton::shipManager.get();
  ShipDateX* flagship = Flagship();
  if (!target) return;
  for (ShipDateX* escort : Escorts()) {
    // The target to shoot at and the place to move to are set apart: escorts aim at the enemy but
    // are sent to the flagship, so focus fire doesn't pull them away from it. If the flagship is
    // gone they only change target.
    if (sm) sm->AIChangeShipAtcTarget(escort, target);
    if (flagship) MoveTo(escort, flagship->transform(), kEscortStopDistance);
  }
}

void FighterCotrlUI::DisarmFocusFire() {
  // The flag is cleared before the interface is looked up, so focus fire ends even when there is
  // no GameUI to give back the cursor.
  isJihuoAtc = false;
  if (GameUI* screens = Game()) ShowCursor(screens->mouseCursorA);
}

void FighterCotrlUI::LookAtShip(ShipDateX* ship) {
  eng::Camera* camera = eng::Camera::main();
  CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr;
  // Without a main camera carrying a CamRig there is nothing to turn, and the choice that led here
  // still stands.
  if (!rig || !ship) return;
  rig->camRigTarget = ship->transform();
  rig->carmeraMinDistance = 10;
}

void FighterCotrlUI::ShowCursor(const std::shared_ptr<eng::Texture2D>& image) {
  if (!image) return;
  // Texture rows run bottom-up, a cursor's top-down.
  eng::CursorImage cursor;
  cursor.width = image->width();
  cursor.height = image->height();
  const auto& px = image->pixels();
  const size_t row = (size_t)cursor.width * 4;
  // Four bytes per pixel: a 32 by 32 image has rows of 128 bytes and needs 4096 in all. With
  // fewer, the row copies below would read past the end, so the present cursor is kept.
  if (px.size() < row * (size_t)cursor.height) return;
  cursor.rgba.reserve(px.size());
  // Copies whole rows from the last to the first, which turns the picture over without mirroring
  // it: for a height of 3 the order is 2, 1, 0.
  for (int y = cursor.height - 1; y >= 0; --y)
    cursor.rgba.insert(cursor.rgba.end(), px.begin() + (ptrdiff_t)(row * (size_t)y),
                       px.begin() + (ptrdiff_t)(row * (size_t)(y + 1)));
  eng::Cursor::SetCursor(cursor, eng::Vector2(0, 0));
}
