// The live record of one item: an entry of the item catalogue (one per item template, in table
// order, then the blueprint instances the store service appends). Every goods store id names one.
// InitItemdateX copies all 39 template values; an instance then changes its own second id,
// completeness and price, never the template's.
#pragma once
#include <memory>
#include <string>

#include "core/ItemM.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class ItemDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(ItemDateX)
 public:
  std::shared_ptr<eng::Sprite> itemDatex_Icon;
  eng::Ref<eng::GameObject> itemDatex_Model;
  int itemDatex_id = 0;  // the key of every goods store
  int itemDatex_Secnodid = 0;  // 0, or design id + item id x 10000 for a blueprint instance
  std::string itemDatex_en_name;
  std::string itemDatex_cn_name;  // the name shown
  int itemDatex_level = 0;
  std::string itemDatex_type;  // "物资" goods, "设计图" blueprint, "武器" weapon
  float itemDatex_price = 0;  // base price
  float itemDatex_production_time = 0;
  int itemDatex_research_usepoints = 0;
  float itemDatex_weight = 0;  // cargo units per unit
  std::string itemDatex_en_des;
  std::string itemDatex_cn_des;
  int itemDatex_star = 0;
  float itemDatex_turret_swivelRotateSpeed = 0;
  eng::Vector2 itemDatex_turret_HeadingLimit;
  float itemDatex_turret_barrelRotateSpeed = 0;
  eng::Vector2 itemDatex_turret_ElevationLimit;
  float itemDatex_turret_shield_damge = 0;
  float itemDatex_turret_shipArmo_damge = 0;
  float itemDatex_turret_cold_time = 0;
  float itemDatex_turret_enrgy_need = 0;
  float itemDatex_turret_fireInterval = 0;
  float itemDatex_turret_lifeTime = 0;
  float itemDatex_turret_flySpeed = 0;
  float itemDatex_turret_rotateMissileSpeed = 10;
  int itemDatex_turret_missileNum = 0;
  float itemDatex_turret_explonRio = 0;
  float itemDatex_turret_endDelay = 0.5f;
  float itemDatex_shield_supply = 0;
  float itemDatex_shield_recovery_rate = 0;
  float itemDatex_energy_supply = 0;
  float itemDatex_speed_supply = 0;
  int itemDatex_materailA = 0;
  int itemDatex_materailB = 0;
  int itemDatex_materailC = 0;
  int itemDatex_DesignShipId = 0;  // a blueprint's design (ShipM_ShipID)
  int itemDatex_DesignShipIdRungs = 0;  // a blueprint's completeness in percent

  // Copies the template into this record and returns it.
  ItemDateX* InitItemdateX(const ItemM& itemM);
};
