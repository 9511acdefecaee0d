#include "world/ZhanshiHome.h"

ENG_REGISTER(ZhanshiHome, eng::MonoBehaviour) { t.field("ZhanshiHomeSp", &ZhanshiHome::ZhanshiHomeSp); }
