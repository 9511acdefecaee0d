/*
 * Resizes a planet from a size captured once. Start stores the authored scale, and each physics
 * step derives the new scale from that capture, not from the current one, so the changes do not
 * compound.
 */
#include "world/PlanetDateX.h"

#include "core/PlayerManager.h"
#include "core/Singleton.h"

ENG_REGISTER(PlanetDateX, eng::MonoBehaviour) {
  t.field("planetDateX_Id", &PlanetDateX::planetDateX_Id)
      .field("planetDateX_name", &PlanetDateX::planetDateX_name)
      .field("planetDateX_enname", &PlanetDateX::planetDateX_enname)
      .field("planetDateX_postion", &PlanetDateX::planetDateX_postion)
      .field("PlanetM_scaleVect3", &PlanetDateX::PlanetM_scaleVect3)
      .field("PlanetM_scaleMaxVect3", &PlanetDateX::PlanetM_scaleMaxVect3)
      .field("decrNm", &PlanetDateX::decrNm)
      .field("planet_shipDistance", &PlanetDateX::planet_shipDistance);
}

void PlanetDateX::Start() {
  PlanetM_scaleMaxVect3 = transform()->localScale();
  decrNm = PlanetM_scaleMaxVect3.y;
}

void PlanetDateX::FixedUpdate() {
  // Tested before the distance is measured, so planet_shipDistance is not updated for these
  // bodies.
  if (gameObject()->name.find("_Sun") != std::string::npos) return;
  eng::GameObject* flagship = PlayerManager::Flagship();
  if (!flagship) return;
  planet_shipDistance = eng::Vector3::Distance(transform()->position(), flagship->transform()->position());
  if (planet_shipDistance <= 0) return;
  // All three axes take the start scale's y: with a start y of 50 and the flagship at 100 units,
  // 50 / (100 / 200) gives 100.
  const float s = decrNm / (planet_shipDistance / kReferenceDistance);
  transform()->set_localScale(eng::Vector3(s, s, s));
}
