#include "station/AiattackNanmen.h"

ENG_REGISTER(AiattackNanmen, eng::MonoBehaviour) {
  t.field("chongfanTimer", &AiattackNanmen::chongfanTimer).field("chongfanNanmenerBtn", &AiattackNanmen::chongfanNanmenerBtn);
}
