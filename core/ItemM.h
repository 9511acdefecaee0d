// The template of one item (goods, blueprint or weapon), one entry of the design data's item
// table. The live item catalogue copies every template into an ItemDateX at start-up; blueprint
// instances are copies too. The turret values are descriptive only: weapons carry their own.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

class ItemM {
 public:
  ENG_RECORD(ItemM)

  std::shared_ptr<eng::Sprite> item_Icon;
  eng::Ref<eng::GameObject> item_Model;
  int item_id = 0;  // the key of every goods store
  int item_Secnodid = 0;  // 0, or design id + item id x 10000 for a blueprint instance
  std::string item_en_name;
  std::string item_cn_name;  // the name shown
  int item_star = 0;
  int item_level = 0;
  std::string item_type;  // "物资" goods, "设计图" blueprint, "武器" weapon
  float item_price = 0;  // base price
  float item_production_time = 0;
  int item_research_usepoints = 0;
  float item_weight = 0;  // cargo units per unit
  std::string item_en_des;
  std::string item_cn_des;
  float item_turret_swivelRotateSpeed = 0;
  eng::Vector2 item_turret_HeadingLimit;
  float item_turret_barrelRotateSpeed = 0;
  eng::Vector2 item_turret_ElevationLimit;
  float item_turret_shield_damge = 0;
  float item_turret_shipArmo_damge = 0;
  float item_turret_cold_time = 0;
  float item_turret_enrgy_need = 0;
  float item_turret_fireInterval = 0;
  float item_turret_lifeTime = 0;
  float item_turret_flySpeed = 0;
  float item_turret_rotateMissileSpeed = 10;
  int item_turret_missileNum = 0;
  float item_turret_explonRio = 0;
  float item_turret_endDelay = 0.5f;
  float item_shield_supply = 0;
  float item_shield_recovery_rate = 0;
  float item_energy_supply = 0;
  float item_speed_supply = 0;
  int item_materailA = 0;
  int item_materailB = 0;
  int item_materailC = 0;
  int item_DesignShipId = 0;  // a blueprint's design (ShipM_ShipID)
  int item_DesignShipIdRungs = 0;  // a blueprint's completeness in percent
};
