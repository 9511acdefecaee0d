/*
 * Registers the live item record's fields with the engine and fills such a record from a template.
 * InitItemdateX copies member by member from a const template, so later changes to the record's
 * own values do not reach the table. The registration list and the copy each spell out the same 39
 * fields, so a new field has to be added to both of them as well as to ItemDateX and ItemM.
 */
#include "core/ItemDateX.h"

ENG_REGISTER(ItemDateX, eng::MonoBehaviour) {
  // Each string repeats its member's spelling exactly, odd letters included, so renaming a member
  // means changing the string and the authored data with it.
  t.field("itemDatex_Icon", &ItemDateX::itemDatex_Icon)
      .field("itemDatex_Model", &ItemDateX::itemDatex_Model)
      .field("itemDatex_id", &ItemDateX::itemDatex_id)
      .field("itemDatex_Secnodid", &ItemDateX::itemDatex_Secnodid)
      .field("itemDatex_en_name", &ItemDateX::itemDatex_en_name)
      .field("itemDatex_cn_name", &ItemDateX::itemDatex_cn_name)
      .field("itemDatex_level", &ItemDateX::itemDatex_level)
      .field("itemDatex_type", &ItemDateX::itemDatex_type)
      .field("itemDatex_price", &ItemDateX::itemDatex_price)
      .field("itemDatex_production_time", &ItemDateX::itemDatex_production_time)
      .field("itemDatex_research_usepoints", &ItemDateX::itemDatex_research_usepoints)
      .field("itemDatex_weight", &ItemDateX::itemDatex_weight)
      .field("itemDatex_en_des", &ItemDateX::itemDatex_en_des)
      .field("itemDatex_cn_des", &ItemDateX::itemDatex_cn_des)
      .field("itemDatex_star", &ItemDateX::itemDatex_star)
      .field("itemDatex_turret_swivelRotateSpeed", &ItemDateX::itemDatex_turret_swivelRotateSpeed)
      .field("itemDatex_turret_HeadingLimit", &ItemDateX::itemDatex_turret_HeadingLimit)
      .field("itemDatex_turret_barrelRotateSpeed", &ItemDateX::itemDatex_turret_barrelRotateSpeed)
      .field("itemDatex_turret_ElevationLimit", &ItemDateX::itemDatex_turret_ElevationLimit)
      .field("itemDatex_turret_shield_damge", &ItemDateX::itemDatex_turret_shield_damge)
      .field("itemDatex_turret_shipArmo_damge", &ItemDateX::itemDatex_turret_shipArmo_damge)
      .field("itemDatex_turret_cold_time", &ItemDateX::itemDatex_turret_cold_time)
      .field("itemDatex_turret_enrgy_need", &ItemDateX::itemDatex_turret_enrgy_need)
      .field("itemDatex_turret_fireInterval", &ItemDateX::itemDatex_turret_fireInterval)
      .field("itemDatex_turret_lifeTime", &ItemDateX::itemDatex_turret_lifeTime)
      .field("itemDatex_turret_flySpeed", &ItemDateX::itemDatex_turret_flySpeed)
      .field("itemDatex_turret_rotateMissileSpeed", &ItemDateX::itemDatex_turret_rotateMissileSpeed)
      .field("itemDatex_turret_missileNum", &ItemDateX::itemDatex_turret_missileNum)
      .field("itemDatex_turret_explonRio", &ItemDateX::itemDatex_turret_explonRio)
      .field("itemDatex_turret_endDelay", &ItemDateX::itemDatex_turret_endDelay)
      .field("itemDatex_shield_supply", &ItemDateX::itemDatex_shield_supply)
      .field("itemDatex_shield_recovery_rate", &ItemDateX::itemDatex_shield_recovery_rate)
      .field("itemDatex_energy_supply", &ItemDateX::itemDatex_energy_supply)
      .field("itemDatex_speed_supply", &ItemDateX::itemDatex_speed_supply)
      .field("itemDatex_materailA", &ItemDateX::itemDatex_materailA)
      .field("itemDatex_materailB", &ItemDateX::itemDatex_materailB)
      .field("itemDatex_materailC", &ItemDateX::itemDatex_materailC)
      .field("itemDatex_DesignShipId", &ItemDateX::itemDatex_DesignShipId)
      .field("itemDatex_DesignShipIdRungs", &ItemDateX::itemDatex_DesignShipIdRungs);
}

