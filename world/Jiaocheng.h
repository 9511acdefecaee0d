// The first flight's guided steps, placed in the campaign scene: two trigger spheres the flagship
// flies into one after the other, then a target ship switched on for the player to destroy. The
// talk panel is JiaochengUI, shown while the flagship is out in space. A loaded game has flown its
// first flight already: the steps and the panel go at once.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class Jiaocheng : public eng::MonoBehaviour {
  ENG_COMPONENT(Jiaocheng)
 public:
  eng::Ref<eng::GameObject> moveOb0;           // the first sphere
  eng::Ref<eng::GameObject> moveOb1;           // the second sphere
  eng::Ref<eng::GameObject> moveFighterShip0;  // the target's captain object
  eng::Ref<eng::GameObject> targetshipOB;      // the flagship, once started

  void Start() override;
  // The instructions are for flying: the panel comes once the flagship has left the station (or
  // after a few seconds when it never docks) and goes while it is docked again, so it never covers
  // the station's screens.
  void Update() override;

 private:
  static constexpr float kUndockedWait = 3;  // seconds
  bool shown_ = false;
  bool sawDocked_ = false;
  float waited_ = 0;
};

// A trigger sphere of the steps; its role comes from its name: "Sphere" first, "Sphere (1)" second.
class JiaochengOb : public eng::MonoBehaviour {
  ENG_COMPONENT(JiaochengOb)
 public:
  eng::Ref<Jiaocheng> jiaochengS;
  eng::Ref<eng::AudioSource> jiaochengAudio;  // unused

  void Awake() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  void FirstSphere();
  void SecondSphere();
};
