/*
 * Tests audio clips and the back ends that play them. The clip tests load files by name and check
 * length, caching, and what a missing or damaged file turns into; they run on the silent mixer
 * that the fixture starts. The Backends tests restart Audio under a chosen SDL driver to see which
 * mixer is picked and whether sources control its voices.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "audio_fixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

using Clips = test::AudioFixture;

TEST_F(Clips, EveryIndexedClipLoadsWithItsListedLength) {
  std::ifstream index(AudioClip::directory() + "/clips.json");
  ASSERT_TRUE(index) << AudioClip::directory();
  // Matches one line at a time, so a clip's name must stand before its duration on the same line.
  // Lines without both are skipped.
  const std::regex entry(R"re("name":\s*"([^"]+)".*"duration":\s*([0-9.]+))re");
  LogCapture log;
  int count = 0;
  for (std::string line; std::getline(index, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, entry)) continue;
    ++count;
    auto clip = AudioClip::Load(m[1]);
    EXPECT_EQ(clip->name, m[1]);
    EXPECT_NEAR(clip->length, std::stof(m[2]), 0.006f) << m[1];
    EXPECT_EQ(clip->frequency, 22050) << m[1];
    EXPECT_EQ(clip->channels, 1) << m[1];
    EXPECT_NEAR(clip->samples, clip->length * 22050, 1.0f) << m[1];
  }
  // Without this, an index that the pattern no longer matches would pass with no clip checked.
  EXPECT_GT(count, 30);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(Clips, LoadIsCachedByName) {
  auto a = AudioClip::Load("A舰长资金不足");
  auto b = AudioClip::Load("A舰长资金不足");
  EXPECT_EQ(a, b);
  EXPECT_EQ(AudioClip::AssetTypeName(), std::string("AudioClip"));
}

TEST_F(Clips, ContentFieldsGetClipsByNameAndNothingForAMissingOne) {
  auto clip = Assets::Load<AudioClip>("A更换旗舰");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->path, AudioClip::Load("A更换旗舰")->path);
  EXPECT_NEAR(clip->length, 1.52f, 0.006f);
  LogCapture log;
  // Assets::Load gives null for a missing clip, so a content field stays empty. AudioClip::Load
  // gives a silent clip instead.
  EXPECT_EQ(Assets::Load<AudioClip>("没有这个声音"), nullptr);
}

TEST_F(Clips, FollowsTheContentRoot) {
  TempDir root("audio_root");
  const std::string dir = root.path();
  std::filesystem::create_directories(dir + "/audio");
  LogCapture log;
  Resources::SetContentRoot(dir);
  // The new root has an audio folder with nothing in it. The same name must load again once the
  // root is back, so the silent clip may not stay cached across the change.
  EXPECT_TRUE(AudioClip::Load("A更换旗舰")->empty());
  Resources::SetContentRoot("");
  EXPECT_FALSE(AudioClip::Load("A更换旗舰")->empty());
}

TEST_F(Clips, ARealClipPlaysForItsLength) {
  AudioSource* s = Source();
  s->clip = AudioClip::Load("A更换旗舰");  // 1.52 s
  s->Play();
  // At 60 frames a second, 1.52 s is 91.2 frames: still playing after 91, finished after 92.
  Frames(91);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Clips, AMissingClipIsReportedOnceAndPlaysNothing) {
  LogCapture log;
  auto clip = AudioClip::Load("没有这个声音");
  auto again = AudioClip::Load("没有这个声音");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip, again);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("没有这个声音", LogLevel::Warning));
  EXPECT_EQ(clip->length, 0.0f);

  AudioSource* s = Source();
  s->clip = clip;
  s->Play();
  // Neither the silent clip nor null may take up a voice or add a warning; the one from loading
  // stays the only one.
  s->PlayOneShot(clip);
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null().VoiceCount(), 0);
  Frames(2);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Clips, ADamagedFileIsSilenceToo) {
  TempDir folder("audio_damaged");
  const std::string dir = folder.path();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // clip is loaded.
  std::ofstream(dir + "/broken.wav") << "RIFF, but not really";
  AudioClip::SetDirectory(dir);
  LogCapture log;
  auto clip = AudioClip::Load("broken");
  AudioClip::SetDirectory("");
  EXPECT_TRUE(clip->empty());
  EXPECT_TRUE(log.contains("broken", LogLevel::Warning));
}

// The back ends. SDL's dummy driver stands in for a sound card: it opens and consumes samples
// without hardware.
class Backends : public test::AudioFixture {
 protected:
  // The base class shuts audio down first, while the test's driver is still set. A variable that
  // was not set before is removed again, not left empty.
  void TearDown() override {
    test::AudioFixture::TearDown();
    if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  void UseDriver(const char* driver) {
    // Copies the text, since the pointer from getenv may not outlive setenv. Call this once per
    // test: a second call would save the first driver as the value to restore.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  std::optional<std::string> saved_;
};

TEST_F(Backends, HeadlessNeverOpensADevice) {
  UseDriver("no-such-driver");
  LogCapture log;
  // Starts audio again over the fixture's mixer. With the headless flag the bad driver name must
  // not even cause a warning.
  Audio::Start(true);
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(Backends, WindowedWithoutADeviceFallsBackToNullWithAWarning) {
  UseDriver("no-such-driver");
  LogCapture log;
  Audio::Start(false);
  EXPECT_STREQ(Audio::backendName(), "null");
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  // The fallback still keeps track of playing sources, so game code runs the same without a sound
  // card.
  AudioSource* s = Source();
  s->clip = Clip("two", 2.0f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Backends, SdlMixerPlaysClipsOnChannelsWithLiveVolumes) {
  UseDriver("dummy");
  Audio::Start(false);
  // Stops here if SDL did not open, because the checks below need real channels.
  ASSERT_STREQ(Audio::backendName(), "sdl");
  AudioSource* music = Source("music");
  music->clip = AudioClip::Load("空间站_loop");
  music->volume = 0.5f;
  music->Play();
  music->loop = true;
  AudioSource* ui = Source("ui");
  ui->PlayOneShot(AudioClip::Load("提示音0"));
  ui->PlayOneShot(Clip("made", 0.5f), 0.25f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(ui->isPlaying());
  // One main voice for music and two one-shots for ui, which play side by side.
  EXPECT_EQ(Audio::mixer().VoiceCount(), 3);
  // The mixer keeps volume in whole steps of 1/128, so a gain may be off by up to one step: 0.1 is
  // 12.8 steps and cannot be stored exactly.
  EXPECT_NEAR(Audio::mixer().Gain(music->mainVoice()), 0.5f, 1.0f / 128);
  EXPECT_NEAR(Audio::mixer().Gain(ui->oneShotVoice(1)), 0.25f, 1.0f / 128);
  music->volume = 0.1f;
  // The changed volume is looked for after one frame, with no new Play call.
  Frames(1);
  EXPECT_NEAR(Audio::mixer().Gain(music->mainVoice()), 0.1f, 1.0f / 128);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  // Moving the play position must not stop the voice.
  music->set_time(3.0f);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // The one-shots may still be sounding, so this shows that shutdown ends them. The fixture calls
  // Shutdown once more afterwards.
  Audio::Shutdown();
  EXPECT_FALSE(ui->isPlaying());
}

}  // namespace
