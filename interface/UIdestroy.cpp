/*
 * Counts down the hold time, then starts alpha tweens on background and text, and destroys the
 * message's root when the text's fade completes. Start sizes the text and finds the background
 * image that Update later fades.
 */
#include "interface/UIdestroy.h"

#include "core/ContentFault.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER(UIdestroy, eng::MonoBehaviour) {
  t.field("destroyUIob", &UIdestroy::destroyUIob)
      .field("destroyText", &UIdestroy::destroyText)
      .field("timer", &UIdestroy::timer)
      .field("dimage", &UIdestroy::dimage);
}

std::vector<std::string> UIdestroy::CheckTemplate() {
  std::string error;
  const eng::GameObject* root = eng::Resources::TryLoad(kTemplate, &error);
  if (!root) return {error};
  const std::string file = eng::Resources::DisplayPath(eng::Resources::FilePath(kTemplate));
  const UIdestroy* message = root->GetComponent<UIdestroy>();
  if (!message) return {content_fault::Fault(file, root, "UIdestroy", "destroyText", "the root carries no UIdestroy")};
  // From here faults are collected, so two unset fields are both reported in one run.
  std::vector<std::string> errors;
  if (!message->destroyUIob) errors.push_back(content_fault::Fault(file, root, "UIdestroy", "destroyUIob", "not set"));
  if (!message->destroyText) errors.push_back(content_fault::Fault(file, root, "UIdestroy", "destroyText", "not set"));
  return errors;
}

void UIdestroy::Start() {
  dimage = GetComponent<eng::Image>();
  if (eng::Text* text = destroyText.get()) {
    eng::RectTransform* rect = text->rectTransform();
    // The height is read before it is replaced: a text 60 high gets a size delta of 360.
    rect->sizeDelta = eng::Vector2(400, rect->rect().height + 300);
    text->fontSize = 26;
  }
}

void UIdestroy::Update() {
  timer -= eng::Time::deltaTime;
  if (timer > 0) return;
  // Keeps the fade from starting again on the next frame; the root is due to go after 8 s, long
  // before 999 s run out.
  timer = kFading;
  eng::Ref<eng::Transform> root = destroyUIob;
  if (eng::Image* image = dimage.get()) {
    eng::Tweens::Alpha([image] { return image->color; }, [image](const eng::Color& c) { image->color = c; }, 0, kHold)
        .SetTarget(image);
  }
  eng::Text* text = destroyText.get();
  if (!text) {
    // Without a text there is no tween to end the message, so a delayed destroy gives it the same
    // lifetime.
    if (eng::Transform* t = root.get()) eng::Destroy(t->gameObject(), kHold);
    return;
  }
  // The cubic ease keeps the text readable for longer: halfway through, an alpha that began at 1
  // is still 0.875.
  eng::Tweens::Alpha([text] { return text->color; }, [text](const eng::Color& c) { text->color = c; }, 0, kHold)
      .SetEase(eng::Ease::InCubic)
      .SetTarget(text)
      .OnComplete([root] {
        if (eng::Transform* t = root.get()) eng::Destroy(t->gameObject());
      });
}
