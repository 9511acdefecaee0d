// The interfaces a component implements to receive pointer and selection events from the
// EventSystem. A game component inherits the ones it needs next to its behaviour base:
//
//   class ButtonMouseState : public eng::MonoBehaviour, public eng::IPointerEnterHandler,
//                            public eng::IPointerExitHandler { ... };
//
// Events go to active, enabled components (an exit also reaches a component whose object was just
// deactivated, so enter and exit always pair up); each call runs under World::SafeCall.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

// Enter and exit reach every object from the widget under the pointer up to its root: a parent
// hears enter when the pointer comes over any of its children, and exit when it leaves all of them.
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// Down goes to the first object from the hit widget upwards that handles it; up goes to the same
// object when the pointer is released, wherever the pointer is then.
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Click: released over the object that took the press.
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Called on the drag target when a press begins, before any drag: a handler may turn the drag
// threshold off so that dragging starts with the first movement (a slider does).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// Selection follows presses: pressing a selectable widget selects it, pressing elsewhere deselects.
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect() = 0;
};

}  // namespace eng
