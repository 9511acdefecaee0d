// Teaches the content module to fill "AudioClip" fields: the path is the clip name, loaded with
// AudioClip::Load. A name with no file gives no asset there (the field stays empty and the
// content check lists it), where AudioClip::Load in code gives the silent stand-in.
// Registered from a static initialiser, so linking the module is enough; Register is idempotent.
#pragma once

namespace eng {

class AudioAssets {
 public:
  static void Register();
};

}  // namespace eng
