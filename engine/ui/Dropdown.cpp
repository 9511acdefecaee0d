/*
 * Keeps a chosen index within the options, shows that option in the caption, and builds a
 * temporary list to choose from. Show creates a blocker and a list under the topmost enabled
 * canvas; their buttons call back into Hide and set_value. Changes of value by code or by choice
 * go through Set, which refreshes the caption before it notifies.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER(OptionData, void) { t.field("text", &OptionData::text).field("image", &OptionData::image); }

ENG_REGISTER(Dropdown, Selectable) {
  t.field("captionText", &Dropdown::captionText)
      .field("captionImage", &Dropdown::captionImage)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value_)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("itemFontSize", &Dropdown::itemFontSize)
      .field("listColor", &Dropdown::listColor)
      .field("itemTextColor", &Dropdown::itemTextColor);
}

void Dropdown::Set(int v, bool notify) {
  int n = (int)options.size();
  // With three options, 7 becomes 2 and -1 becomes 0; with none the value is 0.
  int c = n == 0 ? 0 : (v < 0 ? 0 : (v >= n ? n - 1 : v));
  if (c == value_) return;
  value_ = c;
  // The value and caption are updated first, so a listener that reads them sees the new choice.
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(this, value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  // The current index may only now have an option: after the first options are added to an empty
  // dropdown, the caption shows option 0.
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Set directly, so clearing does not fire onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The options are public and can shrink under the value, so the index is checked here; one out
  // of range clears the caption.
  const OptionData* o = value_ >= 0 && value_ < (int)options.size() ? &options[value_] : nullptr;
  if (Text* t = captionText.get()) t->text = o ? o->text : "";
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : nullptr;
    bool show = o && o->image;
    if (i->enabled() != show) i->set_enabled(show);
  }
}

namespace {
GameObject* MakeChild(const std::string& name, Transform* parent) {
  auto* g = GameObject::Create(name);
  g->transform()->SetParent(parent, false);
  g->AddComponent<RectTransform>();
  return g;
}
}  // namespace

void Dropdown::Show() {
  if (list_ || !IsActive() || !IsInteractable() || options.empty()) return;
  Canvas* canvas = nullptr;
  for (GameObject* g = gameObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
  RectTransform* self = GetComponent<RectTransform>();
  // Nothing has been created yet, so leaving here needs no clean-up.
  if (!canvas || !self) return;
  RectTransform* root = canvas->rectTransform();
  Transform* rootT = canvas->transform();

  // A full-screen transparent button under the list: a press outside the list closes it.
  GameObject* blocker = MakeChild("Blocker", rootT);
  auto* brt = blocker->GetComponent<RectTransform>();
  brt->anchorMin = {0, 0};
  brt->anchorMax = {1, 1};
  brt->sizeDelta = {0, 0};
  blocker->AddComponent<Image>()->color = Color::clear();
  // The listeners hold a Ref instead of a plain pointer, so a dropdown that is gone is noticed
  // when they run.
  Ref<Dropdown> me(this);
  blocker->AddComponent<Button>()->onClick.AddListener([me] {
    if (Dropdown* d = me.get()) d->Hide();
  });
  blocker_ = Ref<GameObject>(blocker);

  // The list hangs from the dropdown's lower-left corner, as wide as the dropdown.
  Vector3 corners[4];
  self->GetWorldCorners(corners);
  Vector3 local = rootT->InverseTransformPoint(corners[0]);
  Rect rootRect = root->rect();
  float width = self->rect().width;
  // Created after the blocker, so it is a later child of the root, drawn above it and hit first.
  GameObject* list = MakeChild("Dropdown List", rootT);
  auto* lrt = list->GetComponent<RectTransform>();
  lrt->anchorMin = lrt->anchorMax = {0, 0};
  lrt->pivot = {0, 1};
  lrt->sizeDelta = {width, itemHeight * options.size()};
  // The anchor is the root's lower-left corner, while local is measured from the root's origin.
  // With xMin at -960, a local x of -200 becomes 760.
  lrt->anchoredPosition = {local.x - rootRect.xMin(), local.y - rootRect.yMin()};
  list->AddComponent<Image>()->color = listColor;
  list_ = Ref<GameObject>(list);

  int size = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 14);
  for (int i = 0; i < (int)options.size(); ++i) {
    GameObject* item = MakeChild("Item " + std::to_string(i), list->transform());
    auto* irt = item->GetComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    irt->sizeDelta = {0, itemHeight};
    // Items hang from the top edge of the list: at a height of 40, item 2 sits at -80.
    irt->anchoredPosition = {0, -itemHeight * i};
    // A faint band behind the chosen option and the one under the pointer.
    item->AddComponent<Image>()->color = {1, 1, 1, 0.25f};
    auto* b = item->AddComponent<Button>();
    b->colors.normalColor = {1, 1, 1, i == value_ ? 1.0f : 0.0f};
    b->colors.highlightedColor = {1, 1, 1, 0.7f};
    b->colors.pressedColor = {1, 1, 1, 1};
    b->onClick.AddListener([me, i] {
      if (Dropdown* d = me.get()) {
        // The list closes before the value is set, so a listener finds it closed and can open it
        // again.
        d->Hide();
        d->set_value(i);
      }
    });
    GameObject* label = MakeChild("Item Label", item->transform());
    auto* lrt2 = label->GetComponent<RectTransform>();
    lrt2->anchorMin = {0, 0};
    lrt2->anchorMax = {1, 1};
    // The anchors stretch the label to the item, and -20 makes it 20 reference pixels narrower.
    lrt2->sizeDelta = {-20, 0};
    auto* t = label->AddComponent<Text>();
    t->text = options[i].text;
    t->fontSize = size;
    t->color = itemTextColor;
    t->alignment = TextAnchor::MiddleLeft;
    t->raycastTarget = false;
  }
}

void Dropdown::Hide() {
  // An empty Ref is skipped, so calling this on a closed dropdown does no harm.
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* g = r->get()) {
      // Deactivating first takes the object out of the interface at once, whenever the destruction
      // itself happens.
      g->SetActive(false);
      World::Destroy(g);
    }
    r->Reset();
  }
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list and blocker are children of the canvas, not of the dropdown, so they would stay on
  // screen if not removed here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace eng
