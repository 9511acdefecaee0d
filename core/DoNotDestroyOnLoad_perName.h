// Keeps the first object of each name alive across scene loads. An object carrying it registers
// its name when it starts; an object of an already registered name, met when a scene is loaded
// again, removes itself as soon as it wakes.
//
// Surprising: two objects of the same name in the first scene both survive, because neither name
// is registered before they start. The duplicate goes at once rather than at the end of the frame,
// so none of its other components starts up beside the survivor.
#pragma once
#include <string>
#include <vector>

#include "engine/time/MonoBehaviour.h"

class DoNotDestroyOnLoad_perName : public eng::MonoBehaviour {
  ENG_COMPONENT(DoNotDestroyOnLoad_perName)
 public:
  // Names of the objects that already survive scene loads.
  static std::vector<std::string> list;

  void Awake() override;
  void Start() override;
};
