// The war game's running report for headless runs: one line per event that matters (a pursuit with
// its number and attackers, a ship destroyed or captured, salvage gained, the flagship lost, the
// fleet regrouped, other battle messages) and a closing summary. It only listens (the battle news
// feed and the event bus) and prints with std::printf, so a seed gives the same lines every run.
//
// Lines go to stdout while `echo` is set and are always kept in lines() for tests. Nothing is
// reported in a windowed run, whose flight HUD shows the same news.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "core/CaptainM.h"
#include "engine/math/Vector.h"
#include "engine/time/MonoBehaviour.h"

class WargameReporter : public eng::MonoBehaviour {
  ENG_COMPONENT(WargameReporter)
 public:
  static inline bool echo = true;

  int pursuits = 0;
  int kills = 0;
  int captures = 0;
  int salvages = 0;
  int losses = 0;
  int regroups = 0;

  void OnEnable() override;
  void OnDestroy() override;

  // The closing summary line (pursuits, kills, captures, funds, experience, rank); also printed.
  std::string Summary();
  // The reporter of the running scene, or null.
  static WargameReporter* Current();
  static std::vector<std::string>& lines();

  void OnEndWar(const std::any& obs);
  void OnFight(const std::any& obs);
  void OnCreateCaptain(const int&, const int&, const CaptainM&, const eng::Vector3&);

 private:
  void Print(const std::string& line);
  void OnNews(int kind, const std::string& text);

  int feedId_ = 0;
  bool pursuitPending_ = false;
  std::vector<std::string> attackers_;
};
