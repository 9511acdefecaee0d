// The flight HUD's object markers: the marker toggle, building the list, the battle display, one
// marker per new hostile and their removal. The markers themselves follow, click and draw their
// bars in AllobinfoUI.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ScreenCommon.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"

namespace {

using ship_links::Live;

// Gives null for a null ship and for one already marked destroyed. FindMarker finds nothing for
// null, so battle display and colouring skip such ships without a check of their own.
eng::Transform* TransformOf(const ShipDateX* ship) {
  return ship && !ship->gameObject()->isDestroyed() ? ship->transform() : nullptr;
}

void Show(AllobinfoUI& marker, const eng::Color& colour) {
  marker.gameObject()->SetActive(true);
  marker.ShowBars(true);
  marker.SetColour(colour);
}

}  // namespace

void PlayerUI::Awake() {
  // The path is only put together so that the logged faults name the scene's content file.
  const std::string file = "content/scenes/" + eng::World::activeSceneName() + ".json";
  for (const std::string& e : AllobinfoUI::CheckContent(file, *this, Singleton::preFabManeger.get()))
    eng::Log::Error(e);
}

// Building comes before the loop, so the first switch-on also shows the markers it has just made.
// Later calls find the list filled and only show or hide it. The bars go off both ways, because
// only the battle display turns them on.
void PlayerUI::OnclickLookShipDistance(bool check) {
  screen::Click();
  if (check) SetCreateSlotobinfo();
  for (const auto& r : allobinfoUIList) {
    AllobinfoUI* marker = Live(r);
    if (!marker) continue;
    marker->gameObject()->SetActive(check);
    marker->ShowBars(false);
  }
  if (eng::GameObject* label = lookShipDistanceTxt.get(); label && !allobinfoUIList.empty()) label->SetActive(check);
}

// A marker copied from `model` under distanceFather, following `followed`, appended to the list.
static AllobinfoUI* MakeMarker(PlayerUI& hud, const eng::GameObject* model, eng::Transform* followed) {
  eng::GameObject* ob = model ? eng::Instantiate(model, hud.distanceFather.get()) : nullptr;
  AllobinfoUI* marker = ob ? ob->GetComponent<AllobinfoUI>() : nullptr;
  if (!marker) {
    // A copy without the marker component is destroyed here, or it would stay under distanceFather
    // with nothing in the list to remove it.
    if (ob) eng::Destroy(ob);
    return nullptr;
  }
  marker->objTrans = followed;
  hud.allobinfoUIList.push_back(marker);
  return marker;
}

// The template, or null. Missing content is reported when the scene loads (Awake), and a template
// that does not load by the loader, so play says nothing more.
static const eng::GameObject* MarkerTemplate(const PlayerUI& hud) {
  if (!hud.distanceFather) return nullptr;
  const eng::GameObject* model = eng::Resources::Load(AllobinfoUI::kTemplate);
  return model && model->GetComponent<AllobinfoUI>() ? model : nullptr;
}

// The list is filled in the order captains, open space, stations. A list that already holds an
// entry is left alone, so ships that appear later need CreateOneallobinfo.
void PlayerUI::SetCreateSlotobinfo() {
  if (!allobinfoUIList.empty()) return;
  const eng::GameObject* templ = MarkerTemplate(*this);
  SystemManager* sys = Singleton::systemManager.get();
  if (!templ) return;
  // A working copy from which each marker below is cloned. It never enters the list and is
  // destroyed at the end, otherwise it would remain as an extra marker that follows nothing.
  eng::GameObject* model = eng::Instantiate(templ, distanceFather.get());
  if (sys)
    for (const auto& r : sys->_Basic_CaptainDateXArray) {
      const CaptainDateX* captain = r.get();
      if (!captain || captain->captainDateX_Id == 0) continue;
      MakeMarker(*this, model, TransformOf(captain->captainDateX_shipDatx.get()));
    }
  // The space marker follows no transform. FindMarker refuses null, so no ship lookup can return
  // it, and the battle display hides it without showing it again.
  if (AllobinfoUI* space = MakeMarker(*this, model, nullptr)) {
    space->gameObject()->name = AllobinfoUI::kSpaceName;
    space->SetColour(AllobinfoUI::SpaceColour());
  }
  if (sys)
    for (const auto& r : sys->_Basic_basicStationDateXArray)
      if (AllobinfoUI* station = MakeMarker(*this, model, TransformOf(r.get()))) {
        station->gameObject()->name = AllobinfoUI::kStationName;
        station->SetColour(AllobinfoUI::StationColour());
      }
  eng::Destroy(model);
}

