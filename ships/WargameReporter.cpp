/*
 * Turns battle news and bus events into time-stamped lines and running counts. A pursuit is put
 * together over three calls: OnCreateCaptain opens it and empties the list, Attacker news fills
 * the list, and OnFight closes it and prints one line. The other news is counted and printed as it
 * arrives. Only Print tests for a headless run, so the counts rise in a windowed one too.
 */
#include "ships/WargameReporter.h"

#include <cstdio>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "ships/ShipManager.h"
#include "ships/WarInfoFeed.h"

ENG_REGISTER(WargameReporter, eng::MonoBehaviour) {
  // Before the battle manager: a pursuit's creation event must reach us before the attackers made
  // for it are announced.
  t.order(-100);
}

namespace {

// The message as text: colour tags dropped.
std::string Plain(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // "<color=#29FF00>50</color>" comes out as "50". An opening tag without its ">" is not skipped
    // but copied as ordinary text.
    if (text.compare(i, 7, "<color=") == 0) {
      const size_t end = text.find('>', i);
      if (end != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    if (text.compare(i, 8, "</color>") == 0) {
      i += 8;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Adding and removing each build their callback here, so both bind the same object and method.
OneCallBack Handler(WargameReporter* r, void (WargameReporter::*fn)(const std::any&)) {
  return OneCallBack::Bind(eng::Ref<WargameReporter>(r), fn);
}

}  // namespace

// Static, so the lines are shared between reporters and outlast the one that wrote them.
std::vector<std::string>& WargameReporter::lines() {
  static std::vector<std::string> all;
  return all;
}

WargameReporter* WargameReporter::Current() { return eng::World::FindObjectOfType<WargameReporter>(); }

void WargameReporter::OnEnable() {
  // The lambda holds a bare `this`, so the id must be kept: OnDestroy needs it to take the
  // listener out before the object is gone.
  feedId_ = WarInfoFeed::Add([this](WarInfoFeed::Kind kind, const std::string& text) { OnNews((int)kind, text); });
  EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, Handler(this, &WargameReporter::OnEndWar));
  EventCenter::AddListener(OneEventType::Event_ShipAI_AicampsmallFight, Handler(this, &WargameReporter::OnFight));
  EventCenter::AddListen(MoreEventType::Event_gameWarType_CreateCaptain,
                         CreateCaptainCallBack::Bind(eng::Ref<WargameReporter>(this), &WargameReporter::OnCreateCaptain));
}

void WargameReporter::OnDestroy() {
  WarInfoFeed::Remove(feedId_);
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_endWar, Handler(this, &WargameReporter::OnEndWar));
  EventCenter::RemoveListener(OneEventType::Event_ShipAI_AicampsmallFight, Handler(this, &WargameReporter::OnFight));
  if (EventCenter::HasEntry(MoreEventType::Event_gameWarType_CreateCaptain))
    EventCenter::RemoveListen(MoreEventType::Event_gameWarType_CreateCaptain,
                              CreateCaptainCallBack::Bind(eng::Ref<WargameReporter>(this),
                                                          &WargameReporter::OnCreateCaptain));
}

void WargameReporter::Print(const std::string& line) {
  if (!eng::Application::headless()) return;
  // At 12.5 seconds the stamp reads "[   12.50]"; the fixed width keeps the lines aligned.
  const std::string stamped = eng::Format("[%8.2f] %s", eng::Time::time, line.c_str());
  lines().push_back(stamped);
  if (echo) std::printf("%s\n", stamped.c_str());
}

// Only the fact of the event is used. Another creation before the fight order empties the list
// again, so the line names the attackers announced since the last one.
void WargameReporter::OnCreateCaptain(const int&, const int&, const CaptainM&, const eng::Vector3&) {
  pursuitPending_ = true;
  attackers_.clear();
}

// The clock sends the fight order right after the attackers are made: the pursuit is complete.
void WargameReporter::OnFight(const std::any&) {
  // A fight order with no pursuit open is ignored, which keeps a repeated order from printing or
  // counting the same pursuit twice.
  if (!pursuitPending_) return;
  pursuitPending_ = false;
  ++pursuits;
  PlayerManager* pm = Singleton::playerManager.get();
  std::string names;
  for (const std::string& n : attackers_) names += (names.empty() ? "" : ", ") + n;
  // The number shown is the player manager's own war number; the local count stands in only when
  // there is no manager.
  Print(eng::Format("pursuit %d: %zu attacker%s: %s", pm ? pm->gameTypewarNum : pursuits, attackers_.size(),
                    attackers_.size() == 1 ? "" : "s", names.c_str()));
}

void WargameReporter::OnEndWar(const std::any& obs) {
  // The pointer form of any_cast gives null for another type instead of throwing. Only a
  // std::string equal to "playerDie" is a loss; any other payload counts as a regroup.
  const auto* text = std::any_cast<std::string>(&obs);
  if (text && *text == "playerDie") {
    ++losses;
    Print("flagship lost: the fleet returns to the last station");
  } else {
    ++regroups;
    PlayerManager* pm = Singleton::playerManager.get();
    Print(eng::Format("fleet regrouped: %zu ship%s", pm ? pm->_PlayerShipList.size() : 0,
                      pm && pm->_PlayerShipList.size() == 1 ? "" : "s"));
  }
}

// The kind travels as an int because this class's header does not include the feed's; the cast
// here undoes the one made in OnEnable.
void WargameReporter::OnNews(int kind, const std::string& text) {
  switch ((WarInfoFeed::Kind)kind) {
    case WarInfoFeed::Kind::Attacker:
      // Attackers announced while no pursuit is open are dropped, which is why this component has
      // to hear the creation event first.
      if (pursuitPending_) attackers_.push_back(text);
      return;
    case WarInfoFeed::Kind::Destroyed:
      ++kills;
      Print("destroyed " + text);
      return;
    case WarInfoFeed::Kind::Captured:
      ++captures;
      Print("captured " + text + ": it joins the fleet");
      return;
    case WarInfoFeed::Kind::Salvage:
      ++salvages;
      Print("salvage " + Plain(text));
      return;
    case WarInfoFeed::Kind::Message: {
      // Kills, captures and losses have lines of their own.
      const std::string plain = Plain(text);
      // Compared without colour tags, so a coloured message still matches. The texts must equal
      // the senders' wording exactly, or the event gets a second line.
      if (plain == "击毁敌舰，开始搜寻飞船" || plain == "俘虏敌舰，加入我方舰队" ||
          plain == "旗舰被击毁，重新回到起点")
        return;
      Print("message " + plain);
      return;
    }
  }
}

// The returned line has no time stamp; the copy that goes through Print does. Without a player the
// funds, experience and rank are 0, and a rank outside the title list leaves the title empty.
// Regroups are counted but not listed here.
std::string WargameReporter::Summary() {
  CaptainDateX* player = PlayerManager::PlayerCaptain();
  StringManager* strings = Singleton::stringManager.get();
  const int rank = player ? player->captainDateX_shipLevel : 0;
  const std::string title =
      strings && rank >= 0 && rank < (int)strings->junXianLvStringList.size() ? strings->junXianLvStringList[(size_t)rank] : "";
  const std::string line = eng::Format(
      "summary: pursuits %d, kills %d, captures %d, salvage %d, flagship lost %d, funds %.0f, experience %.0f, rank %d %s",
      pursuits, kills, captures, salvages, losses, player ? player->captainDateX_money : 0.0f,
      player ? player->captainDateX_Exp : 0.0f, rank, title.c_str());
  Print(line);
  return line;
}
