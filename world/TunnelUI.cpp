#include "world/TunnelUI.h"

#include "world/TunnelEngineCtrl.h"

ENG_REGISTER(TunnelUI, eng::MonoBehaviour) { t.field("tunnelUIInterface", &TunnelUI::tunnelUIInterface); }
