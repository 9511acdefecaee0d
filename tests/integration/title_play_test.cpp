// The game played through its window from the default start, the title screen, with the pointer
// and keys arriving as window events: into the war game, Escape, save into slot 0, back to the
// title, whose slot 0 now shows the date, and load it again to find the same fleet and funds. A
// screenshot at each step ("title_play_<test>_<n>_<step>.png" in the build tree) is checked for the
// captions' glyphs in their regions; only those frames are drawn. Skipped, saying why, when no GL
// window can be made.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/MainUI.h"
#include "interface/MianButton.h"
#include "interface/MuenUI.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "ships/WargameReporter.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Frames(int n) {
  for (int i = 0; i < n; ++i) eng::Application::RunFrame(1.0f / 60);
}

// Frames until `done` holds, at most `limit`; then a few more for the panels to settle.
bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
  for (int i = 0; i < limit; ++i) {
    if (done()) {
      Frames(30);
      return true;
    }
    eng::Application::RunFrame(1.0f / 60);
  }
  return false;
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

// The pointer moves to a screen point (origin bottom-left) and clicks, as the window reports it.
void ClickAt(eng::Vector2 p) {
  const int x = (int)p.x, y = eng::Screen::height() - 1 - (int)p.y;
  const Uint32 window = SDL_GetWindowID(eng::Window::sdlWindow());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window;
  move.motion.x = x;
  move.motion.y = y;
  Push(move);
  Frames(2);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b{};
    b.type = type;
    b.button.windowID = window;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = x;
    b.button.y = y;
    Push(b);
    Frames(2);
  }
}

template <class W>
void Click(const eng::Ref<W>& widget) {
  ASSERT_NE(widget.get(), nullptr);
  ClickAt(widget->template GetComponent<eng::RectTransform>()->worldRect().center());
}

void Key(SDL_Scancode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    Push(e);
    Frames(2);
  }
}

// Named after the test too: the title tests run side by side and would overwrite each other's pictures.
std::string Shot(int n, const std::string& step) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string path =
      eng::test::ScreenshotPath("title_play_" + test + "_" + std::to_string(n) + "_" + step + ".png");
  eng::Screenshot::Capture(path);
  Frames(2);
  return path;
}

// Pixels of a text's rectangle bright enough to be its glyphs (the captions are near white on dark
// blue buttons): one character gives a few dozen, a two-line caption with a date several hundred.
int GlyphPixels(const std::string& path, const eng::Text* text) {
  eng::test::Picture pic;
  if (!text || !pic.Load(path)) return -1;
  const eng::Rect r = text->rectTransform()->worldRect();
  int n = 0;
  for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
    for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x) n += eng::test::Sum(pic.AtScreen(x, y)) > 2.0f;
  return n;
}

struct Fleet {
  std::vector<int> captains, ships;
  float funds = 0;
  bool operator==(const Fleet&) const = default;
};

void PrintTo(const Fleet& f, std::ostream* os) {
  *os << "captains";
  for (int c : f.captains) *os << " " << c;
  *os << ", ships";
  for (int s : f.ships) *os << " " << s;
  *os << ", funds " << f.funds;
}

Fleet FleetNow() {
  Fleet f;
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm) return f;
  for (const auto& ref : pm->_PlayerCaptainList) {
    const CaptainDateX* c = ref.get();
    if (!c) continue;
    f.captains.push_back(c->captainDateX_Id);
    f.ships.push_back(c->captainDateX_shipDatx ? c->captainDateX_shipDatx->ShipDateX_ShipID : -1);
  }
  if (!pm->_PlayerCaptainList.empty() && pm->_PlayerCaptainList[0]) f.funds = pm->_PlayerCaptainList[0]->captainDateX_money;
  return f;
}

class TitlePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForTitle();
    eng::RenderSystem::SetDrawOnlyCaptured(true);  // the test looks at its screenshots alone
    WargameReporter::echo = false;
    dir_ = FreshTempPath("title_play");
    fs::create_directories(dir_);
    ASSERT_TRUE(eng::Prefs::Open((dir_ / "prefs.sqlite3").string()));
    eng::Prefs::DeleteAll();
  }
  void TearDown() override {
    eng::World::Clear();
    EventCenter::ResetForTests();
    DoNotDestroyOnLoad_perName::list.clear();
    eng::RenderSettings::Reset();
    eng::Platform::Shutdown();
    eng::Audio::Shutdown();
    eng::Prefs::OpenMemory();
    eng::Input::Reset();
    eng::EventSystem::Reset();
    eng::Resources::UnloadAll();
    GameDateManager::Unload();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

bool InScene(const char* scene) {
  return eng::World::activeSceneName() == scene && Singleton::playerManager &&
         !Singleton::playerManager->_PlayerCaptainList.empty();
}

// From a running game scene: Escape, save into slot 0, back to the title, whose slot 0 then shows
// the game's date, and load it again; the same fleet and funds come back. Shots from `n` on.
void SaveAndReload(const char* scene, int n, const std::string& date) {
  const Fleet played = FleetNow();
  ASSERT_FALSE(played.captains.empty()) << scene << " has no fleet";

  Key(SDL_SCANCODE_ESCAPE);
  Frames(30);
  MuenUI* menu = eng::World::FindObjectOfType<MuenUI>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->muenUIInterface->isShownOrAppearing()) << "Escape did not open the menu";
  std::string shot = Shot(n++, "menu");
  EXPECT_GT(GlyphPixels(shot, menu->saveGameBtn->GetComponentInChildren<eng::Text>()), 20) << "保存游戏 is not drawn";

  Click(menu->saveGameBtn);
  Frames(30);
  shot = Shot(n++, "save_panel");
  const int slot1 = GlyphPixels(shot, menu->save1text.get());
  EXPECT_GT(slot1, 5) << "the empty slot's caption is not drawn";
  // Slot 0 sits under the pointer, grown by its highlight; still one character.
  EXPECT_LT(GlyphPixels(shot, menu->save0text.get()), 3 * slot1) << "slot 0 should read 空 like slot 1";
  Click(menu->save0btn);
  Frames(30);
  ASSERT_EQ(eng::Prefs::GetString("SceneManager0"), scene) << menu->save0text->text;

  // The label is still up: one Escape takes it down, the next opens the menu.
  Key(SDL_SCANCODE_ESCAPE);
  Key(SDL_SCANCODE_ESCAPE);
  Frames(30);
  ASSERT_TRUE(menu->muenUIInterface->isShownOrAppearing());
  Click(menu->tomainGameBtn);
  ASSERT_TRUE(FramesUntil([] { return eng::World::activeSceneName() == "MainUI"; }));
  MainUI* title = eng::World::FindObjectOfType<MainUI>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->loadtxt0->text, "无限战役\n 星际时间 -" + date);
  shot = Shot(n++, "title_again");
  EXPECT_GT(GlyphPixels(shot, title->loadtxt0.get()), 4 * GlyphPixels(shot, title->loadtxt1.get()))
      << "slot 0's date caption is not drawn";

  Click(title->loadGame0Btn);
  ASSERT_TRUE(FramesUntil([scene] { return InScene(scene); }));
  EXPECT_EQ(NewOrLoad::newOrloads, 2);
  EXPECT_EQ(FleetNow(), played) << "the loaded fleet or funds differ from the saved ones";
  Shot(n++, "loaded");
}

// ./play's default start.
MainUI* OpenTitle(int& empty) {
  if (!eng::Assets::LoadSceneNow("MainUI")) return nullptr;
  Frames(40);
  MainUI* title = eng::World::FindObjectOfType<MainUI>();
  if (!title) return nullptr;
  const std::string shot = Shot(0, "title");
  empty = GlyphPixels(shot, title->loadtxt0.get());
  EXPECT_GT(empty, 5) << "the empty slot's caption is not drawn";
  EXPECT_GT(GlyphPixels(shot, title->newGameBtn->GetComponentInChildren<eng::Text>()), 5 * empty)
      << "the new-campaign caption is not drawn";
  return title;
}

eng::PlatformOptions WindowOptions() {
  eng::PlatformOptions o;
  o.width = 1280;
  o.height = 720;
  o.hiddenWindow = true;
  o.title = "title play test";
  return o;
}

TEST_F(TitlePlay, SaveInTheWarGameAndLoadItFromTheTitle) {
  ENG_START_WINDOW_OR_SKIP(WindowOptions());
  eng::Audio::Start(/*headless=*/true);
  int empty = 0;
  MainUI* title = OpenTitle(empty);
  ASSERT_NE(title, nullptr);
  Click(title->warGameBtn);
  ASSERT_TRUE(FramesUntil([] { return InScene("SolarWargame"); }));
  Shot(1, "wargame");
  SaveAndReload("SolarWargame", 2, "2620-1-1");
}

TEST_F(TitlePlay, ANewCampaignDocksThenSavesAndLoadsFromTheTitle) {
  ENG_START_WINDOW_OR_SKIP(WindowOptions());
  eng::Audio::Start(/*headless=*/true);
  int empty = 0;
  MainUI* title = OpenTitle(empty);
  ASSERT_NE(title, nullptr);
  Click(title->newGameBtn);
  Frames(30);
  ASSERT_TRUE(title->choseinterface->isShownOrAppearing());
  std::string shot = Shot(1, "camps");
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  for (const eng::Ref<eng::Image>& ship : {title->feichuan0, title->feichuan1, title->feichuan2}) {
    const eng::Rect r = ship->rectTransform()->worldRect();
    EXPECT_GT(pic.Colours((int)r.xMin(), pic.h - (int)r.yMax(), (int)r.xMax(), pic.h - (int)r.yMin()), 200u)
        << ship->gameObject()->name << ": no ship picture drawn";
  }
  Click(title->choosecamplsit[0]);
  Frames(30);
  ASSERT_TRUE(title->xieyiinterface->isShownOrAppearing());
  EXPECT_EQ(NewOrLoad::chooshipId, 2);
  shot = Shot(2, "agreement");
  const eng::Transform* body = title->xieyiinterface->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_GT(GlyphPixels(shot, body->gameObject()->GetComponent<eng::Text>()), 40 * empty)
      << "the agreement text is not drawn";

  Click(title->xieyibtn);
  ASSERT_TRUE(FramesUntil([] {
    if (!InScene("Solar01")) return false;
    const auto& ships = Singleton::playerManager->_PlayerShipList;
    const ShipMove* move = ships.empty() || !ships[0] ? nullptr : ships[0]->GetComponent<ShipMove>();
    return move && move->isInStation;
  }, 900)) << "the new campaign did not start docked";
  EXPECT_EQ(NewOrLoad::newOrloads, 1);
  Shot(3, "docked");
  SaveAndReload("Solar01", 4, "2620-1-1");
}

}  // namespace
