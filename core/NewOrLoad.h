// The settings the title scene hands to the game scene, as static fields that live in memory for
// the whole run and are never saved: how to start (newOrloads), which slot and scene to load, the
// three volumes, the screen size and canvas scale, and whether this is a phone.
//
// Its component sits in the title scene "MainUI". When it starts it sets the application up (60
// frames per second, no screen sleep, keep running in the background), keeps its object across
// scene loads and records the platform. The title scene has no registry, so it shows and hides
// its panels through the two static copies of UIManager's operations here.
#pragma once
#include <string>

#include "engine/ui/AnimatedPanel.h"

class NewOrLoad : public eng::MonoBehaviour {
  ENG_COMPONENT(NewOrLoad)
 public:
  static inline int gameType = 1;
  static inline int newgame = 0;
  // 0 war game, 1 new campaign, 2 load slot `loadindex`; 3 (return campaign, developer panel)
  // starts like 1.
  static inline int newOrloads = 0;
  static inline std::string newOrloadsSence;  // the slot's saved scene when loading
  static inline std::string nowSence;
  static inline std::string targetSence;
  static inline int loadindex = -1;  // slot 0 to 2
  static inline int choosecamp = 0;
  static inline int chooshipId = 0;
  static inline int loveStationPlanet = 0;
  static inline float adjustor = 1;            // canvas scale factor
  static inline int Resolution_width = 1920;   // pixels
  static inline int Resolution_height = 1080;  // pixels
  static inline int isAllwin = 0;
  static inline float musicNum = 0;      // volumes 0 to 1; the title scene sets them first
  static inline float uiaudioNum = 0;
  static inline float yuyinaudioNum = 0;
  static inline int isopenColor = 0;
  static inline float colorSliderNum = 2;
  static inline float lightColorNum = 0.5f;
  static inline int nanmenerRuqin = 1;
  static inline int mouseViewCtrl = 1;
  static inline int phoneOrPc = 1;  // 1 on a phone; 1 too until the title scene has started

  void Start() override;
  // phoneOrPc from the platform.
  void CheckIsPorPC();

  // Animated show and hide of a title-screen panel; a missing panel is ignored.
  static void MainUIManagerDoAppear(eng::Ref<eng::AnimatedPanel> currentInterface);
  static void MainUIManagerDoDisappear(eng::Ref<eng::AnimatedPanel> currentInterface);
};
