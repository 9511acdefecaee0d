/*
 * Fills a live ship record from its design template and scales a record for the shipyard preview.
 * InitShipdateX comes first, since it overwrites the design values and the current ones alike;
 * SetBuildShipdateX then multiplies some of those values in place, and SetShipMove passes on
 * whatever flight values the record holds when it is called. The registration gives the engine the
 * record's fields by name.
 */
#include "core/ShipDateX.h"

#include "core/CaptainDateX.h"

// The name strings are separate from the C++ members they point to, so renaming a member does not
// rename the registered field, and a new member is not registered until it gets a line here.
ENG_REGISTER(ShipDateX, eng::MonoBehaviour) {
  t.field("ShipDateX_Icon", &ShipDateX::ShipDateX_Icon)
      .field("ShipDateX_Model", &ShipDateX::ShipDateX_Model)
      .field("ShipDateX_cameraView", &ShipDateX::ShipDateX_cameraView)
      .field("ShipDateX_captainer", &ShipDateX::ShipDateX_captainer)
      .field("diePointNum", &ShipDateX::diePointNum)
      .field("ShipDateX_isMainship", &ShipDateX::ShipDateX_isMainship)
      .field("ShipDateX_ShipID", &ShipDateX::ShipDateX_ShipID)
      .field("ShipDateX_materailA", &ShipDateX::ShipDateX_materailA)
      .field("ShipDateX_materailB", &ShipDateX::ShipDateX_materailB)
      .field("ShipDateX_materailC", &ShipDateX::ShipDateX_materailC)
      .field("ShipDateX_materailD", &ShipDateX::ShipDateX_materailD)
      .field("ShipDateX_materailE", &ShipDateX::ShipDateX_materailE)
      .field("ShipDateX_materailANum", &ShipDateX::ShipDateX_materailANum)
      .field("ShipDateX_materailBNum", &ShipDateX::ShipDateX_materailBNum)
      .field("ShipDateX_materailCNum", &ShipDateX::ShipDateX_materailCNum)
      .field("ShipDateX_materailDNum", &ShipDateX::ShipDateX_materailDNum)
      .field("ShipDateX_materailENum", &ShipDateX::ShipDateX_materailENum)
      .field("ShipDateX_name", &ShipDateX::ShipDateX_name)
      .field("ShipDateX_enname", &ShipDateX::ShipDateX_enname)
      .field("ShipDateX_desc", &ShipDateX::ShipDateX_desc)
      .field("ShipDateX_endesc", &ShipDateX::ShipDateX_endesc)
      .field("ShipDateX_Type", &ShipDateX::ShipDateX_Type)
      .field("ShipDateX_title", &ShipDateX::ShipDateX_title)
      .field("ShipDateX_NeedLv", &ShipDateX::ShipDateX_NeedLv)
      .field("ShipDateX_point", &ShipDateX::ShipDateX_point)
      .field("ShipDateX_price", &ShipDateX::ShipDateX_price)
      .field("ShipDateX_MaxHP", &ShipDateX::ShipDateX_MaxHP)
      .field("ShipDateX_NowHP", &ShipDateX::ShipDateX_NowHP)
      .field("ShipDateX_wight", &ShipDateX::ShipDateX_wight)
      .field("ShipDateX_MaxEnergy", &ShipDateX::ShipDateX_MaxEnergy)
      .field("ShipDateX_NowEnergy", &ShipDateX::ShipDateX_NowEnergy)
      .field("ShipDateX_energyReback", &ShipDateX::ShipDateX_energyReback)
      .field("ShipDateX_isFlod", &ShipDateX::ShipDateX_isFlod)
      .field("ShipDateX_Flodtime", &ShipDateX::ShipDateX_Flodtime)
      .field("ShipDateX_FlodClodTime", &ShipDateX::ShipDateX_FlodClodTime)
      .field("ShipDateX_Maxvolme", &ShipDateX::ShipDateX_Maxvolme)
      .field("ShipDateX_Nowvolme", &ShipDateX::ShipDateX_Nowvolme)
      .field("ShipDateX_normalShiproom", &ShipDateX::ShipDateX_normalShiproom)
      .field("ShipDateX_WeaponNum", &ShipDateX::ShipDateX_WeaponNum)
      .field("ShipDateX_isMainGun", &ShipDateX::ShipDateX_isMainGun)
      .field("ShipDateX_MainGunDamge", &ShipDateX::ShipDateX_MainGunDamge)
      .field("ShipDateX_MainGunClodTime", &ShipDateX::ShipDateX_MainGunClodTime)
      .field("ShipDateX_shieldMaxNum", &ShipDateX::ShipDateX_shieldMaxNum)
      .field("ShipDateX_shieldNowNum", &ShipDateX::ShipDateX_shieldNowNum)
      .field("ShipDateX_shieldBackNum", &ShipDateX::ShipDateX_shieldBackNum)
      .field("ShipDateX_fastMoveTime", &ShipDateX::ShipDateX_fastMoveTime)
      .field("ShipDateX_fightExp", &ShipDateX::ShipDateX_fightExp)
      .field("ShipDateX_driveExp", &ShipDateX::ShipDateX_driveExp)
      .field("ShipDateX_fighterIDList", &ShipDateX::ShipDateX_fighterIDList)
      .field("ShipDateX_fighterNumList", &ShipDateX::ShipDateX_fighterNumList)
      .field("ShipDateX_fighterMaxNumList", &ShipDateX::ShipDateX_fighterMaxNumList)
      .field("ShipDateX_MaxHP_LV", &ShipDateX::ShipDateX_MaxHP_LV)
      .field("ShipDateX_MaxEnergy_LV", &ShipDateX::ShipDateX_MaxEnergy_LV)
      .field("ShipDateX_energyReback_LV", &ShipDateX::ShipDateX_energyReback_LV)
      .field("ShipDateX_shieldMaxNum_LV", &ShipDateX::ShipDateX_shieldMaxNum_LV)
      .field("ShipDateX_shieldBackNum_LV", &ShipDateX::ShipDateX_shieldBackNum_LV)
      .field("ShipDateX_maxForwardSpeed", &ShipDateX::ShipDateX_maxForwardSpeed)
      .field("ShipDateX_minForwardSpeed", &ShipDateX::ShipDateX_minForwardSpeed)
      .field("ShipDateX_forwoardAcc", &ShipDateX::ShipDateX_forwoardAcc)
      .field("ShipDateX_forwardDamp", &ShipDateX::ShipDateX_forwardDamp)
      .field("ShipDateX_maxUpSpeed", &ShipDateX::ShipDateX_maxUpSpeed)
      .field("ShipDateX_upAcc", &ShipDateX::ShipDateX_upAcc)
      .field("ShipDateX_upDamp", &ShipDateX::ShipDateX_upDamp)
      .field("ShipDateX_maxRotateSpeed", &ShipDateX::ShipDateX_maxRotateSpeed)
      .field("ShipDateX_rotateAcc", &ShipDateX::ShipDateX_rotateAcc)
      .field("ShipDateX_rotateDamp", &ShipDateX::ShipDateX_rotateDamp)
      .field("ShipDateX_avatarUpAngle", &ShipDateX::ShipDateX_avatarUpAngle)
      .field("ShipDateX_avatarRotateAngle", &ShipDateX::ShipDateX_avatarRotateAngle)
      .field("ShipDateX_avatarAngleInterpolation", &ShipDateX::ShipDateX_avatarAngleInterpolation)
      .field("isShipdie", &ShipDateX::isShipdie)
      .field("ShipDateX_fighterFlytimer", &ShipDateX::ShipDateX_fighterFlytimer);
}

