/*
 * Turns a clip name into playback in three stages. Awake files the authored lists into maps by
 * name, Start copies the volumes held in NewOrLoad onto the fixed sources, and later calls look a
 * name up and start the clip on a source. Cues go through PlayOneShot and leave the source's own
 * clip alone, while tracks replace that clip and start it with Play. Awake has to come before any
 * call by name, because until then the maps are empty and each lookup counts as a miss.
 */
#include "core/AudioManager.h"

#include <array>

#include "core/NewOrLoad.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

namespace {
// Stands in for a clip name when the click itself is absent. Both click methods report under this
// one text, so between them they log it once.
const char* const kClickName = "audioUIList[5] (the button click)";
}  // namespace

// The strings are the names that authored scenes bind to, odd spellings included, so renaming one
// cuts the link to content that still uses the old name.
ENG_REGISTER(AudioManager, eng::MonoBehaviour) {
  t.field("musicPeaceList", &AudioManager::musicPeaceList)
      .field("musicWarList", &AudioManager::musicWarList)
      .field("audioExplopList", &AudioManager::audioExplopList)
      .field("audioYuyinList", &AudioManager::audioYuyinList)
      .field("audioTunrList", &AudioManager::audioTunrList)
      .field("audioUIList", &AudioManager::audioUIList)
      .field("musicBgLenght", &AudioManager::musicBgLenght)
      .field("musicplay", &AudioManager::musicplay)
      .field("musicBgplay", &AudioManager::musicBgplay)
      .field("AudioWarSourceplay", &AudioManager::AudioWarSourceplay)
      .field("AudioWarTunrSourceplay", &AudioManager::AudioWarTunrSourceplay)
      .field("AudioNorSourceplay", &AudioManager::AudioNorSourceplay)
      .field("AudioUISourceplay", &AudioManager::AudioUISourceplay)
      .field("AudioUISourceplayB", &AudioManager::AudioUISourceplayB);
  // The registered methods take no argument, one float or one game object. Calls that need a
  // source or a transform are reached from C++ only.
  t.method("SetVolume", &AudioManager::SetVolume)
      .method("AllUIaudioPlayA", &AudioManager::AllUIaudioPlayA)
      .method("AllUIaudioPlayB", &AudioManager::AllUIaudioPlayB)
      .method("BGMpause", &AudioManager::BGMpause)
      .method("BGMstop", &AudioManager::BGMstop)
      .method("BGMvolume", &AudioManager::BGMvolume)
      .method("Audiovolume", &AudioManager::Audiovolume)
      .method("Audiostop", &AudioManager::Audiostop)
      .method("Audioopen", &AudioManager::Audioopen)
      .method("PlayWarMusicbg", &AudioManager::PlayWarMusicbg);
}

// The order settles which clip wins a shared name, since Index keeps the first. AudioTrunrDic
// takes audioTunrList before audioUIList, so a prompt beats an interface sound of the same name,
// and war music beats peace music in the same way.
void AudioManager::Awake() {
  Index(AudioDic, audioExplopList, "audioExplopList");
  Index(AudioYuyinDic, audioYuyinList, "audioYuyinList");
  Index(AudioTrunrDic, audioTunrList, "audioTunrList");
  Index(AudioTrunrDic, audioUIList, "audioUIList");
  Index(MusicDic, musicWarList, "musicWarList");
  Index(MusicDic, musicPeaceList, "musicPeaceList");
}

void AudioManager::Start() { SetVolume(); }

// Copies the settings as they are at this moment. A later change to NewOrLoad reaches these
// sources through another call here, except that a voice cue reads its volume afresh when it
// starts.
void AudioManager::SetVolume() {
  auto set = [](const Source& source, float volume) {
    if (source) source->volume = volume;
  };
  set(AudioUISourceplay, NewOrLoad::uiaudioNum);
  set(AudioUISourceplayB, NewOrLoad::uiaudioNum);
  set(AudioNorSourceplay, NewOrLoad::yuyinaudioNum);
  set(AudioWarSourceplay, NewOrLoad::musicNum);
  set(AudioWarTunrSourceplay, NewOrLoad::musicNum);
  set(musicplay, NewOrLoad::musicNum);
  // The level music fades in to, so it starts at the player's music volume too.
  set(musicBgplay, NewOrLoad::musicNum);
}

