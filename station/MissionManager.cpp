#include "station/MissionManager.h"

ENG_REGISTER(MissionManager, eng::MonoBehaviour) {
  t.field("chongfanNanMenDayTimer", &MissionManager::chongfanNanMenDayTimer);
}
