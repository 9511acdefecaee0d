// Registry manager 0: the references the game's code needs to templates, live catalogues and scene
// anchors, most set in the scene, some filled at start-up (the live weapon catalogue, the root
// containers, the pool parent, the main camera), plus the two guide-line builders.
//
// It owns only what it makes itself: the empty "tempOb" child, at most one mission guide line
// (bezierLine) and the jagged beam lines of CreateDigline, of which it remembers the last. The
// lists hold references and own nothing. Several fields are kept although no code reads them,
// because the authored scenes set them.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class FighterAi;
class MissionDateX;

class PreFabManeger : public eng::MonoBehaviour {
  ENG_COMPONENT(PreFabManeger)
 public:
  std::shared_ptr<eng::Texture> DamageMask;
  std::shared_ptr<eng::Texture> DamageGlow;
  std::shared_ptr<eng::Material> mapMat;  // the shipyard's preview model
  // cycleclip, an animation controller in the authored scenes, has no engine type; nothing reads it.
  eng::Ref<eng::GameObject> prefab_shipbasic;
  eng::Ref<eng::GameObject> prefab_forceField;
  std::vector<eng::Ref<eng::GameObject>> prefab_weaponList;      // weapon templates
  std::vector<eng::Ref<eng::GameObject>> gameobject_weaponList;  // live copies, same order
  std::vector<eng::Ref<eng::GameObject>> newWeapon_weaponList;
  std::vector<eng::Ref<FighterAi>> prefab_FighterList;           // by drone type - 1
  std::vector<eng::Ref<eng::Camera>> warCameraList;       // fleet thumbnails of the battle panel
  std::vector<eng::Ref<eng::Camera>> warEnmeyCameraList;  // enemy thumbnails
  std::vector<std::shared_ptr<eng::RenderTexture>> renderTextureList;
  eng::Ref<eng::GameObject> ShipDieEffect;
  eng::Ref<eng::GameObject> ShipDieaudio;
  eng::Ref<eng::GameObject> fighterDieEffect;
  eng::Ref<MissionDateX> missionPrefab;
  eng::Ref<eng::GameObject> playerTipsPrefab;
  eng::Ref<eng::GameObject> playerMnimapObPrefab;
  eng::Ref<eng::GameObject> playerEnemyShipinfoPrefab;
  eng::Ref<eng::GameObject> playerAttackImgPrefab;
  eng::Ref<eng::GameObject> tunnelPrefab;
  eng::Ref<eng::GameObject> shipPosUiPrefab;
  eng::Ref<eng::GameObject> min3dMapPlanePrefab;
  eng::Ref<eng::GameObject> upWeaponEffectPrefab;
  eng::Ref<eng::Transform> allFighterOb;
  eng::Ref<eng::Transform> allShipOb;
  eng::Ref<eng::Transform> cameraCtrl;
  eng::Ref<eng::GameObject> poolFatherOb;
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::GameObject> tempOb;
  eng::Ref<eng::GameObject> bezierLine;  // the mission guide line, at most one
  eng::Ref<eng::GameObject> digLine;     // the last jagged beam line made
  eng::Ref<eng::GameObject> equipWeaponEffect;
  eng::Ref<eng::GameObject> newgameTips;
  std::vector<std::shared_ptr<eng::Material>> skybosMatlist;

  void Start() override;

  // Replaces the mission guide line with a new one between the two ends.
  void CreateBezier(eng::Ref<eng::Transform> startPos, eng::Ref<eng::Transform> endPos);
  void DestroyBezier();
  // Adds a jagged beam line; earlier ones stay.
  void CreateDigline(eng::Ref<eng::Transform> startPos, eng::Ref<eng::Transform> endPos);
  void DestroyTipstxt();
};
