// Every screen of the campaign, the war game and the title in a real window, opened the way the game
// opens it and looked at in 1280×720 and in 1024×768 (one loaded scene, the window resized between
// the two as the settings' resolution does; only the looks are drawn), checked from the widget tree
// after layout (tests/support/ScreenLayout.h): readable text inside its rectangle, everything inside
// the screen, panels apart, every control reachable and uncovered, no blank white squares, messages
// on top and clear of every control (four refusals stand on every game screen). A picture of each
// screen is kept in the build tree, in "screen_layout/<size>/"; docs/ui.md says how to look at them.
// The check itself is tried first on a canvas built with each fault. Skipped, saying why, when no GL
// window can be made.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/JiaochengUI.h"
#include "interface/MainUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerUI.h"
#include "interface/UIdestroy.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "station/hangar/StationFighterSlotUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/StationBussinessUI.h"
#include "support/GameSceneReset.h"
#include "support/ScreenLayout.h"
#include "support/Screenshots.h"
#include "wargame_run.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

namespace {

namespace fs = std::filesystem;

struct WindowSize {
  int w, h;
};

std::string SizeName(const WindowSize& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Each screen is looked at in both; the window opens at the first and is back at it after each look.
const WindowSize kSizes[] = {{1280, 720}, {1024, 768}};

// The game scenes' interface: floating messages and arrival banners float over everything; markers
// and world labels follow what they mark; the in-game menu's panels are pop-ups over the game.
eng::test::LayoutRules GameRules() {
  eng::test::LayoutRules r;
  r.messages = {"GameUI/FighterCotrlUI/WarInfo", "GameUI/PlayerUI/ShipPosUI(Clone)"};
  r.followers = {"GameUI/PlayerUI/Markers", "GameUI/TipsTxt(Clone)"};
  r.popups = {"MuenCanvas/menu", "MuenCanvas/savePanel", "MuenCanvas/settingPanel"};
  return r;
}

// In flight the flagship stays in sight: nothing but markers and messages over it.
eng::test::LayoutRules FlightRules() {
  eng::test::LayoutRules r = GameRules();
  const eng::GameObject* flagship = PlayerManager::Flagship();
  const eng::Camera* camera = eng::Camera::main();
  if (!flagship || !camera) return r;
  const eng::Vector3 at = camera->WorldToScreenPoint(flagship->transform()->position());
  if (at.z > 0) r.inSight.push_back({"the flagship", {at.x, at.y}});
  return r;
}

// Floating messages stand on every game screen that is looked at: refusals as the station's
// services, the star map and the flight HUD give them (the longest of all among them), topped up to
// four that have not begun to fade, as many as the message column shows.
void StandingRefusals() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  FighterCotrlUI* panel = game ? game->fighterCotrlUI.get() : nullptr;
  eng::Transform* column = panel ? panel->warInfoFathterT.get() : nullptr;
  if (!column) return;
  int standing = 0;
  for (eng::Transform* t : column->children())
    if (const UIdestroy* m = t->GetComponent<UIdestroy>(); m && !t->gameObject()->isDestroyed() && m->timer > 0)
      ++standing;
  const char* const refusals[] = {"<color=#FF0000>材料不足</color>", "<color=#FF0000>军衔等级不够无法进入</color>",
                                  "<color=#FF0000>正在返回空间站</color>",
                                  "<color=#FF0000>空间站拒绝：安全和成本致迁跃距离否决</color>"};
  for (int i = standing; i < 4; ++i) WarInfoFeed::FloatingMessage(refusals[i]);
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    NewOrLoad::phoneOrPc = 0;  // the desktop's screens
    for (const WindowSize& size : kSizes) fs::create_directories(Folder(size));
  }