// Plain assignment throughout, so a second call on a ship in use puts hull, energy, shield, cargo
// load and bays back to the template's values. The upgrade levels survive such a call while the
// maxima return to the design's, so a caller that reuses a ship has to bring the two back in step.
// diePointNum and isShipdie are not touched either.
ShipDateX* ShipDateX::InitShipdateX(const ShipM& shipm) {
  // Copying the shared_ptr shares one sprite between the template and its ships; only the pointer
  // is per ship.
  ShipDateX_Icon = shipm.ShipM_Icon;
  ShipDateX_Model = shipm.ShipM_Model;
  ShipDateX_isMainship = shipm.ShipM_isMainship;
  ShipDateX_ShipID = shipm.ShipM_ShipID;
  ShipDateX_materailA = shipm.ShipM_materailA;
  ShipDateX_materailB = shipm.ShipM_materailB;
  ShipDateX_materailC = shipm.ShipM_materailC;
  ShipDateX_materailD = shipm.ShipM_materailD;
  ShipDateX_materailE = shipm.ShipM_materailE;
  ShipDateX_materailANum = shipm.ShipM_materailANum;
  ShipDateX_materailBNum = shipm.ShipM_materailBNum;
  ShipDateX_materailCNum = shipm.ShipM_materailCNum;
  ShipDateX_materailDNum = shipm.ShipM_materailDNum;
  ShipDateX_materailENum = shipm.ShipM_materailENum;
  ShipDateX_name = shipm.ShipM_name;
  ShipDateX_enname = shipm.ShipM_enname;
  ShipDateX_Type = shipm.ShipM_Type;
  ShipDateX_title = shipm.ShipM_title;
  ShipDateX_NeedLv = shipm.ShipM_NeedLv;
  ShipDateX_point = shipm.ShipM_point;
  ShipDateX_price = shipm.ShipM_price;
  ShipDateX_MaxHP = shipm.ShipM_MaxHP;
  // The current hull comes from the template's own ShipM_NowHP, not from the maximum: a template
  // with MaxHP 500 and NowHP 300 makes a ship that starts at 300. Energy and shield work the same
  // way.
  ShipDateX_NowHP = shipm.ShipM_NowHP;
  ShipDateX_wight = shipm.ShipM_wight;
  ShipDateX_MaxEnergy = shipm.ShipM_MaxEnergy;
  ShipDateX_NowEnergy = shipm.ShipM_NowEnergy;
  ShipDateX_energyReback = shipm.ShipM_energyReback;
  ShipDateX_isFlod = shipm.ShipM_isFlod;
  ShipDateX_Flodtime = shipm.ShipM_Flodtime;
  ShipDateX_FlodClodTime = shipm.ShipM_FlodClodTime;
  ShipDateX_Maxvolme = shipm.ShipM_Maxvolme;
  ShipDateX_Nowvolme = shipm.ShipM_Nowvolme;
  ShipDateX_normalShiproom = shipm.ShipM_normalShiproom;
  ShipDateX_WeaponNum = shipm.ShipM_WeaponNum;
  ShipDateX_isMainGun = shipm.ShipM_isMainGun;
  ShipDateX_MainGunDamge = shipm.ShipM_MainGunDamge;
  ShipDateX_MainGunClodTime = shipm.ShipM_MainGunClodTime;
  ShipDateX_shieldMaxNum = shipm.ShipM_shieldMaxNum;
  ShipDateX_shieldNowNum = shipm.ShipM_shieldNowNum;
  ShipDateX_shieldBackNum = shipm.ShipM_shieldBackNum;
  ShipDateX_fastMoveTime = shipm.ShipM_fastMoveTime;
  // The template's two experience fields carry no ShipM_ prefix, unlike the others read here.
  ShipDateX_fightExp = shipm.fightExp;
  ShipDateX_driveExp = shipm.driveExp;
  // Fresh lists: a drone bought for this ship must not appear in the design or in its sisters.
  ShipDateX_fighterIDList = std::vector<int>(shipm.ShipM_fighterIDList);
  // The three lists run in parallel: index 1 in each describes the same bay. They are copied at
  // whatever length the template has, with no check that the lengths agree, so a template needs
  // one entry per bay in all three.
  ShipDateX_fighterNumList = std::vector<int>(shipm.ShipM_fighterNumList);
  ShipDateX_fighterMaxNumList = std::vector<int>(shipm.ShipM_fighterMaxNumList);
  // From here to the interpolation value are the twelve flight values that SetShipMove hands on. A
  // flight model filled before this call keeps the older numbers until SetShipMove runs again.
  ShipDateX_maxForwardSpeed = shipm.ShipM_maxForwardSpeed;
  ShipDateX_forwoardAcc = shipm.ShipM_forwoardAcc;
  ShipDateX_forwardDamp = shipm.ShipM_forwardDamp;
  ShipDateX_maxUpSpeed = shipm.ShipM_maxUpSpeed;
  ShipDateX_upAcc = shipm.ShipM_upAcc;
  ShipDateX_upDamp = shipm.ShipM_upDamp;
  ShipDateX_maxRotateSpeed = shipm.ShipM_maxRotateSpeed;
  ShipDateX_rotateAcc = shipm.ShipM_rotateAcc;
  ShipDateX_rotateDamp = shipm.ShipM_rotateDamp;
  ShipDateX_avatarUpAngle = shipm.ShipM_avatarUpAngle;
  ShipDateX_avatarRotateAngle = shipm.ShipM_avatarRotateAngle;
  ShipDateX_avatarAngleInterpolation = shipm.ShipM_avatarAngleInterpolation;
  ShipDateX_fighterFlytimer = shipm.ShipM_fighterFlytimer;
  // Returns the component itself so that a call can be chained; no new object is made and no
  // ownership passes to the caller.
  return this;
}

