// Plays the game's sounds by clip name: voice cues, short prompts, the button click and music.
// It owns the six authored clip lists and seven fixed sources, and indexes the lists by clip name
// when it wakes; every other part of the game names a clip and a source and calls in here.
//
// Rules callers rely on:
// - A cue asked for while its source still plays is dropped, not queued, so two cues in one frame
//   on one source play only the first.
// - A name that no list holds plays nothing; it is logged once per name.
// - A cue takes the voice volume on the voice source; on any other source it plays at that
//   source's own volume, so the interface source stays at the interface volume its click needs.
// - Fades step 0.04 of volume every 0.04 s and are never cancelled by later calls. AudioSlowStop
//   only runs when the caller starts it as a routine of its own component.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class AudioManager : public eng::MonoBehaviour {
  ENG_COMPONENT(AudioManager)
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;
  using Source = eng::Ref<eng::AudioSource>;

  static constexpr float kFadeStep = 0.04f;  // volume per step, and seconds between steps
  static constexpr int kClickIndex = 5;      // the button click in audioUIList

  std::vector<Clip> musicPeaceList;
  std::vector<Clip> musicWarList;
  std::vector<Clip> audioExplopList;  // the missile blast picks from this list directly
  std::vector<Clip> audioYuyinList;   // recorded voice cues
  std::vector<Clip> audioTunrList;    // short prompts and event sounds
  std::vector<Clip> audioUIList;      // interface sounds
  float musicBgLenght = 0;            // seconds; length of the last clip a music call started

  Source musicplay;
  Source musicBgplay;  // its volume is the level a music fade-in rises to
  Source AudioWarSourceplay;
  Source AudioWarTunrSourceplay;
  Source AudioNorSourceplay;  // voice cues
  Source AudioUISourceplay;   // the click and some interface cues
  Source AudioUISourceplayB;

  std::map<std::string, Clip> MusicDic;
  std::map<std::string, Clip> AudioDic;
  std::map<std::string, Clip> AudioYuyinDic;
  std::map<std::string, Clip> AudioTrunrDic;

  void Awake() override;
  void Start() override;
  void SetVolume();

  // Plays the voice or prompt cue once on `ad` if `ad` is idle.
  void GetPlayingAudioClip(const std::string& name, Source ad);
  // The button click on the interface source; the argument is ignored.
  void AllUIaudioPlayA(eng::GameObject* audioob = nullptr);
  // Starts a music track with a fade-in.
  void PlayClawMusic(const std::string& name, Source ad, bool islop);
  static eng::Routine AudioSlowStop(Source ad);
  eng::Routine AudioSlowOpen(Source ad);

  // Not called by the game's code; there for scene bindings.
  void AllUIaudioPlayB(eng::GameObject* audioob);
  void GetAudioClip(const std::string& name, Source ad);
  void GetAudioClip3D(const std::string& name, eng::Ref<eng::Transform> vect3);
  void PlayClawAudio(const std::string& name, Source ad, bool islop);
  void RadomPlayClawAudio(const std::vector<Clip>& audioCliplist, Source ad);
  void BGMpause();
  void BGMstop();
  void BGMvolume(float vm);
  void Audiovolume(float vm);
  void Audiostop();
  void Audioopen();
  void PlayWarMusicbg();

 private:
  static eng::Routine FadeIn(Source ad, float target);
  void Index(std::map<std::string, Clip>& map, const std::vector<Clip>& list, const char* listName);
  const Clip* Find(const std::map<std::string, Clip>& map, const std::string& name);
  void ReportMissing(const std::string& name);

  std::set<std::string> reported_;
};