  static std::string Folder(const WindowSize& size) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "screen_layout" / SizeName(size)).string();
  }

  static void Play(float seconds) { test_scene::Play(seconds, 1.0f / 30); }

  // Only the looks are drawn (the scene's resets turn that off: call it after them); the frames
  // between them run undrawn.
  static void DrawOnlyTheLooks() { eng::RenderSystem::SetDrawOnlyCaptured(true); }

  // The window resized as the settings' resolution does, and two frames for the layout and the
  // markers to follow it.
  static void Resize(const WindowSize& size) {
    eng::Screen::SetResolution(size.w, size.h, false);
    eng::Application::RunFrame(1.0f / 30);
    eng::Application::RunFrame(1.0f / 30);
    ASSERT_EQ(SizeName({eng::Screen::width(), eng::Screen::height()}), SizeName(size)) << "the window did not resize";
  }

  // A new campaign as the title starts it, docked at its first station with the menu up.
  static void LoadCampaign() {
    test_scene::ResetForGameScene();
    DrawOnlyTheLooks();
    NewOrLoad::newOrloads = 1;
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
    Play(2.0f);
  }
  static void CloseCampaign() {
    test_scene::CloseGameWindow();
    NewOrLoad::nowSence.clear();
  }
  // Out of the station towards the first system's arrival point, until the flagship flies free.
  static void FlyOut(ShipMove* move) {
    eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
    for (int i = 0; i < 20 && (move->isLeaveStation || move->isInStation); ++i) Play(0.5f);
    ASSERT_FALSE(move->isLeaveStation || move->isInStation) << "still in the station";
  }

  // At each window size: keeps a picture of the screen as it is and checks its layout, with the
  // rules as they stand at that size; `extra` adds the screen's own faults.
  static void Look(const std::string& screen, const std::function<eng::test::LayoutRules()>& rules,
                   const std::function<void(std::vector<std::string>&)>& extra = {}) {
    for (const WindowSize& size : kSizes) {
      if (eng::Screen::width() != size.w || eng::Screen::height() != size.h) {
        ASSERT_NO_FATAL_FAILURE(Resize(size));
      }
      StandingRefusals();
      const std::string path = Folder(size) + "/" + screen + ".png";
      std::error_code ec;
      fs::remove(path, ec);
      eng::Screenshot::Capture(path);
      eng::Application::RunFrame(1.0f / 30);
      eng::Application::RunFrame(1.0f / 30);
      EXPECT_TRUE(fs::exists(path)) << SizeName(size) << " " << screen << ": no picture";
      std::vector<std::string> faults = eng::test::CheckScreenLayout(rules());
      if (extra) extra(faults);
      for (const std::string& f : faults) ADD_FAILURE() << SizeName(size) << " " << screen << ": " << f;
    }
    ASSERT_NO_FATAL_FAILURE(Resize(kSizes[0]));
  }

  void TearDown() override { NewOrLoad::phoneOrPc = 1; }
};

// Markers that follow nothing have no business on the screen: a click on them does nothing.
void MarkersFollowSomething(std::vector<std::string>& faults) {
  PlayerUI* hud = Singleton::uIManager->gameUI->playerUI.get();
  const eng::Rect screen{0, 0, (float)eng::Screen::width(), (float)eng::Screen::height()};
  for (const auto& r : hud->allobinfoUIList) {
    AllobinfoUI* m = r.get();
    if (!m || !m->gameObject()->activeInHierarchy() || m->objTrans.get()) continue;
    const eng::Image* sign = m->buttonImag.get();
    if (!sign || !sign->isActiveAndEnabled()) continue;
    const eng::Rect at = sign->rectTransform()->worldRect();
    if (at.Overlaps(screen))
      faults.push_back("marker " + m->gameObject()->name + " follows nothing and shows at " +
                       eng::test::layout_detail::Box(at));
  }
}

// Every destination the warp service offers is named.
void DestinationsNamed(std::vector<std::string>& faults) {
  TunnelUI* warp = Singleton::uIManager->gameUI->shipStationUI->tunnelUI.get();
  for (const auto& r : warp->planetTunnelSlotList) {
    TunnelSlotUI* row = r.get();
    if (!row || !row->toEndTunnelPlanetOb) continue;
    const std::string name = row->TunnelTargetNameTxt ? row->TunnelTargetNameTxt->text : "";
    const std::string fare = row->planetTunnelPriceTxt ? row->planetTunnelPriceTxt->text : "";
    if (name.empty())
      faults.push_back("warp row " + row->gameObject()->name + " offers " +
                       row->toEndTunnelPlanetOb->gameObject()->name + " (" + fare + ") without a name");
  }
}

