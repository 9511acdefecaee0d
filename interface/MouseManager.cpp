#include "interface/MouseManager.h"

ENG_REGISTER(MouseManager, eng::MonoBehaviour) { t.field("onclickShipOB", &MouseManager::onclickShipOB); }
