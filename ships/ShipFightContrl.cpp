/*
 * Carries out combat orders by writing into the components of the ship passed in. Target and
 * switch orders for the centre and mounted weapons go through KindOf, which finds the firing
 * component and its fire flag by registered name. Point-defence guns are reached by their own type
 * instead. Empty references are skipped, so an order to a ship lacking a part does nothing for
 * that part.
 */
#include "ships/ShipFightContrl.h"

#include "core/ShipDateX.h"
#include "engine/scene/Layers.h"
#include "ships/AIShipCtrl.h"
#include "ships/FighterContrl.h"
#include "ships/FireBase.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/ShipEquip.h"

ENG_REGISTER(ShipFightContrl, eng::MonoBehaviour) {}

namespace {

// The kinds in the order they are tested, with the name of each one's fire flag.
struct Kind {
  const char* type;
  const char* flag;  // null: no flag
};
// The order decides: a weapon object carrying two of these components is treated as the earlier
// kind only.
constexpr Kind kKinds[] = {
    {"FireLightningGun", "isLightningGunFire"},
    {"FireVulcan", "isFireVulcan"},
    {"FireMissle", "isFireMissle"},
    {"FirePlasmaBeam", nullptr},
    {"FirePlasmaGun", "isFirePlasmaGun"},
};

struct Found {
  FireBase* weapon = nullptr;
  bool* flag = nullptr;
};

// Gives the first listed kind on the object, or two nulls for an empty slot or no match. The flag
// points into the live component, so callers write it at once and don't keep it.
Found KindOf(const eng::GameObject* weapon) {
  if (!weapon) return {};
  for (const Kind& kind : kKinds) {
    // A type name that isn't registered gives null here, and the search moves on to the next kind.
    const eng::TypeInfo* type = eng::TypeRegistry::Find(kind.type);
    eng::Component* c = type ? weapon->GetComponent(*type) : nullptr;
    if (!c) continue;
    Found found{dynamic_cast<FireBase*>(c), nullptr};
    if (kind.flag) {
      const eng::FieldInfo* f = type->FindField(kind.flag);
      // The address is untyped, so the field must be known to be a single bool before the cast;
      // otherwise a write would hit memory of another type.
      if (f && f->kind == eng::FieldKind::Bool && !f->isList) found.flag = static_cast<bool*>(f->address(c));
    }
    return found;
  }
  return {};
}

void SetLayer(const eng::Ref<eng::GameObject>& object, int layer) {
  if (eng::GameObject* g = object.get()) g->layer = layer;
}

}  // namespace

// Only a ship with an AIShipCtrl has a place for the target; for others the call has no effect.
void ShipFightContrl::Ship_attacktarget(eng::Ref<ShipDateX> sqp, eng::Ref<eng::Transform> atcTarget) {
  ShipDateX* ship = sqp.get();
  if (AIShipCtrl* pilot = ship ? ship->GetComponent<AIShipCtrl>() : nullptr) pilot->aiAtacktarget = atcTarget;
}

void ShipFightContrl::SetShipstates(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  if (!ship) return;
  ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
  ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
  ship->ShipDateX_shieldNowNum = ship->ShipDateX_shieldMaxNum;
}

void ShipFightContrl::SetShield(eng::Ref<ShipDateX> shipdax, bool isopenshield) {
  ShipDateX* ship = shipdax.get();
  const ShipEquip* equip = ship ? ship->GetComponent<ShipEquip>() : nullptr;
  Forcefield_Mobile* field = equip ? equip->shipfieldOB.get() : nullptr;
  if (!field) return;
  field->gameObject()->SetActive(isopenshield);
  // Closing stops here and leaves the shield's numbers as they were.
  if (!isopenshield) return;
  field->ForcePowerMaxNum = ship->ShipDateX_shieldMaxNum;
  field->ForcerebackNum = ship->ShipDateX_shieldBackNum;
  // Reads the maximum set two lines up, so the order matters. With a record maximum of 500 and a
  // current value of 120, the shield opens at 500.
  field->ForcePowerNum = field->ForcePowerMaxNum;
}