// What every game screen is checked for beyond the layout.
void GameChecks(std::vector<std::string>& faults) { MarkersFollowSomething(faults); }

// A tip of the feed, as the clock sends it. Each lives 8 s; the station schedules' three tips come
// together at the most, so the feed holds three at a time here too.
void Tip() {
  GameUI* game = Singleton::uIManager->gameUI.get();
  int live = 0;
  for (eng::Transform* t : game->playerUI->playerUItipsOB->transform()->children())
    live += t->gameObject()->activeSelf() && !t->gameObject()->isDestroyed();
  if (live >= 3) return;
  EventCenter::BroadCast<std::shared_ptr<eng::Sprite>, std::string, eng::Color>(MoreEventType::Event_UI_PlayerWarTips,
                                                                                game->gameUIinfoItemResheshVImgA,
                                                                                "各空间站物价\n已变动",
                                                                                eng::Color::green());
}

// Escape as the window reports it: the menu and the paused label come up, or go.
void Escape() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    eng::Application::RunFrame(1.0f / 30);
    eng::Application::RunFrame(1.0f / 30);
  }
}

Min3DmapOb* Proxy(MiniMap* map, int system) {
  if (!map->min3dmpaF) return nullptr;
  for (Min3DmapOb* p : map->min3dmpaF->GetComponentsInChildren<Min3DmapOb>())
    if (p->map3Dsolarsolt && p->map3Dsolarsolt->solarHell.solarMID == system) return p;
  return nullptr;
}

// ---- the check itself, on a canvas built here ----

// A rectangle under `parent` with its pivot at `pos` from the parent's bottom-left corner.
eng::GameObject* Box(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  auto* rt = g->AddComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return g;
}

eng::Image* Backdrop(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size) {
  auto* img = Box(parent, name, pos, size)->AddComponent<eng::Image>();
  img->color = {0.1f, 0.2f, 0.3f, 0.9f};
  return img;
}

eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& value, eng::Vector2 pos,
                 eng::Vector2 size, int font = 24) {
  auto* t = Box(parent, name, pos, size)->AddComponent<eng::Text>();
  t->text = value;
  t->fontSize = font;
  t->color = eng::Color::white();
  t->raycastTarget = false;
  t->verticalOverflow = eng::VerticalWrapMode::Overflow;
  return t;
}

eng::GameObject* Button(eng::GameObject* parent, const std::string& name, eng::Vector2 pos) {
  eng::Image* back = Backdrop(parent, name, pos, {160, 50});
  back->gameObject()->AddComponent<eng::Button>();
  Label(back->gameObject(), "Text", "确定", {0, 0}, {160, 50});
  return back->gameObject();
}

// A 1920×1080 canvas scaled to the window, as the game's are.
eng::GameObject* GameCanvas() {
  eng::GameObject* g = eng::GameObject::Create("Canvas");
  g->AddComponent<eng::RectTransform>();
  g->AddComponent<eng::Canvas>();
  auto* scaler = g->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  return g;
}

