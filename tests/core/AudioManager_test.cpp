/*
 * Plays cues and music through the game's audio manager and reads back from a mixer that can be
 * queried which clips sound and how loud. The fixture starts the mixer, sets three volume
 * settings, builds the manager from its template and runs one frame so that its sources take those
 * volumes. Cue tests then look at a source's voices, while music tests advance time one fade step
 * per frame and follow the source's volume. The settings and the mixer are shared by the whole
 * process, so every test has to put them back when it ends.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NewOrLoad.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullMixer.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using eng::AudioSource;
using eng::GameObject;
using eng::LogLevel;

namespace {

class AudioManagerTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Audio::Start(true);
    // The three settings differ so that a source that takes the wrong one is noticed.
    NewOrLoad::musicNum = 0.5f;
    NewOrLoad::uiaudioNum = 0.6f;
    NewOrLoad::yuyinaudioNum = 0.7f;
    GameObject* made = eng::Resources::Instantiate("managers/AudioManager");
    ASSERT_NE(made, nullptr);
    // A borrowed pointer: the instance lives in the engine's world and is gone after TearDown.
    audio = made->GetComponent<AudioManager>();
    Frames(1);  // Start: the volumes
  }
  void TearDown() override {
    // Objects go first, then the cached templates, then the mixer, so that nothing holding a sound
    // outlives what plays it.
    EngineFixture::TearDown();
    eng::Resources::UnloadAll();  // a template cached until exit outlives the engine's object table
    eng::Audio::Shutdown();
    NewOrLoad::musicNum = NewOrLoad::uiaudioNum = NewOrLoad::yuyinaudioNum = 0;
  }

  // The cast is to a reference, so a mixer of another kind throws instead of giving a null
  // pointer.
  static eng::NullMixer& Mixer() { return dynamic_cast<eng::NullMixer&>(eng::Audio::mixer()); }
  // The clips sounding on a source, its main clip first.
  static std::vector<std::string> Sounding(const AudioSource& source) {
    // A voice that the mixer no longer knows comes back null and is left out, so an empty list
    // means silence. One-shots keep their order on the source, which the click test relies on.
    std::vector<std::string> names;
    if (const auto* v = Mixer().voice(source.mainVoice())) names.push_back(v->clip->name);
    for (int i = 0; i < source.oneShotCount(); ++i) {
      if (const auto* v = Mixer().voice(source.oneShotVoice(i))) names.push_back(v->clip->name);
    }
    return names;
  }
  static void WaitUntilQuiet(const AudioSource& source) {
    // The limit of 600 frames keeps a sound that never ends from hanging the run; a caller that
    // needs silence has to check it afterwards.
    for (int i = 0; i < 600 && source.isPlaying(); ++i) Frames(1);
  }
  // Runs frames of one fade step each and records the volume after each.
  static std::vector<float> Steps(const AudioSource& source, int frames) {
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
      // kFadeStep serves as the length of the frame here, and FadeOutTable also uses it as the
      // change in volume per step.
      Frames(1, AudioManager::kFadeStep);
      volumes.push_back(source.volume);
    }
    return volumes;
  }

  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TheAuthoredListsFillTheFourMaps) {
  EXPECT_EQ(audio->MusicDic.size(), 2u);
  EXPECT_EQ(audio->AudioDic.size(), 7u);
  EXPECT_EQ(audio->AudioYuyinDic.size(), 17u);
  EXPECT_EQ(audio->AudioTrunrDic.size(), 15u);  // the prompts, then the interface sounds
  // Guards the read of entry 5, the click that AllUIaudioPlayA is heard to play in later tests.
  ASSERT_GT(audio->audioUIList.size(), 5u);
  EXPECT_EQ(audio->audioUIList[5]->name, "界面_点击");
  EXPECT_TRUE(audio->MusicDic.contains("空间站_loop"));
  EXPECT_TRUE(audio->MusicDic.contains("Boss-LOOP"));
}

// Both interface sources follow the interface setting, AudioNorSourceplay the voice setting, and
// the war and music sources the music setting.
TEST_F(AudioManagerTest, StartingSetsEachSourceToItsVolume) {
  EXPECT_FLOAT_EQ(audio->AudioUISourceplay->volume, 0.6f);
  EXPECT_FLOAT_EQ(audio->AudioUISourceplayB->volume, 0.6f);
  EXPECT_FLOAT_EQ(audio->AudioNorSourceplay->volume, 0.7f);
  EXPECT_FLOAT_EQ(audio->AudioWarSourceplay->volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->AudioWarTunrSourceplay->volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->musicplay->volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->musicBgplay->volume, 0.5f);
}

// Every cue the game's code asks for, on the source it asks on.
struct Cue {
  const char* name;
  bool onVoice;  // else the interface source
};

// Each cue runs as its own test with a new manager, so its source is silent when the cue is asked
// for.
class CueTable : public AudioManagerTest, public ::testing::WithParamInterface<Cue> {};

TEST_P(CueTable, EveryCueTheGameAsksForPlaysOnce) {
  const Cue& cue = GetParam();
  AudioSource& source = *(cue.onVoice ? audio->AudioNorSourceplay : audio->AudioUISourceplay);
  audio->GetPlayingAudioClip(cue.name, &source);
  // A list of exactly one name fails both for a cue that is not found and for one that plays
  // twice.
  EXPECT_EQ(Sounding(source), std::vector<std::string>{cue.name});
}

INSTANTIATE_TEST_SUITE_P(
    Cues, CueTable,
    ::testing::Values(Cue{"A正在进入空间站轨道", true}, Cue{"A离开空间站轨道", true}, Cue{"A启用空间迁跃", true},
                      Cue{"A舰长资金不足", true}, Cue{"A空间站资金紧缺", true}, Cue{"A更换旗舰", true},
                      Cue{"A开始建造", true}, Cue{"A攻击舰系统启动", true}, Cue{"A无人机进攻", true},
                      Cue{"A无人机返回", true}, Cue{"A无人机更换导弹", true}, Cue{"A无人机更换原武器", true},
                      Cue{"A护航母舰", true}, Cue{"A连接通信", true}, Cue{"engine启动", true},
                      Cue{"迁跃场1", true}, Cue{"C采集完毕", true}, Cue{"B教程_请向前和上移", true},
                      Cue{"B教程_摧毁目标", true}, Cue{"提示音0", false}, Cue{"攻击飞船", false},
                      Cue{"采集残骸0", false}));

// A source that is already sounding refuses a further cue. The second name is played again once
// the source is quiet, to show that it was dropped for being late and not for being unknown.
TEST_F(AudioManagerTest, TwoCuesOnTheVoiceSourceInOneFramePlayOnlyTheFirst) {
  AudioSource& voice = *audio->AudioNorSourceplay;
  audio->GetPlayingAudioClip("A舰长资金不足", &voice);
  audio->GetPlayingAudioClip("A启用空间迁跃", &voice);
  EXPECT_EQ(Sounding(voice), std::vector<std::string>{"A舰长资金不足"});
  WaitUntilQuiet(voice);
  EXPECT_TRUE(Sounding(voice).empty());  // dropped, not queued
  audio->GetPlayingAudioClip("A启用空间迁跃", &voice);
  EXPECT_EQ(Sounding(voice), std::vector<std::string>{"A启用空间迁跃"});
}

TEST_F(AudioManagerTest, AVoiceCueTakesTheVoiceVolume) {
  AudioSource& voice = *audio->AudioNorSourceplay;
  // Set wrong on purpose, so that the 0.7 below can only come from the manager restoring it.
  voice.volume = 0.2f;
  audio->GetPlayingAudioClip("A连接通信", &voice);
  Frames(1);
  EXPECT_FLOAT_EQ(voice.volume, 0.7f);
  EXPECT_FLOAT_EQ(Mixer().Gain(voice.oneShotVoice(0)), 0.7f);
}

TEST_F(AudioManagerTest, ACueOnTheInterfaceSourceLeavesTheClickAtTheInterfaceVolume) {
  AudioSource& ui = *audio->AudioUISourceplay;
  audio->GetPlayingAudioClip("提示音0", &ui);
  // The click is played on a quiet source, so voice 0 below is the click and not the cue before
  // it.
  WaitUntilQuiet(ui);
  audio->AllUIaudioPlayA();
  Frames(1);
  ASSERT_EQ(Sounding(ui), std::vector<std::string>{"界面_点击"});
  EXPECT_FLOAT_EQ(ui.volume, 0.6f);
  EXPECT_FLOAT_EQ(Mixer().Gain(ui.oneShotVoice(0)), 0.6f);
}

// The click does not follow the rule that drops a cue on a busy source: both sound, the earlier
// one first.
TEST_F(AudioManagerTest, TheClickPlaysEvenOverAnotherInterfaceSound) {
  AudioSource& ui = *audio->AudioUISourceplay;
  audio->GetPlayingAudioClip("采集残骸0", &ui);
  audio->AllUIaudioPlayA();
  EXPECT_EQ(Sounding(ui), (std::vector<std::string>{"采集残骸0", "界面_点击"}));
}

// Four requests through two different methods give one warning, so the note of names already
// reported is shared by cues and music.
TEST_F(AudioManagerTest, AnUnknownNamePlaysNothingAndIsLoggedOnce) {
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) audio->GetPlayingAudioClip("A不存在的提示", audio->AudioNorSourceplay);
  audio->PlayClawMusic("A不存在的提示", audio->musicplay, true);
  EXPECT_FALSE(audio->AudioNorSourceplay->isPlaying());
  EXPECT_FALSE(audio->musicplay->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("A不存在的提示", LogLevel::Warning));
}

TEST_F(AudioManagerTest, MusicNamesComeOnlyFromTheMusicLists) {
  // The cue table plays this same name on the voice source, so the refusal here comes from where
  // music is looked up, not from an unknown name.
  audio->PlayClawMusic("A连接通信", audio->musicplay, true);
  EXPECT_FALSE(audio->musicplay->isPlaying());
  EXPECT_EQ(audio->musicplay->clip, nullptr);
}

// target is the volume given to musicBgplay, and steps are the volumes then expected on musicplay,
// frame by frame.
struct FadeIn {
  float target;
  std::vector<float> steps;
};

class FadeInTable : public AudioManagerTest, public ::testing::WithParamInterface<FadeIn> {};

TEST_P(FadeInTable, MusicRisesFromSilenceInStepsToJustAboveTheMusicVolume) {
  const FadeIn& c = GetParam();
  AudioSource& music = *audio->musicplay;
  // The rise takes its goal from this source's volume, so changing it here sets where the fade
  // ends.
  audio->musicBgplay->volume = c.target;
  audio->PlayClawMusic("空间站_loop", &music, true);
  // Read before any frame has run: the music already plays but is silent, and only the following
  // frames raise it.
  EXPECT_EQ(music.volume, 0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.clip->name, "空间站_loop");
  EXPECT_FLOAT_EQ(audio->musicBgLenght, music.clip->length);
  // Three frames beyond the list show that the volume stays where the rise ended; the last listed
  // value is expected for each of them.
  const std::vector<float> seen = Steps(music, static_cast<int>(c.steps.size()) + 3);
  for (size_t i = 0; i < seen.size(); ++i) {
    const float want = i < c.steps.size() ? c.steps[i] : c.steps.back();
    EXPECT_NEAR(seen[i], want, 1e-4f) << "after step " << i + 1;
  }
}

// The rise stops at the first step that is not below the target. For 0.3, the volume 0.28 is still
// short, so one more step of 0.04 ends at 0.32; for 0.5, it goes from 0.48 to 0.52 on step 13.
INSTANTIATE_TEST_SUITE_P(Targets, FadeInTable,
                         ::testing::Values(FadeIn{0.3f, {0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.24f, 0.28f, 0.32f}},
                                           FadeIn{0.5f, {0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.24f, 0.28f, 0.32f,
                                                         0.36f, 0.4f, 0.44f, 0.48f, 0.52f}}));

TEST_F(AudioManagerTest, BossMusicPlaysOnceThrough) {
  audio->PlayClawMusic("Boss-LOOP", audio->musicplay, false);
  EXPECT_FALSE(audio->musicplay->loop);
  EXPECT_TRUE(audio->musicplay->isPlaying());
}

// steps counts the frames until the volume is 0, including the one that reaches it.
struct FadeOut {
  float from;
  int steps;
};

class FadeOutTable : public AudioManagerTest, public ::testing::WithParamInterface<FadeOut> {};

TEST_P(FadeOutTable, MusicFallsBySteppedAmountsUntilSilentAndIsTakenOff) {
  const FadeOut& c = GetParam();
  AudioSource& music = *audio->musicplay;
  audio->PlayClawMusic("空间站_loop", &music, true);
  // The rise to 0.52 takes 13 steps, so after 20 it is over and cannot raise the volume while the
  // fall is measured.
  Steps(music, 20);
  music.volume = c.from;
  audio->StartCoroutine(AudioManager::AudioSlowStop(&music));
  const std::vector<float> seen = Steps(music, c.steps + 2);
  for (int i = 0; i < c.steps - 1; ++i) {
    EXPECT_NEAR(seen[static_cast<size_t>(i)], c.from - AudioManager::kFadeStep * static_cast<float>(i + 1), 1e-4f);
  }
  // The last step lands on exactly 0 instead of going below. From 0.1 the volumes are 0.06, 0.02
  // and then 0, where a full step would give -0.02.
  EXPECT_EQ(seen[static_cast<size_t>(c.steps - 1)], 0);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(music.clip, nullptr);
  EXPECT_FALSE(music.isPlaying());
}

// From 0.5, twelve steps of 0.04 leave 0.02, so the thirteenth ends the fall.
INSTANTIATE_TEST_SUITE_P(From, FadeOutTable, ::testing::Values(FadeOut{0.1f, 3}, FadeOut{0.5f, 13}));

TEST_F(AudioManagerTest, AFadeOutOfASilentSourceEndsAtOnce) {
  AudioSource& music = *audio->musicplay;
  audio->PlayClawMusic("空间站_loop", &music, true);
  music.volume = 0;
  audio->StartCoroutine(AudioManager::AudioSlowStop(&music));
  Steps(music, 3);
  // Unlike a fall that runs its course, one started at volume 0 leaves the clip on the source.
  EXPECT_NE(music.clip, nullptr);
}

TEST_F(AudioManagerTest, MissingSourcesAreIgnored) {
  eng::LogCapture log;
  audio->GetPlayingAudioClip("A连接通信", nullptr);
  audio->PlayClawMusic("空间站_loop", nullptr, true);
  audio->StartCoroutine(AudioManager::AudioSlowStop(nullptr));
  // The test passes if none of the three calls crashes or logs an error; warnings are not counted.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, ASecondClipOfANameIsReportedAndTheRestStillIndexed) {
  auto root = std::make_unique<GameObject>("AudioManager (2)");
  auto* second = root->AddComponent<AudioManager>();
  const auto clip = [](const char* name) { return eng::AudioClip::Create(name, 100, 1, 22050); };
  // Filled before the object is adopted, since the maps are read right after adoption without a
  // frame in between. Four clips with "A" twice give three names, and "C" shows that indexing goes
  // on past the duplicate.
  second->audioYuyinList = {clip("A"), clip("B"), clip("A"), clip("C")};
  eng::LogCapture log;
  eng::World::Adopt(std::move(root));
  EXPECT_EQ(second->AudioYuyinDic.size(), 3u);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(second->AudioYuyinDic.contains("C"));
}

}  // namespace
