// Base of the widgets the player operates (Button, Toggle, Slider, InputField, Dropdown): whether it
// is interactable, and its selection state — Normal, Highlighted (a pointer over it), Pressed (a
// pointer pressed on it and still over it) or Disabled (not interactable, here or through a
// CanvasGroup above). Each time the state changes, and when the widget is enabled, it calls
// DoStateTransition; the standard transition tints the target graphic (the Graphic on its own
// object when none is set). Game widgets override DoStateTransition to add their own look, calling
// the base first to keep the tint.
//
// The event system re-evaluates every visible widget once a frame, so writing `interactable` (or a
// group's flag) directly is enough to grey a widget out.
#pragma once
#include "engine/scene/Ref.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public MonoBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENG_COMPONENT(Selectable)
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Interactable here and in every CanvasGroup above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return inside_ > 0; }
  bool isPointerDown() const { return down_ > 0; }
  bool hasSelection() const { return selected_; }
  // Makes this the event system's selected object.
  void Select();
  // The graphic the tint goes to.
  Graphic* tintTarget() const;

  // Re-evaluates the state, calls DoStateTransition on a change and moves the tint's fade on.
  void UpdateState();
  // The interface's pass tells each widget whether the CanvasGroups above it allow interaction, so
  // the state need not walk up every frame.
  void SetGroupsAllowInteraction(bool allow) { groupsAllow_ = allow; }

  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // `instant`: jump to the state's look (enabling) rather than fade.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  int inside_ = 0;  // pointers over it
  int down_ = 0;    // pointers pressed on it
  bool selected_ = false;
  bool groupsAllow_ = true;
  bool applied_ = false;
  SelectionState appliedState_ = SelectionState::Normal;
  Color tintFrom_ = Color::white(), tintTo_ = Color::white();
  float tintT_ = 1;
};

}  // namespace eng
