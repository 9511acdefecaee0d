// Text reveal: over the tween the new text replaces the old one unit at a time from the front.
// A unit is one UTF-8 character (一 is one unit, not three bytes) or one whole rich-text tag such
// as <color=#FF0000> or </color>, so a tag never shows half-typed. Tags left open by a partial
// text are closed at its end so the widget never sees unbalanced markup.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng {

class TextTween : public TweenCore {
 public:
  // `get` may be empty: the reveal then starts from an empty text.
  TextTween(std::function<std::string()> get, std::function<void(const std::string&)> set, std::string text,
            float duration);

  // The units of a text, in order; joining them gives the text back.
  static std::vector<std::string> Units(const std::string& text);
  // The first `shown` units of `to` followed by the units of `from` after that point.
  static std::string Compose(const std::vector<std::string>& from, const std::vector<std::string>& to,
                             size_t shown);

 protected:
  void Begin() override;
  void Apply(float e) override;

 private:
  std::function<std::string()> get_;
  std::function<void(const std::string&)> set_;
  std::string text_, start_;
  std::vector<std::string> to_, from_;
  size_t lastShown_ = size_t(-1);
};

}  // namespace eng
