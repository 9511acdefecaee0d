/*
 * Registers StringManager's four text tables by name and, on Start, adds nine level-0 records to
 * shangjincnNameList.
 */
#include "core/StringManager.h"

ENG_REGISTER(StringManager, eng::MonoBehaviour) {
  t.field("junXianLvStringList", &StringManager::junXianLvStringList)
      .field("shangjincnNameList", &StringManager::shangjincnNameList)
      .field("shipnameA", &StringManager::shipnameA)
      .field("shipnameB", &StringManager::shipnameB);
}

void StringManager::Start() {
  // Appends, so records already in the list stay in front.
  shangjincnNameList.emplace_back(0, std::vector<std::string>{"赏金猎人"});
  for (int i = 1; i < 9; ++i) shangjincnNameList.emplace_back(0, std::vector<std::string>{""});
}