// An empty source ends the call before the lookup, so the name is not reported in that case.
void AudioManager::GetPlayingAudioClip(const std::string& name, Source ad) {
  eng::AudioSource* source = ad.get();
  if (source == nullptr) return;
  const auto play = [&](const Clip& clip) {
    if (source->isPlaying()) return;
    // Set only once the cue is sure to start, so a dropped cue does not change the volume of the
    // one still playing.
    if (ad == AudioNorSourceplay) source->volume = NewOrLoad::yuyinaudioNum;
    source->PlayOneShot(clip);
  };
  // Both maps are searched directly instead of through Find, which would log a miss for a name
  // that the other map holds.
  const auto voice = AudioYuyinDic.find(name);
  const auto prompt = AudioTrunrDic.find(name);
  if (voice == AudioYuyinDic.end() && prompt == AudioTrunrDic.end()) {
    ReportMissing(name);
    return;
  }
  // A name in both maps plays once: the source is busy after the first.
  if (voice != AudioYuyinDic.end()) play(voice->second);
  if (prompt != AudioTrunrDic.end()) play(prompt->second);
}

void AudioManager::AllUIaudioPlayA(eng::GameObject*) {
  if (!AudioUISourceplay) return;
  // The size test comes first because it guards the index: a list of five clips ends at index 4
  // and is reported instead of being read past its end.
  if (audioUIList.size() <= kClickIndex || !audioUIList[kClickIndex]) {
    ReportMissing(kClickName);
    return;
  }
  AudioUISourceplay->PlayOneShot(audioUIList[kClickIndex]);
}

// Find runs before the source is tested, so an unknown name is logged even when the source is
// empty. The pointer it returns points into MusicDic and stays valid while that entry exists.
void AudioManager::PlayClawMusic(const std::string& name, Source ad, bool islop) {
  const Clip* clip = Find(MusicDic, name);
  if (clip == nullptr || !ad) return;
  StartCoroutine(AudioSlowOpen(ad));
  ad->clip = *clip;
  // One field serves the music, effect and random-clip calls, so it tells the length of whichever
  // started last, on whatever source.
  musicBgLenght = (*clip)->length;
  ad->Play();
  ad->loop = islop;
}

// A plain function that hands back FadeIn's routine, not a coroutine itself; that is why its
// argument is worked out at the call. With no musicBgplay the target is 0, FadeIn's loop never
// runs and the source stays at volume 0.
eng::Routine AudioManager::AudioSlowOpen(Source ad) {
  // The target is read now, before the routine first waits.
  return FadeIn(ad, musicBgplay ? musicBgplay->volume : 0.0f);
}

// Rises from 0 in steps of kFadeStep until the target is reached. A target of 0.5 takes 13 steps,
// because 12 of them give only 0.48. The source is tested again after each wait, since it can be
// destroyed in the meantime.
eng::Routine AudioManager::FadeIn(Source ad, float target) {
  if (!ad) co_return;
  ad->volume = 0;
  // The last step may overshoot: a target of 0.5 ends at 0.52.
  while (ad && ad->volume < target) {
    co_await eng::WaitSeconds{kFadeStep};
    if (!ad) co_return;
    ad->volume += kFadeStep;
  }
}

// Mirrors FadeIn downward: from 0.5 the thirteenth step lands at -0.02, which is set to 0. A
// source that is already at 0 on entry returns at once and keeps its clip.
eng::Routine AudioManager::AudioSlowStop(Source ad) {
  if (!ad || ad->volume <= 0) co_return;
  do {
    co_await eng::WaitSeconds{kFadeStep};
    if (!ad) co_return;
    ad->volume -= kFadeStep;
    // At or below zero the track is taken off, so a faded source never plays on unheard.
    if (ad->volume <= 0) {
      ad->volume = 0;
      ad->clip = nullptr;
    }
  } while (ad->volume > 0);
}

// Plays the click on the source the given object carries, so it sounds at that source's volume and
// not at the one SetVolume gives the interface sources.
void AudioManager::AllUIaudioPlayB(eng::GameObject* audioob) {
  if (audioob == nullptr) return;
  eng::AudioSource* own = audioob->GetComponent<eng::AudioSource>();
  if (own == nullptr) return;
  if (audioUIList.size() <= kClickIndex || !audioUIList[kClickIndex]) {
    ReportMissing(kClickName);
    return;
  }
  own->PlayOneShot(audioUIList[kClickIndex]);
}

void AudioManager::GetAudioClip(const std::string& name, Source ad) {
  const Clip* clip = Find(AudioDic, name);
  if (clip != nullptr && ad) ad->PlayOneShot(*clip);
}

// Builds a temporary object at the transform's position of this moment; the sound does not follow
// the transform afterwards. Its volume is a fixed 1, independent of the player's settings.
void AudioManager::GetAudioClip3D(const std::string& name, eng::Ref<eng::Transform> vect3) {
  const Clip* clip = Find(AudioDic, name);
  if (clip == nullptr || !vect3) return;
  eng::GameObject* carrier = eng::GameObject::Create("One shot audio");
  carrier->transform()->set_position(vect3->position());
  auto* source = carrier->AddComponent<eng::AudioSource>();
  source->clip = *clip;
  source->volume = 1;
  source->Play();
  // The clip's length serves as the delay, so the carrier lasts as long as its sound and needs no
  // other owner.
  eng::Destroy(carrier, (*clip)->length);
}