bool Reported(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

std::string Listed(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

TEST(ScreenLayoutCheck, NamesEachFaultAndPassesALayoutWithout) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout check test", 1280, 720);
  test_scene::ResetForGameScene();
  eng::test::LayoutRules rules;
  rules.messages = {"Canvas/Messages"};
  rules.inSight = {{"the ship", {640, 360}}};

  eng::GameObject* canvas = GameCanvas();
  // A message drawn first, so every panel after it is over it.
  eng::GameObject* messages = Box(canvas, "Messages", {800, 700}, {400, 200});
  Label(messages, "Message", "消息", {0, 0}, {400, 60});
  Button(canvas, "Beneath", {780, 705});  // under the message's words
  eng::Image* a = Backdrop(canvas, "PanelA", {100, 100}, {600, 400});
  Button(a->gameObject(), "Covered", {440, 40});
  Label(a->gameObject(), "Small", "小字", {40, 200}, {200, 40}, 14);
  Label(a->gameObject(), "Long", "这一行字太长了放不进它的框里", {40, 300}, {120, 30});
  Label(a->gameObject(), "Into", "标签文字", {380, 50}, {100, 30});  // into the button's left edge
  Label(a->gameObject(), "Under", "甲乙", {40, 250}, {100, 30});
  Label(a->gameObject(), "Over", "丙丁", {50, 250}, {100, 30});
  Box(a->gameObject(), "Blank", {300, 200}, {40, 40})->AddComponent<eng::Image>();  // white, no sprite
  // Over A's button, taking the click.
  eng::Image* b = Backdrop(canvas, "PanelB", {500, 60}, {400, 300});
  b->raycastTarget = true;
  Label(b->gameObject(), "Title", "标题", {20, 200}, {200, 40});
  eng::Image* c = Backdrop(canvas, "PanelC", {1700, 800}, {400, 200});  // past the right edge
  Label(c->gameObject(), "Title", "标题", {20, 80}, {200, 40});
  eng::Image* d = Backdrop(canvas, "PanelD", {900, 500}, {200, 100});  // over the ship
  Label(d->gameObject(), "Title", "标题", {10, 30}, {180, 40});
  eng::Application::RunFrame(1.0f / 30);
  eng::Application::RunFrame(1.0f / 30);

  const std::vector<std::string> faults = eng::test::CheckScreenLayout(rules);
  const char* const expected[] = {
      "Canvas/PanelA/Small \"小字\": glyphs 9.3 px tall",
      "Canvas/PanelA/Long \"这一行字太长了放不进它的框里\": runs out of its rectangle",
      "Canvas/PanelA/Into \"标签文字\": runs into the control Canvas/PanelA/Covered",
      "Canvas/PanelA/Under \"甲乙\": drawn over by text Canvas/PanelA/Over",
      "image Canvas/PanelA/Blank",
      "draws a blank white square",
      "panel Canvas/PanelB",
      "overlaps the panel Canvas/PanelA",
      "control Canvas/PanelA/Covered: a click at",
      "reaches Canvas/PanelB",
      "control Canvas/PanelA/Covered [",
      "drawn over by Canvas/PanelB",
      "element Canvas/PanelC",
      "is not inside the screen",
      "message Canvas/Messages/Message",
      "message Canvas/Messages/Message \"消息\" covers the control Canvas/Beneath",
      "Canvas/PanelD [",
      "covers the ship (640, 360)",
  };
  for (const char* part : expected)
    EXPECT_TRUE(Reported(faults, part)) << "not reported: " << part << "; reported:" << Listed(faults);

  // The same widgets apart, inside the screen, readable, the message last: nothing to report.
  eng::World::Clear();
  canvas = GameCanvas();
  a = Backdrop(canvas, "PanelA", {100, 100}, {600, 400});
  Button(a->gameObject(), "Free", {40, 40});
  Label(a->gameObject(), "Readable", "小字", {40, 200}, {200, 40}, 23);
  Label(a->gameObject(), "Long", "这一行字太长了放不进它的框里", {40, 300}, {520, 40});
  b = Backdrop(canvas, "PanelB", {720, 60}, {400, 300});
  b->raycastTarget = true;
  Label(b->gameObject(), "Title", "标题", {20, 200}, {200, 40});
  messages = Box(canvas, "Messages", {800, 700}, {400, 200});
  Label(messages, "Message", "消息", {0, 0}, {400, 60});
  eng::Application::RunFrame(1.0f / 30);
  eng::Application::RunFrame(1.0f / 30);
  EXPECT_TRUE(eng::test::CheckScreenLayout(rules).empty()) << Listed(eng::test::CheckScreenLayout(rules));

  test_scene::CloseGameWindow();
}

// Docked at the first station: the menu and the markers, every service and the screens inside it,
// the warp service, and the star map refusing a system above the captain's rank.
TEST_F(ScreenLayout, CampaignDocked) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  ASSERT_NO_FATAL_FAILURE(LoadCampaign());
  GameUI* game = Singleton::uIManager->gameUI.get();
  ShipStationUI* station = game->shipStationUI.get();
  StationbannerUI* menu = station->stationBannerUI.get();
  PlayerUI* hud = game->playerUI.get();
  CaptainDateX* player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  Singleton::shopManager->CreateNewDesignItem(player, 4, 80);
  WarInfoFeed::FloatingMessage("<color=#FF0000>军衔等级不够无法进入</color>");
  Tip();
  Play(1.0f);
  Look("docked_menu", GameRules, GameChecks);
  // The markers while docked: the first look builds the list.
  hud->lookShipDistanceBtn->set_isOn(true);
  Play(1.0f);
  Look("docked_markers", GameRules, GameChecks);
  hud->lookShipDistanceBtn->set_isOn(false);

  const std::vector<std::pair<std::string, eng::Ref<eng::Toggle>>> services = {
      {"shipyard", menu->stationHeadBtnjiangang},
      {"office", menu->stationHeadBtnjunqing},
      {"living_quarters", menu->stationHeadBtnanju},
      {"arms_centre", menu->stationHeadBtnwuzhuang},
      {"authorisation_centre", menu->stationHeadBtnfighter},
      {"trade_market", menu->stationHeadBtnbussiness}};
  for (const auto& [name, toggle] : services) {
    ASSERT_TRUE(toggle) << name;
    toggle->set_isOn(true);
    Tip();
    Play(1.5f);
    Look(name, GameRules, GameChecks);
    if (name == "shipyard") {
      // The flagship's tab, then its rename field.
      if (auto* tab = station->shipUI->shipSlotUIList.at(0)->GetComponent<eng::Toggle>()) tab->set_isOn(true);
      Play(0.5f);
      station->shipUI->changeNameBtn->Press();
      Play(1.0f);
      Look("shipyard_rename", GameRules, GameChecks);
      station->shipUI->showBuildBtn->Press();
      Play(1.5f);
      Look("shipyard_blueprints", GameRules, GameChecks);
    } else if (name == "office") {
      station->armyInfoUI->OpenMissionBoard();
      Play(1.0f);
      Look("office_missions", GameRules, GameChecks);
      station->armyInfoUI->OpenCampInfo();
      Play(1.0f);
      Look("office_factions", GameRules, GameChecks);
    } else if (name == "authorisation_centre") {
      // A bay of the flagship and a drone type of the station: their sheets and the bay's actions.
      StationFighterUI* centre = station->stationFighterUI.get();
      for (eng::Component* slot : {(eng::Component*)centre->stationPlayerFighterSlotUIList.at(0).get(),
                                   (eng::Component*)centre->stationCangkuFighterSlotUIList.at(0).get()})
        if (auto* t = slot->GetComponent<eng::Toggle>()) t->set_isOn(true);
      Play(1.0f);
      Look("authorisation_centre_chosen", GameRules, GameChecks);
    } else if (name == "trade_market") {
      StationBussinessUI* market = station->stationBussinessUI.get();
      if (!market->bussinessShopSlotUIList.empty()) {
        if (auto* t = market->bussinessShopSlotUIList[0]->GetComponent<eng::Toggle>()) t->set_isOn(true);
        Play(1.0f);
        Look("trade_market_chosen", GameRules, GameChecks);
      }
    }
  }
  menu->stationHeadBtnbussiness->set_isOn(false);
  menu->tunnelLeaveStationBtn->Press();
  Play(1.5f);
  Look("warp_service", GameRules, [](std::vector<std::string>& f) {
    GameChecks(f);
    DestinationsNamed(f);
  });

  // The star map from the leave button, a system above the player's rank, and its refusal.
  menu->leaveStationBtn->Press();
  Play(0.5f);
  Min3DmapOb* far = Proxy(hud->minimap.get(), 1);
  ASSERT_NE(far, nullptr);
  far->OnMouseDown();
  Play(1.0f);
  ASSERT_TRUE(hud->mapUIns && hud->mapUIns->gotoSolarBtn);
  hud->mapUIns->gotoSolarBtn->Press();
  Play(1.0f);
  Look("star_map_refusal", GameRules, GameChecks);
  CloseCampaign();
}

