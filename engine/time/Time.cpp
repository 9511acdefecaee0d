/*
 * Holds the starting values of the frame clock and the time settings, and Reset assigns them
 * again. Reset repeats the initializers by hand, so a default changed above must be changed there
 * too.
 */
#include "engine/time/Time.h"

namespace eng {

float Time::time = 0;
float Time::deltaTime = 0;
float Time::unscaledTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0;
float Time::timeScale = 1;
float Time::maximumDeltaTime = 0.3333333f;
int Time::frameCount = 0;
bool Time::inFixedTimeStep = false;
float Time::realtimeSinceStartup = 0;
int Time::targetFrameRate = -1;

void Time::Reset() {
  time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = realtimeSinceStartup = 0;
  fixedDeltaTime = 0.02f;
  timeScale = 1;
  maximumDeltaTime = 0.3333333f;
  frameCount = 0;
  inFixedTimeStep = false;
  targetFrameRate = -1;
}

}  // namespace eng
