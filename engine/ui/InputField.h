// A one-line text box. Pressing it focuses it (it becomes the selected object); while focused, the
// text typed each frame (Input::inputString) is appended, Backspace removes the last character and
// Return ends the edit. onValueChanged fires for each change the player makes; onEndEdit fires once
// when the edit ends — Return, or focus moving elsewhere (a press outside, another selection,
// deactivation). Writing `text` from code fires nothing.
//
// The text shows through textComponent (rich text off there, so typed angle brackets stay as
// typed) with a caret while focused; the placeholder shows while the text is empty.
#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;
class Text;

class InputField : public Selectable {
  ENG_COMPONENT(InputField)
 public:
  std::string text;
  int characterLimit = 0;  // code points; 0 is no limit
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // The event system hands the focused field each frame's typing.
  void ProcessTyping(const std::string& typed);

  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void EndEdit();
  void ShowText();
  bool focused_ = false;
};

}  // namespace eng