// Unlike PlayClawMusic, this searches AudioDic and starts without a fade, at the volume the source
// already has.
void AudioManager::PlayClawAudio(const std::string& name, Source ad, bool islop) {
  const Clip* clip = Find(AudioDic, name);
  if (clip == nullptr || !ad) return;
  ad->clip = *clip;
  musicBgLenght = (*clip)->length;
  ad->Play();
  ad->loop = islop;
}

void AudioManager::RadomPlayClawAudio(const std::vector<Clip>& audioCliplist, Source ad) {
  if (audioCliplist.empty() || !ad) return;
  // Relies on Range leaving out its upper bound: with three clips the index is 0, 1 or 2. The
  // empty list was turned away above, as it has no valid index.
  const Clip& clip = audioCliplist[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(audioCliplist.size())))];
  if (!clip) return;
  ad->clip = clip;
  musicBgLenght = clip->length;
  ad->Play();
}

// Acts on the AudioSource beside this component, which need not be the musicplay source that
// BGMvolume changes.
void AudioManager::BGMpause() {
  if (auto* own = GetComponent<eng::AudioSource>()) {
    own->mute = true;
    own->Pause();
  }
}

void AudioManager::BGMstop() {
  if (auto* own = GetComponent<eng::AudioSource>()) own->mute = false;
}

// The value is not written back to NewOrLoad, so the next SetVolume replaces it.
void AudioManager::BGMvolume(float vm) {
  if (musicplay) musicplay->volume = vm;
}

void AudioManager::Audiovolume(float vm) {
  if (AudioWarSourceplay) AudioWarSourceplay->volume = vm;
}

// Silences the sources without stopping them, so their clips run on unheard. The loop does not
// descend below the children.
void AudioManager::Audiostop() {
  for (eng::Transform* child : transform()->children()) {
    if (auto* source = child->gameObject()->GetComponent<eng::AudioSource>()) source->volume = 0;
  }
}

// Earlier volumes are not remembered: each child source goes to full volume, and SetVolume is what
// brings the fixed sources back to the player's settings.
void AudioManager::Audioopen() {
  for (eng::Transform* child : transform()->children()) {
    if (auto* source = child->gameObject()->GetComponent<eng::AudioSource>()) source->volume = 1;
  }
}

void AudioManager::PlayWarMusicbg() {
  static const std::array<const char*, 8> kTracks = {
      "Melodic_Space_Voyage__3_Min_Loop",        "Melodic_Star_Breeze__Loop",
      "Space_Adventure__4_Min_Loop",             "The_Big_Journey_in_Space__Loop",
      "Space_Journey_into_the_Unknown__Loop",    "Space_Scape_with_Sparse_Melody__4_Min_Loop",
      "Star_Breeze_of_Seven_Galaxies__Loop",     "Sweeping_Space_Scape__2_Min_Loop",
  };
  PlayClawAudio(kTracks[static_cast<size_t>(eng::Random::Range(0, 8))], musicplay, true);
}

// Two lists can feed one map, so a name repeated across lists is reported as well, under the name
// of the list indexed later. Empty entries are skipped, as they have no name to file.
void AudioManager::Index(std::map<std::string, Clip>& map, const std::vector<Clip>& list, const char* listName) {
  for (const Clip& clip : list) {
    if (!clip) continue;
    // A second clip of a name is content's mistake; the first stays and the rest still gets indexed.
    if (!map.emplace(clip->name, clip).second) {
      eng::Log::Error(eng::Format("AudioManager: %s holds a second clip named \"%s\"; the first is kept", listName,
                                  clip->name.c_str()));
    }
  }
}

// Returns a pointer to the map's own entry, or null after reporting the miss, so callers test for
// null and need not log.
const AudioManager::Clip* AudioManager::Find(const std::map<std::string, Clip>& map, const std::string& name) {
  const auto found = map.find(name);
  if (found == map.end()) {
    ReportMissing(name);
    return nullptr;
  }
  return &found->second;
}

void AudioManager::ReportMissing(const std::string& name) {
  // Insertion succeeds only the first time, which keeps a cue asked for every frame from filling
  // the log. The set covers all the maps together, so a name missed in one is not logged again for
  // another.
  if (reported_.insert(name).second) {
    eng::Log::Warning("AudioManager: no clip named \"" + name + "\" where it was asked for; nothing plays");
  }
}