void ShipFightContrl::SetShipFight_layer(eng::Ref<ShipEquip> sqp, const std::string& layer) {
  const ShipEquip* equip = sqp.get();
  if (!equip) return;
  const int l = eng::LayerMask::NameToLayer(layer);
  // An unknown layer name gives a negative number; returning before the first write keeps the
  // whole ship on its old layers.
  if (l < 0) return;
  equip->gameObject()->layer = l;
  for (const auto& part : equip->ship_mesh_Ob) SetLayer(part, l);
  for (const auto& weapon : equip->ship_weaponList) SetLayer(weapon, l);
  for (const auto& gun : equip->ship_fankong) SetLayer(gun, l);
  SetLayer(equip->mainWeapon, l);
  SetLayer(equip->fighterMissileOb, l);
}

void ShipFightContrl::SetShipBodyLayer(eng::Ref<ShipEquip> sqp, const std::string& layer) {
  const ShipEquip* equip = sqp.get();
  if (!equip) return;
  const int l = eng::LayerMask::NameToLayer(layer);
  if (l < 0) return;
  equip->gameObject()->layer = l;
  for (const auto& part : equip->ship_mesh_Ob) SetLayer(part, l);
}

void ShipFightContrl::Ship_weaponAttack_ob(eng::Ref<ShipEquip> sqp, eng::Ref<eng::GameObject> atcTarget) {
  const ShipEquip* equip = sqp.get();
  if (!equip) return;
  for (const auto& weapon : equip->ship_weaponList) {
    const Found kind = KindOf(weapon.get());
    if (!kind.weapon) continue;
    kind.weapon->fire_Target = atcTarget;
    // The target is set before the flag goes on. A plasma beam has no flag and gets the target
    // alone.
    if (kind.flag) *kind.flag = true;
  }
}

void ShipFightContrl::Ship_CenterWeaponAttack_ob(eng::Ref<ShipEquip> sqp, eng::Ref<eng::GameObject> atcTarget) {
  const ShipEquip* equip = sqp.get();
  // A missing ship or centre weapon becomes a null argument, for which KindOf returns an empty
  // result, so no separate test is needed.
  if (const Found kind = KindOf(equip ? equip->mainWeapon.get() : nullptr); kind.weapon) {
    kind.weapon->fire_Target = atcTarget;
  }
}

void ShipFightContrl::Ship_CenterweaponIsopen(eng::Ref<ShipEquip> sqp, bool fals) {
  const ShipEquip* equip = sqp.get();
  if (const Found kind = KindOf(equip ? equip->mainWeapon.get() : nullptr); kind.flag) *kind.flag = fals;
}

void ShipFightContrl::Ship_weaponIsopen(eng::Ref<ShipEquip> sqp, bool fals) {
  const ShipEquip* equip = sqp.get();
  if (!equip) return;
  for (const auto& weapon : equip->ship_weaponList) {
    // Only the flag is tested, as the target plays no part in switching; weapons without one are
    // passed over.
    if (const Found kind = KindOf(weapon.get()); kind.flag) *kind.flag = fals;
  }
}

void ShipFightContrl::Ship_fangkongIsopen(eng::Ref<ShipEquip> sqp, bool fals) {
  const ShipEquip* equip = sqp.get();
  if (!equip) return;
  for (const auto& gun : equip->ship_fankong) {
    const eng::GameObject* g = gun.get();
    if (auto* pd = g ? g->GetComponent<FireFangkongVulcan>() : nullptr) pd->isVulcanFireFangkong = fals;
  }
}

// Stops at the first thing that can still do harm. Drones are asked about first, so a carrier with
// drones out counts even when it has no ShipEquip.
bool ShipFightContrl::CanStillFire(const ShipDateX& ship) {
  if (const auto* carrier = ship.GetComponent<FighterContrl>();
      carrier && (carrier->LiveFighters() > 0 || carrier->Launching()))
    return true;
  const ShipEquip* equip = ship.GetComponent<ShipEquip>();
  if (!equip) return false;
  auto shot = [](const eng::Ref<eng::GameObject>& ref) {
    const eng::GameObject* w = ref.get();
    // A destroyed or inactive weapon doesn't count, whatever shots it has left.
    if (!w || w->isDestroyed() || !w->activeInHierarchy()) return false;
    // Asks every FireBase component on the object rather than going through KindOf, so kinds
    // absent from that table count too.
    for (const FireBase* kind : w->GetComponents<FireBase>())
      if (kind->HasShot()) return true;
    return false;
  };
  if (shot(equip->mainWeapon)) return true;
  for (const auto& w : equip->ship_weaponList)
    if (shot(w)) return true;
  for (const auto& w : equip->ship_fankong)
    if (shot(w)) return true;
  return false;
}