// Works in place and keeps no record of the unscaled values, so calls compound: 0.5 applied twice
// leaves a quarter of the design. Run InitShipdateX on the record again before showing another
// fraction. A `num` of 1 changes nothing and 0 clears the scaled values. `shipDate` has to refer
// to a ship, as it is dereferenced without a test.
void ShipDateX::SetBuildShipdateX(eng::Ref<ShipDateX> shipDate, float num) {
  // Current hull, energy and shield stay: the preview shows the design's maxima.
  ShipDateX& s = *shipDate;
  // With the current hull left alone, it can stand above the scaled maximum: 1000 of 1000 at 0.6
  // becomes 1000 of 600. Code that divides one by the other gets more than 1 for such a record.
  s.ShipDateX_MaxHP *= num;
  s.ShipDateX_MaxEnergy *= num;
  s.ShipDateX_energyReback *= num;
  s.ShipDateX_Maxvolme *= num;
  // Load and capacity shrink together, so the filled share holds: 200 of 1000 at 0.5 becomes 100
  // of 500.
  s.ShipDateX_Nowvolme *= num;
  // Only the top speeds are scaled; acceleration, damping and the lowest forward speed keep their
  // values.
  s.ShipDateX_maxForwardSpeed *= num;
  s.ShipDateX_maxUpSpeed *= num;
  s.ShipDateX_maxRotateSpeed *= num;
  s.ShipDateX_avatarUpAngle *= num;
  // The shield's recharge, ShipDateX_shieldBackNum, stays at the design's value, whereas the
  // energy recharge above is scaled.
  s.ShipDateX_shieldMaxNum *= num;
}