// Out of the station into the first system: the flight HUD with the first flight's guide, its
// views, the markers and a hail, the in-game menu and its panels, and a pursuit's battle panel.
TEST_F(ScreenLayout, CampaignInFlight) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  ASSERT_NO_FATAL_FAILURE(LoadCampaign());
  GameUI* game = Singleton::uIManager->gameUI.get();
  PlayerUI* hud = game->playerUI.get();
  CaptainDateX* player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  ASSERT_NO_FATAL_FAILURE(FlyOut(player->captainDateX_shipDatx->GetComponent<ShipMove>()));
  WarInfoFeed::FloatingMessage("人工智能切断通信信号");
  Tip();
  Play(2.0f);
  Look("flight", FlightRules, GameChecks);

  const std::vector<std::pair<std::string, eng::Ref<eng::Toggle>>> views = {{"view_star_map",
                                                                             hud->playerMiniMapInfoTog},
                                                                            {"view_weapons", hud->playerwearponInfoTog},
                                                                            {"view_cargo", hud->playerBussineesInfoTog},
                                                                            {"view_ship", hud->playershipInfoTog}};
  for (const auto& [name, toggle] : views) {
    toggle->set_isOn(true);
    Tip();
    Play(1.5f);
    Look(name, GameRules, GameChecks);
    toggle->set_isOn(false);
    Play(0.5f);
  }
  hud->OnclickCloesPlayerInfo();
  Play(0.5f);

  hud->lookShipDistanceBtn->set_isOn(true);
  Play(1.0f);
  Look("markers", FlightRules, GameChecks);
  // A hail: a trader beside the flagship, hailed through its marker.
  {
    const auto& captains = GameDateManager::Instance().CaptainDataArray;
    const int design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
    const eng::Vector3 at = player->captainDateX_shipDatx->transform()->position() + eng::Vector3(120, 0, 200);
    eng::Ref<ShipDateX> trader = Singleton::shipManager->CreateCapAndShip(design, captains.at(1), at);
    ASSERT_TRUE(trader);
    trader->ShipDateX_captainer->captainDateX_CampId = 1;
    hud->CreateOneallobinfo(trader);
    AllobinfoUI* marker = hud->FindMarker(trader->transform());
    ASSERT_NE(marker, nullptr);
    marker->OnclickobinfoUI();
  }
  Play(1.0f);
  Look("hail", FlightRules, GameChecks);

  // The in-game menu and its two panels, the markers still on.
  MuenUI* pause = eng::World::FindObjectOfType<MuenUI>();
  ASSERT_NE(pause, nullptr);
  Escape();
  Play(1.0f);
  Look("menu", GameRules, GameChecks);
  pause->OnlicksaveGame();
  Play(1.0f);
  Look("menu_save", GameRules, GameChecks);
  pause->OnlickSetting();
  Play(1.0f);
  Look("menu_settings", GameRules, GameChecks);
  pause->OnlickbackGame();
  Escape();
  Play(1.0f);
  hud->lookShipDistanceBtn->set_isOn(false);

  // A pursuit: the battle panel with its ship information.
  Singleton::timeManager->gameTypeWarTimer = 0.1f;
  FighterCotrlUI* panel = game->fighterCotrlUI.get();
  for (int i = 0; i < 20 && Singleton::shipManager->attackTOplayerlist.empty(); ++i) Play(0.5f);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  // The battle panel as a fight sets it up: the order buttons, the attackers' slots, the markers.
  Singleton::shipManager->PlayerFightSetUI();
  WarInfoFeed::FloatingMessage("人工智能切断通信信号");
  Tip();
  Play(2.0f);
  Look("battle", FlightRules, GameChecks);
  panel->warShipInfoBtn->set_isOn(true);
  Play(1.0f);
  Look("battle_ship_info", FlightRules, GameChecks);
  CloseCampaign();
}

