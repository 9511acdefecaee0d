// One mounted or stored weapon's record and its turret aiming. Fields and behaviour come with the
// weapons; for now the design data's weapon stores refer to it.
#pragma once
#include "engine/time/MonoBehaviour.h"

class NormalTurretCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(NormalTurretCtrl)
};
