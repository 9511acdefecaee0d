/*
 * At Start, takes the chosen screen size from NewOrLoad, derives the aspect ratios and hands the
 * shared NewOrLoad::adjustor to the CanvasScaler on the same object.
 */
#include "core/ScreenResolution.h"

#include "core/NewOrLoad.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasScaler.h"

ENG_REGISTER(ScreenResolution, eng::MonoBehaviour) {
  t.field("initstandard_width", &ScreenResolution::initstandard_width)
      .field("initstandard_height", &ScreenResolution::initstandard_height)
      .field("nowdevice_width", &ScreenResolution::nowdevice_width)
      .field("nowdevice_height", &ScreenResolution::nowdevice_height)
      .field("standard_aspect", &ScreenResolution::standard_aspect)
      .field("device_aspect", &ScreenResolution::device_aspect);
  t.method("SetWinResolustion", &ScreenResolution::SetWinResolustion);
}

void ScreenResolution::Start() { SetWinResolustion(); }

void ScreenResolution::SetWinResolustion() {
  nowdevice_width = (float)NewOrLoad::Resolution_width;
  nowdevice_height = (float)NewOrLoad::Resolution_height;
  standard_aspect = 1920.0f / 1080.0f;
  // A zero or negative height gives an aspect of 0 instead of a division by zero.
  device_aspect = nowdevice_height > 0 ? nowdevice_width / nowdevice_height : 0;
  // The threshold is a field but the divisor is fixed at 1920: a width of 1440 gives 0.75.
  if (nowdevice_width < initstandard_width) NewOrLoad::adjustor = nowdevice_width / 1920.0f;
  if (auto* scaler = GetComponent<eng::CanvasScaler>()) scaler->scaleFactor = NewOrLoad::adjustor;
  eng::Log::Error("分辨率");
}

void ScreenResolution::SetLargResolution(int, int, bool) { SetWinResolustion(); }
