/*
 * Checks how an audio source starts, steers and ends its voices as game frames pass. Tests take a
 * source and clips from the fixture, change the source, step time with Frames, then compare what
 * the source reports with the voices held by the null back end. A frame advances game time by a
 * sixtieth of a second times the time scale, so clip lengths turn into exact frame counts.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

using Playback = test::AudioFixture;

class GameTimeTable : public test::AudioFixture, public ::testing::WithParamInterface<float> {};

TEST_P(GameTimeTable, ATwoSecondClipPlaysForTwoSecondsOfGameTimeThenStops) {
  Time::timeScale = GetParam();
  // A frame covers scale/60 seconds, so 2 seconds take 120, 240 and 60 frames at scales 1, 0.5 and
  // 2. Adding 0.5 rounds to the nearest count, since the cast alone would drop a frame when the
  // quotient lands just below it.
  const int frames = int(2.0f / (GetParam() / 60.0f) + 0.5f);
  AudioSource* s = Source();
  s->clip = Clip("two", 2.0f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // One frame short of the end the clip must still play, which pins the stop to the exact frame.
  Frames(frames - 1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 2.0f - GetParam() / 60.0f, 1e-4f);
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null().VoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GameTimeTable, ::testing::Values(1.0f, 0.5f, 2.0f));

TEST_F(Playback, LoopSetJustAfterPlayKeepsTheClipGoingUntilItIsCleared) {
  AudioSource* s = Source();
  s->clip = Clip("music", 1.5f);
  s->Play();
  s->loop = true;  // the way music is started: clip, play, then the loop flag
  // 600 frames are 10 seconds: six rounds of 1.5 seconds plus 1 second, so the position must have
  // wrapped.
  Frames(600);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->time(), 0.0f);
  EXPECT_LT(s->time(), 1.5f);
  s->loop = false;
  // 90 frames are a whole clip length, enough to finish the current round from any position.
  Frames(90);
  EXPECT_FALSE(s->isPlaying());
}

struct GainCase {
  const char* name;
  float volume;
  bool mute;
  float listener;
  // Expected result: volume times listener volume, held within 0 to 1, or 0 when muted.
  float gain;
};

class GainTable : public test::AudioFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTable, VolumeChangesReachThePlayingVoice) {
  const GainCase& c = GetParam();
  AudioSource* s = Source();
  s->clip = Clip("tone", 3.0f);
  s->Play();
  Frames(1);
  s->volume = c.volume;
  s->mute = c.mute;
  AudioListener::volume = c.listener;
  // The gain is read only after a frame has carried the new field values to the running voice.
  Frames(1);
  ASSERT_NE(null().voice(s->mainVoice()), nullptr);
  EXPECT_FLOAT_EQ(null().voice(s->mainVoice())->settings.gain, c.gain);
  EXPECT_EQ(s->volume, c.volume);  // the field keeps what was written
}

INSTANTIATE_TEST_SUITE_P(Gains, GainTable,
                         ::testing::Values(GainCase{"Plain", 0.3f, false, 1, 0.3f},
                                           GainCase{"Muted", 0.3f, true, 1, 0.0f},
                                           GainCase{"HalfListener", 0.5f, false, 0.5f, 0.25f},
                                           GainCase{"FadeOvershoot", 0.52f, false, 1, 0.52f},
                                           GainCase{"AboveOne", 1.7f, false, 1, 1.0f},
                                           GainCase{"BelowZero", -0.02f, false, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playback, OneShotPlaysOverTheClipWithoutStoppingIt) {
  AudioSource* s = Source();
  s->clip = Clip("music", 10.0f);
  s->volume = 0.8f;
  s->Play();
  Frames(30);
  // The 0.5 scales the source's volume for this one-shot alone: 0.8 * 0.5 = 0.4, while the clip
  // stays at 0.8.
  s->PlayOneShot(Clip("click", 0.25f), 0.5f);
  EXPECT_EQ(null().VoiceCount(), 2);
  Frames(1);
  EXPECT_TRUE(null().Exists(s->mainVoice()));
  EXPECT_NEAR(s->time(), 31 / 60.0f, 1e-4f);
  ASSERT_EQ(s->oneShotCount(), 1);
  EXPECT_FLOAT_EQ(null().Gain(s->oneShotVoice(0)), 0.4f);
  EXPECT_FLOAT_EQ(null().Gain(s->mainVoice()), 0.8f);
  // The click lasts 15 frames and one has already run, so it is over by the end of these.
  Frames(15);
  EXPECT_EQ(null().VoiceCount(), 1);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Playback, AOneShotKeepsAnIdleSourceBusyUntilItEnds) {
  AudioSource* voice = Source();
  auto cue = Clip("cue", 1.0f);
  voice->PlayOneShot(cue);
  EXPECT_TRUE(voice->isPlaying());  // a second cue asked for now would be dropped
  Frames(59);
  EXPECT_TRUE(voice->isPlaying());
  Frames(1);
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(Playback, StopEndsTheClipAndEveryOneShot) {
  AudioSource* s = Source();
  s->clip = Clip("music", 10.0f);
  s->Play();
  s->PlayOneShot(Clip("a", 5.0f));
  s->PlayOneShot(Clip("b", 5.0f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null().VoiceCount(), 0);
}

TEST_F(Playback, RemovingOrReplacingTheClipStopsIt) {
  AudioSource* s = Source();
  s->clip = Clip("music", 10.0f);
  s->Play();
  s->clip = nullptr;  // the end of a fade-out
  EXPECT_FALSE(s->isPlaying());
  Frames(1);
  EXPECT_EQ(null().VoiceCount(), 0);

  s->clip = Clip("first", 10.0f);
  s->Play();
  s->clip = Clip("second", 10.0f);
  // The source reports stopped as soon as the clip changes, and the new clip waits for its own
  // Play.
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  // A count of one shows that the first clip's voice is gone and not playing along.
  EXPECT_EQ(null().VoiceCount(), 1);
}

TEST_F(Playback, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* s = Source();
  s->clip = Clip("music", 2.0f);
  s->Play();
  Frames(30);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(120);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // 30 frames played before the pause, which leaves 1.5 seconds or 90 frames; the 120 paused ones
  // do not count.
  Frames(89);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, TimeSeeksWhilePlayingAndSetsTheStartWhileStopped) {
  AudioSource* s = Source();
  s->clip = Clip("music", 2.0f);
  s->set_time(1.5f);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 1.5f);
  // Starting at 1.5 of 2 seconds leaves 30 frames.
  Frames(30);
  EXPECT_FALSE(s->isPlaying());

  s->Play();  // from the top again
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->set_time(1.0f);
  Frames(59);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, PlayOnAwakeStartsOnEnableAndDeactivationStops) {
  GameObject* g = GameObject::Create("radio");
  // The object is inactive before the component is added, so the clip is in place when activation
  // enables the source.
  g->SetActive(false);
  auto* s = g->AddComponent<AudioSource>();
  s->clip = Clip("music", 5.0f);
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null().VoiceCount(), 0);
}

TEST_F(Playback, DestroyingTheSourceEndsItsVoices) {
  AudioSource* s = Source();
  s->clip = Clip("music", 5.0f);
  s->Play();
  s->PlayOneShot(Clip("cue", 5.0f));
  World::Destroy(s->gameObject());
  Frames(1);
  EXPECT_EQ(null().VoiceCount(), 0);
  // The source must not be used from here on; later frames have to run without it.
  Frames(10);
}

TEST_F(Playback, StartingAnotherBackEndEndsEveryVoiceSafely) {
  AudioSource* s = Source();
  s->clip = Clip("music", 5.0f);
  s->Play();
  Audio::Start(true);
  EXPECT_FALSE(s->isPlaying());
  // The clip is still assigned after the change of back end, so Play alone starts it again.
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
}

}  // namespace
