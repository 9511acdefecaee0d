/*
 * Describes the light's fields to the type registry and lists each Light in Instances from
 * constructor to destructor, which is where live() finds them.
 */
#include "engine/render/Light.h"

#include "engine/render/Instances.h"

namespace eng {

ENG_REGISTER(Light, Component) {
  t.field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("cullingMask", &Light::cullingMask);
}

Light::Light() { Instances<Light>::Add(this); }
Light::~Light() { Instances<Light>::Remove(this); }
std::vector<Light*> Light::live() { return Instances<Light>::live(); }

}  // namespace eng
