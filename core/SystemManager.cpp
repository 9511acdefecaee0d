#include "core/SystemManager.h"

ENG_REGISTER(SystemManager, eng::MonoBehaviour) {
  // Start-up runs from this Awake and reaches every manager through the registry, so it must wake
  // right after Singleton (-1000) has bound them and before any other component sets itself up.
  t.order(-900);
}
