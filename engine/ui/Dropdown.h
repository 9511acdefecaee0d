// A Selectable showing one of its options; pressing it opens the list of options under it (drawn
// over everything on its canvas), and choosing one sets `value` and closes the list; a press
// anywhere else closes it too. onValueChanged fires only when the value really changes. The list is
// built in code from the look fields below, and removed when it closes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class GameObject;
class Image;
class Text;

struct OptionData {
  ENG_RECORD(OptionData)
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Dropdown)
 public:
  Ref<Text> captionText;
  Ref<Image> captionImage;
  std::vector<OptionData> options;
  UIEvent<int> onValueChanged;
  // The list's look (reference pixels).
  float itemHeight = 40;
  int itemFontSize = 0;  // 0: the caption's size
  Color listColor{0.15f, 0.15f, 0.18f, 0.95f};
  Color itemTextColor{1, 1, 1, 1};

  int value() const { return value_; }
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return (bool)list_; }

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace eng
