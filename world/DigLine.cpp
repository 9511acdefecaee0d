/*
 * Draws a randomly jagged line between two transforms and redraws it in each unpaused frame, which
 * makes it flicker. Both components share the jagged_line functions: Update passes its two ends to
 * Rebuild, which empties the component's point list, refills it through Collect and hands it to
 * the line renderer found in Start.
 */
#include "world/DigLine.h"

#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENG_REGISTER(DigLine, eng::MonoBehaviour) {
  t.field("startGameobDig", &DigLine::startGameobDig)
      .field("endGameobDig", &DigLine::endGameobDig)
      .field("diglineM", &DigLine::diglineM)
      .field("detail", &DigLine::detail)
      .field("displacement", &DigLine::displacement)
      .field("yOffset", &DigLine::yOffset)
      .field("digEffectOb", &DigLine::digEffectOb);
}

ENG_REGISTER(StationFlishLine, eng::MonoBehaviour) {
  t.field("startGameobStationFlish", &StationFlishLine::startGameobStationFlish)
      .field("endGameobStationFlish", &StationFlishLine::endGameobStationFlish)
      .field("diglineM", &StationFlishLine::diglineM)
      .field("detail", &StationFlishLine::detail)
      .field("displacement", &StationFlishLine::displacement)
      .field("yOffset", &StationFlishLine::yOffset);
}

namespace jagged_line {

void Collect(std::vector<eng::Vector3>& out, const eng::Vector3& start, const eng::Vector3& end, float displacement,
             float detail) {
  // A detail of 0 or less would never stop splitting.
  if (displacement < detail || displacement <= 1e-4f) {
    // Only the start is stored, because the next span stores the shared joint as its own start.
    // With displacement 5 and detail 1 the values run 5, 2.5, 1.25, 0.625, and the last level
    // stores eight starts.
    out.push_back(start);
    return;
  }
  eng::Vector3 mid = (start + end) * 0.5f;
  // Subtracting 0.5 centres the push on zero: a displacement of 5 moves each axis by at most 2.5
  // either way.
  mid.x += (eng::Random::value() - 0.5f) * displacement;
  mid.y += (eng::Random::value() - 0.5f) * displacement;
  mid.z += (eng::Random::value() - 0.5f) * displacement;
  // The near half must be collected before the far half, or the points would not run in order
  // along the line.
  Collect(out, start, mid, displacement / 2, detail);
  Collect(out, mid, end, displacement / 2, detail);
}

void Rebuild(std::vector<eng::Vector3>& points, eng::LineRenderer* line, const eng::Vector3& near,
             const eng::Vector3& far, float yOffset, float displacement, float detail) {
  points.clear();
  const eng::Vector3 lift = eng::Vector3::up() * yOffset;
  Collect(points, near + lift, far + lift, displacement, detail);
  // Collect leaves out the far end, so it is added once here; without it the line would stop one
  // segment short.
  points.push_back(far + lift);
  if (line) line->SetPositions(points);
}

}  // namespace jagged_line

void DigLine::Start() { diglineM = GetComponent<eng::LineRenderer>(); }

void DigLine::CollectLinPos(eng::Vector3 startPos, eng::Vector3 destPos, float displace) {
  // Appends to the list without clearing it, unlike Rebuild.
  jagged_line::Collect(_linePosList, startPos, destPos, displace, detail);
}

void DigLine::Update() {
  const eng::Transform* far = endGameobDig.get();
  const eng::Transform* near = startGameobDig.get();
  if (!far || !near || eng::Time::timeScale == 0) return;
  jagged_line::Rebuild(_linePosList, diglineM.get(), near->position(), far->position(), yOffset, displacement, detail);
  // The effect sits at the end's own position, without the yOffset lift the line gets.
  if (eng::GameObject* effect = digEffectOb.get()) effect->transform()->set_position(far->position());
}

void StationFlishLine::Start() { diglineM = GetComponent<eng::LineRenderer>(); }

void StationFlishLine::CollectLinPos(eng::Vector3 startPos, eng::Vector3 destPos, float displace) {
  jagged_line::Collect(_linePosList, startPos, destPos, displace, detail);
}

void StationFlishLine::Update() {
  const eng::Transform* far = endGameobStationFlish.get();
  const eng::Transform* near = startGameobStationFlish.get();
  if (!far || !near || eng::Time::timeScale == 0) return;
  jagged_line::Rebuild(_linePosList, diglineM.get(), near->position(), far->position(), yOffset, displacement, detail);
}
