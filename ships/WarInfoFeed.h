// What the battles report as it happens: every floating message the battle code shows (kills,
// captures, salvage, the boss alarm, the loss of the flagship), plus the facts behind them that a
// message does not carry (which ship died, which attackers a pursuit made). The messages appear as
// "UI/warinfoText" under the battle panel when the scene has one; the headless run's reporter and
// tests listen here.
//
// Listeners are called in the order they were added, synchronously, inside the battle code.
#pragma once
#include <functional>
#include <string>

namespace eng {
struct Color;
}

class WarInfoFeed {
 public:
  enum class Kind {
    Message,    // a floating message, text as shown (with its colour tags)
    Destroyed,  // an AI ship destroyed; text: the ship's name
    Captured,   // an AI ship captured into the fleet; text: the ship's name
    Salvage,    // a salvage message; text as shown
    Attacker,   // an attacker made for the current pursuit; text: the ship's name
  };
  using Listener = std::function<void(Kind kind, const std::string& text)>;

  static int Add(Listener listener);
  static void Remove(int id);
  static void Send(Kind kind, const std::string& text);
  // Shows a floating message ("UI/warinfoText" under the battle panel) and sends it with `kind`
  // (Message or Salvage).
  static void FloatingMessage(const std::string& text, Kind kind = Kind::Message);
  // The same with the message's text in `color` instead of the template's.
  static void FloatingMessage(const std::string& text, const eng::Color& color, Kind kind = Kind::Message);
  // Tests: no listeners.
  static void Clear();
};