void PlayerUI::AllobAttackShowInfo() {
  if (ShipManager* ships = Singleton::shipManager.get()) AllobAttackShowInfo(ships->attackTOplayerlist);
}

// Hides the whole list first and then shows only those taking part. With 10 markers, 2 foes and a
// fleet list of 3, 4 markers end up shown: both foes and fleet entries 1 and 2. The fleet comes
// last, so a ship in both lists ends in the own colour.
void PlayerUI::AllobAttackShowInfo(const std::vector<eng::Ref<ShipDateX>>& foes) {
  GameUI* screens = screen::Game();
  FighterCotrlUI* panel = screens ? screens->fighterCotrlUI.get() : nullptr;
  // Null when there is no panel or no chosen enemy. The sign is then left where it is.
  const eng::Transform* chosen = TransformOf(panel ? Live(panel->warChooseEnemyShipdate) : nullptr);
  for (const auto& r : allobinfoUIList) {
    AllobinfoUI* marker = Live(r);
    if (!marker) continue;
    marker->gameObject()->SetActive(false);
    marker->ShowBars(false);
    if (chosen && marker->objTrans.get() == chosen) marker->PlaceAttackSign(*this);
  }
  for (const auto& r : foes) SetOneallobinfoColor(r);
  // Starts at 1 because entry 0 is the flagship, which gets no marker here.
  if (PlayerManager* pm = Singleton::playerManager.get())
    for (size_t i = 1; i < pm->_PlayerShipList.size(); ++i)
      if (eng::GameObject* ship = Live(pm->_PlayerShipList[i]))
        if (AllobinfoUI* marker = FindMarker(ship->transform())) Show(*marker, AllobinfoUI::OwnColour());
}

// Appends a marker without colour or bars; SetOneallobinfoColor adds those and needs the marker to
// exist first. Nothing here looks for an earlier marker of the same ship, so call it once per
// ship.
void PlayerUI::CreateOneallobinfo(eng::Ref<ShipDateX> shipdx) {
  eng::Transform* followed = TransformOf(shipdx.get());
  if (!followed) return;
  MakeMarker(*this, MarkerTemplate(*this), followed);
}

void PlayerUI::SetOneallobinfoColor(eng::Ref<ShipDateX> shipdx) {
  AllobinfoUI* marker = FindMarker(TransformOf(shipdx.get()));
  if (!marker) return;
  Show(*marker, AllobinfoUI::HostileColour());
  marker->iswarAllobinfoUI = true;
}

void PlayerUI::DestroyOneobinfo(eng::Ref<ShipDateX> shipdx) {
  // The transform is taken directly and not through TransformOf, which gives null for a ship
  // already marked destroyed; that ship's marker still has to go.
  const eng::Transform* followed = shipdx ? shipdx->transform() : nullptr;
  if (!followed) return;
  std::erase_if(allobinfoUIList, [followed](const eng::Ref<AllobinfoUI>& r) {
    AllobinfoUI* marker = r.get();
    // Handles whose marker no longer exists are swept out in the same pass.
    if (!marker) return true;
    if (marker->objTrans.get() != followed) return false;
    eng::Destroy(marker->gameObject());
    return true;
  });
}

AllobinfoUI* PlayerUI::FindMarker(const eng::Transform* followed) const {
  // Without this test a null search would match the space marker, whose objTrans is null as well.
  if (!followed) return nullptr;
  for (const auto& r : allobinfoUIList)
    if (AllobinfoUI* m = Live(r); m && m->objTrans.get() == followed) return m;
  return nullptr;
}
