// The title scene "MainUI" loaded from content on a 1920×1080 screen, an in-memory preference
// store, and a scene loader that only records what was asked for and the hand-over values at that
// moment. NewOrLoad's static fields are put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/NewOrLoad.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "interface/MainUI.h"
#include "support/EngineFixture.h"

namespace titletest {

struct HandOver {
  int gameType, newOrloads, loadindex, choosecamp, chooshipId, nanmenerRuqin;
  std::string newOrloadsSence;
  float musicNum, uiaudioNum, yuyinaudioNum;

  static HandOver Now() {
    return {NewOrLoad::gameType,   NewOrLoad::newOrloads, NewOrLoad::loadindex,       NewOrLoad::choosecamp,
            NewOrLoad::chooshipId, NewOrLoad::nanmenerRuqin, NewOrLoad::newOrloadsSence, NewOrLoad::musicNum,
            NewOrLoad::uiaudioNum, NewOrLoad::yuyinaudioNum};
  }
  void Restore() const {
    NewOrLoad::gameType = gameType;
    NewOrLoad::newOrloads = newOrloads;
    NewOrLoad::loadindex = loadindex;
    NewOrLoad::choosecamp = choosecamp;
    NewOrLoad::chooshipId = chooshipId;
    NewOrLoad::nanmenerRuqin = nanmenerRuqin;
    NewOrLoad::newOrloadsSence = newOrloadsSence;
    NewOrLoad::musicNum = musicNum;
    NewOrLoad::uiaudioNum = uiaudioNum;
    NewOrLoad::yuyinaudioNum = yuyinaudioNum;
  }
};

// A scene request as the loader saw it.
struct Request {
  std::string scene;
  HandOver values;
};

class TitleTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    saved_ = HandOver::Now();
    savedPhone_ = NewOrLoad::phoneOrPc;
    NewOrLoad::phoneOrPc = 0;
    eng::Resources::SetContentRoot("");
    eng::Assets::LoadProjectSettings();
    eng::Tweens::Install();
    eng::Prefs::OpenMemory();
    eng::Screen::Reset();
    eng::Input::Reset();
    eng::EventSystem::Reset();
    DoNotDestroyOnLoad_perName::list.clear();
    eng::World::SetSceneLoader([this](const std::string& name) {
      requests.push_back({name, HandOver::Now()});
      return true;
    });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Assets::InstallSceneLoader();
    DoNotDestroyOnLoad_perName::list.clear();
    eng::Input::Reset();
    eng::EventSystem::Reset();
    eng::Prefs::OpenMemory();
    saved_.Restore();
    NewOrLoad::phoneOrPc = savedPhone_;
  }

  // Loads the title scene and runs its first frame.
  MainUI* OpenTitle() {
    if (!eng::Assets::LoadSceneNow("MainUI")) return nullptr;
    title = eng::World::FindObjectOfType<MainUI>();
    Step();
    return title;
  }
  // One frame with the input `feed` gives.
  template <class F = void (*)()>
  static void Step(F feed = [] {}) {
    eng::Input::BeginFrame();
    feed();
    eng::Input::Update(1.0f / 60);
    Frames(1);
  }
  static void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) Step();
  }
  static void SaveSlot(int s, const std::string& scene, int y, int m, int d) {
    eng::Prefs::SetString("SceneManager" + std::to_string(s), scene);
    const std::string tail = std::to_string(s) + "_" + scene;
    eng::Prefs::SetInt("timeYear_" + tail, y);
    eng::Prefs::SetInt("timemoth_" + tail, m);
    eng::Prefs::SetInt("timeday_" + tail, d);
  }
  std::vector<std::string> Captions() const {
    return {title->loadtxt0->text, title->loadtxt1->text, title->loadtxt2->text};
  }
  // Presses a button as the pointer would.
  template <class B>
  static void Press(const eng::Ref<B>& b) {
    ASSERT_NE(b.get(), nullptr);
    b->Press();
  }
  // The requests that reached the loader once the frame ended.
  std::vector<std::string> Requested() {
    Step();
    std::vector<std::string> out;
    for (const Request& r : requests) out.push_back(r.scene);
    return out;
  }

  MainUI* title = nullptr;
  std::vector<Request> requests;

 private:
  HandOver saved_{};
  int savedPhone_ = 0;
};

}  // namespace titletest