// Every field is assigned, so a call on a record already in use also replaces an instance's own
// second id, completeness and price. Those have to be set after this call. For example, a
// blueprint with item id 12 and design id 5 has second id 5 + 12 x 10000 = 120005, and calling
// this again would put the template's value back.
ItemDateX* ItemDateX::InitItemdateX(const ItemM& itemM) {
  // Copying the shared pointer makes the record a co-owner of the same sprite; the image itself is
  // not duplicated.
  itemDatex_Icon = itemM.item_Icon;
  // The reference is copied, not the object: record and template name the same model, and nothing
  // is instantiated here.
  itemDatex_Model = itemM.item_Model;
  itemDatex_id = itemM.item_id;
  itemDatex_Secnodid = itemM.item_Secnodid;
  itemDatex_en_name = itemM.item_en_name;
  itemDatex_cn_name = itemM.item_cn_name;
  itemDatex_level = itemM.item_level;
  itemDatex_type = itemM.item_type;
  itemDatex_price = itemM.item_price;
  itemDatex_production_time = itemM.item_production_time;
  itemDatex_research_usepoints = itemM.item_research_usepoints;
  itemDatex_weight = itemM.item_weight;
  itemDatex_en_des = itemM.item_en_des;
  itemDatex_cn_des = itemM.item_cn_des;
  // ItemM declares the star before the level while this class does the reverse; copying by name
  // keeps the two layouts independent.
  itemDatex_star = itemM.item_star;
  itemDatex_turret_swivelRotateSpeed = itemM.item_turret_swivelRotateSpeed;
  itemDatex_turret_HeadingLimit = itemM.item_turret_HeadingLimit;
  itemDatex_turret_barrelRotateSpeed = itemM.item_turret_barrelRotateSpeed;
  itemDatex_turret_ElevationLimit = itemM.item_turret_ElevationLimit;
  itemDatex_turret_shield_damge = itemM.item_turret_shield_damge;
  itemDatex_turret_shipArmo_damge = itemM.item_turret_shipArmo_damge;
  itemDatex_turret_cold_time = itemM.item_turret_cold_time;
  itemDatex_turret_enrgy_need = itemM.item_turret_enrgy_need;
  itemDatex_turret_fireInterval = itemM.item_turret_fireInterval;
  itemDatex_turret_lifeTime = itemM.item_turret_lifeTime;
  itemDatex_turret_flySpeed = itemM.item_turret_flySpeed;
  // This replaces the member's default of 10, even when the template holds 0; the 0.5 default of
  // the end delay is overwritten in the same way.
  itemDatex_turret_rotateMissileSpeed = itemM.item_turret_rotateMissileSpeed;
  itemDatex_turret_missileNum = itemM.item_turret_missileNum;
  itemDatex_turret_explonRio = itemM.item_turret_explonRio;
  itemDatex_turret_endDelay = itemM.item_turret_endDelay;
  itemDatex_shield_supply = itemM.item_shield_supply;
  itemDatex_shield_recovery_rate = itemM.item_shield_recovery_rate;
  itemDatex_energy_supply = itemM.item_energy_supply;
  itemDatex_speed_supply = itemM.item_speed_supply;
  itemDatex_materailA = itemM.item_materailA;
  itemDatex_materailB = itemM.item_materailB;
  itemDatex_materailC = itemM.item_materailC;
  itemDatex_DesignShipId = itemM.item_DesignShipId;
  itemDatex_DesignShipIdRungs = itemM.item_DesignShipIdRungs;
  // The result is this same record, not a new object, so a caller can chain on it but gains no
  // ownership.
  return this;
}
