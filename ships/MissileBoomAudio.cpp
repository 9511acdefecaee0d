/*
 * Chooses a clip from the shared audio manager, staying silent when source, manager or clips are
 * missing.
 */
#include "ships/MissileBoomAudio.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Random.h"

ENG_REGISTER(MissileBoomAudio, eng::MonoBehaviour) {}

void MissileBoomAudio::OnEnable() {
  eng::AudioSource* source = GetComponent<eng::AudioSource>();
  const AudioManager* audio = Singleton::audioManager.get();
  if (!source || !audio || audio->audioExplopList.empty()) return;
  // The upper bound of Range is exclusive for integers: with three clips loaded, n is 3 and the
  // index is 0 to 2.
  const int n = std::min(kClips, (int)audio->audioExplopList.size());
  source->clip = audio->audioExplopList[eng::Random::Range(0, n)];
  source->volume = NewOrLoad::uiaudioNum;
  source->Play();
}
