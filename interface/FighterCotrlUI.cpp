#include "interface/FighterCotrlUI.h"

ENG_REGISTER(FighterCotrlUI, eng::MonoBehaviour) {
  t.field("warInfoFathterT", &FighterCotrlUI::warInfoFathterT)
      .field("warBtnListInterface", &FighterCotrlUI::warBtnListInterface);
}