// The shipyard's captain chooser as its collect button opens it for a ship built at the station:
// the flagship's captain in the first slot, the other four slots empty.
TEST_F(ScreenLayout, CaptainChooser) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  ASSERT_NO_FATAL_FAILURE(LoadCampaign());
  ShipStationUI* station = Singleton::uIManager->gameUI->shipStationUI.get();
  ShipUI* yard = station->shipUI.get();
  CaptainDateX* player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  Singleton::shopManager->CreateNewDesignItem(player, 1, 100);  // a design a new captain may build and afford
  station->stationBannerUI->stationHeadBtnjiangang->set_isOn(true);
  Play(0.5f);
  yard->showBuildBtn->Press();
  Play(1.0f);
  yard->buildShipBtn->Press();
  Play(0.5f);
  ASSERT_TRUE(station->stationPlayerChoosStationdatex->buildShipData) << "the order was refused";
  station->stationPlayerChoosStationdatex->buildshipTimer = 0;  // built
  yard->GetShipShipBtn->Press();
  Play(1.5f);
  ASSERT_TRUE(yard->captainShipinterface->isShownOrAppearing());
  Look("shipyard_captains", GameRules, GameChecks);
  CloseCampaign();
}

// Back at the station from the first flight by the star map's return button, the guide's panel up
// when it was pressed: the station's screens as they open then, the return's message standing.
TEST_F(ScreenLayout, BackFromTheFirstFlight) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  ASSERT_NO_FATAL_FAILURE(LoadCampaign());
  GameUI* game = Singleton::uIManager->gameUI.get();
  PlayerUI* hud = game->playerUI.get();
  StationbannerUI* menu = game->shipStationUI->stationBannerUI.get();
  auto* move = PlayerManager::Flagship()->GetComponent<ShipMove>();
  ASSERT_NO_FATAL_FAILURE(FlyOut(move));
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kParked;  // no pursuit to refuse the return
  Play(1.0f);
  ASSERT_TRUE(game->shipStationUI->jiaochengUI->jiaochengUIInterface->isShownOrAppearing()) << "no guide";

  hud->playerMiniMapInfoTog->set_isOn(true);
  Play(1.0f);
  hud->backSationBtn->Press();
  for (int i = 0; i < 30 && !move->isInStation; ++i) Play(0.5f);
  ASSERT_TRUE(move->isInStation) << "not back at the station";
  Play(1.5f);
  Look("docked_after_first_flight", GameRules, GameChecks);
  menu->stationHeadBtnwuzhuang->set_isOn(true);
  Play(1.5f);
  Look("arms_centre_after_first_flight", GameRules, GameChecks);
  CloseCampaign();
}

