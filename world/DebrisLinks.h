// What the debris sites and the wreck spawner share: the flagship's distance, the arrival banner,
// the music fade and the content faults' wording. Only the three debris components include it.
#pragma once
#include <string>

#include "core/ContentFault.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

namespace debris_links {

// Scene units from the flagship (entry 0 of the fleet's ship list) to `ob`; negative without one.
float FlagshipDistance(const eng::GameObject& ob);
void Banner(const std::string& text, const eng::Color& colour);
// Fades the music source out, as a routine of `owner`.
void FadeMusic(eng::MonoBehaviour& owner);
using content_fault::Fault;
using content_fault::PathOf;

}  // namespace debris_links
