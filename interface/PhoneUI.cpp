#include "interface/PhoneUI.h"

ENG_REGISTER(PhoneUI, eng::MonoBehaviour) {}