TEST_F(ScreenLayout, WarGame) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  ASSERT_TRUE(wargame_test::LoadWargame(1)) << eng::Assets::lastError();
  DrawOnlyTheLooks();
  Play(1.0f);
  Look("war_game", FlightRules, GameChecks);
  Singleton::timeManager->gameTypeWarTimer = 0.5f;
  FighterCotrlUI* panel = Singleton::uIManager->gameUI->fighterCotrlUI.get();
  for (int i = 0; i < 20 && Singleton::shipManager->attackTOplayerlist.empty(); ++i) Play(0.5f);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  Singleton::shipManager->PlayerFightSetUI();
  Play(2.0f);
  Look("war_game_battle", FlightRules, GameChecks);
  panel->warShipInfoBtn->set_isOn(true);
  Play(1.0f);
  Look("war_game_ship_info", FlightRules, GameChecks);
  test_scene::CloseGameWindow();
}

TEST_F(ScreenLayout, Title) {
  ENG_START_TEST_WINDOW_OR_SKIP("screen layout test", kSizes[0].w, kSizes[0].h);
  test_scene::ResetForGameScene();
  DrawOnlyTheLooks();
  DoNotDestroyOnLoad_perName::list.clear();
  ASSERT_TRUE(eng::Assets::LoadSceneNow("MainUI")) << eng::Assets::lastError();
  Play(1.0f);
  MainUI* title = eng::World::FindObjectOfType<MainUI>();
  ASSERT_NE(title, nullptr);
  const auto rules = [] { return eng::test::LayoutRules{}; };
  Look("title", rules);
  title->OnclickMainseting();
  Play(1.0f);
  Look("title_settings", rules);
  title->OnclickNewGame();
  Play(1.0f);
  Look("title_camps", rules);
  title->Onclickchoose0();
  Play(1.0f);
  Look("title_agreement", rules);
  test_scene::CloseGameWindow();
  DoNotDestroyOnLoad_perName::list.clear();
}

}  // namespace
