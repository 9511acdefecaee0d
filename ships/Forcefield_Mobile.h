// A ship's shield: a shell around the ship on the layer "shield" that takes hits for it, shows a
// fading ripple where it is struck (up to six at once, in the material's "_Pos_0".."_Pos_5"),
// regenerates while it stands and switches itself off when its strength is spent (a hit larger than
// what is left leaves the record below 0, and the next opening regenerates it from there). The
// strength that counts is the protected ship's ShipDateX_shieldNowNum; ForcePowerNum only mirrors it.
//
// When it starts it moves out from under the ship to become its sibling, so it follows the ship's
// position every frame without turning with it. Regeneration is per frame with no time factor, and
// the last addition may carry the strength above the maximum. A shield whose ship is hidden switches
// off (the toolkit opens it again on the next engagement), and one whose ship is gone removes itself.
// Ripples fade every frame, but only the picture reads them: the material is written in drawn frames.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "ships/ShipLinks.h"

class Forcefield_Mobile : public eng::MonoBehaviour {
  ENG_COMPONENT(Forcefield_Mobile)
 public:
  float ForcePowerNum = 0;     // strength as last reported
  float ForcePowerMaxNum = 0;  // regeneration stops at or above it
  float ForcerebackNum = 0;    // strength regained per frame
  eng::Ref<eng::GameObject> shield;      // the visible shell, with a renderer and a mesh
  eng::Ref<eng::Transform> shieldFather;  // the protected ship (carries its ShipDateX)
  std::shared_ptr<eng::Material> mat;     // the shell's own material
  eng::Ref<eng::MeshFilter> mesh;         // hit points are kept in its local space
  int interpolators = 6;                  // ripple slots
  std::vector<int> shaderPropsID;
  std::vector<eng::Vector4> shaderProps;  // hit point (x, y, z) and strength (w) per slot
  int curProp = 0;
  float curTime = 0;           // seconds since the last ripple
  bool CollisionEnter = false; // also ripple on physical contacts
  float DecaySpeed = 2;
  float ReactSpeed = 0.1f;     // least seconds between two ripples
  bool FixNonUniformScale = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  // A ripple at a world point, strength 0..1 (weapons pass 0.3).
  void OnHitShield(eng::Vector3 hitPoint, float hitAlpha);
  // Takes `num` off the ship's shield and switches the shield off at 0 or below.
  void OnHitDemage(float num);

 private:
  void Fade(float dt);
  ShipDateX* Ship();
  // Per slot: faded in a frame nobody drew, so the material has yet to show it.
  std::vector<uint8_t> owed_;
  bool still_ = false;  // no slot fades, so a pass in a frame nobody draws does nothing
  // The protected ship's record, kept while a look-up on the same ship would find the same.
  struct Found {
    ship_links::LookedUp when;
    eng::Ref<eng::Transform> father;  // the ship it was made for
    eng::Ref<ShipDateX> ship;
  } found_;
};
