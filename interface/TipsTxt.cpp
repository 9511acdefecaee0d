/*
 * Projects a world object's position to the screen each frame and moves the label to the matching
 * point of the root canvas. Update relies on the canvas and rectangle that Start looks up, and
 * skips the frame while either is missing. A separate static check tests the label's template.
 */
#include "interface/TipsTxt.h"

#include "core/ContentFault.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

ENG_REGISTER(TipsTxt, eng::MonoBehaviour) {
  t.field("targetUIobtran", &TipsTxt::targetUIobtran)
      .field("canvas", &TipsTxt::canvas)
      .field("rect", &TipsTxt::rect)
      .field("EnemySceenPosition", &TipsTxt::EnemySceenPosition)
      .field("tiptext", &TipsTxt::tiptext);
}

// Each fault returns at once because the next check needs what this one found; an empty list means
// the template passed.
std::vector<std::string> TipsTxt::CheckTemplate() {
  std::string error;
  const eng::GameObject* root = eng::Resources::TryLoad(kTemplate, &error);
  if (!root) return {error};
  const std::string file = eng::Resources::DisplayPath(eng::Resources::FilePath(kTemplate));
  const TipsTxt* label = root->GetComponent<TipsTxt>();
  if (!label) return {content_fault::Fault(file, root, "TipsTxt", "tiptext", "the root carries no TipsTxt")};
  if (!label->tiptext) return {content_fault::Fault(file, root, "TipsTxt", "tiptext", "not set")};
  return {};
}

void TipsTxt::Start() {
  if (eng::Canvas* own = GetComponentInParent<eng::Canvas>()) canvas = own->rootCanvas();
  rect = GetComponent<eng::RectTransform>();
}

void TipsTxt::Update() {
  eng::Transform* target = targetUIobtran.get();
  eng::Camera* camera = eng::Camera::main();
  eng::Canvas* root = canvas.get();
  eng::RectTransform* own = rect.get();
  if (!target || !camera || !root || !own) return;
  const eng::Vector3 screen = camera->WorldToScreenPoint(target->position());
  // A point behind the camera can still project to a screen position, a mirrored one, so the depth
  // has to be tested first.
  if (screen.z < 0) return;  // behind the camera
  // A target that lands at (120, 40) in the canvas puts the label at (120, 140).
  eng::Vector2 local;
  if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(root->rectTransform(), {screen.x, screen.y},
                                                                      root->worldCamera.get(), local))
    return;
  // The label's parent is the root canvas, so a point of the canvas's rectangle is a local position.
  own->transform()->set_localPosition(eng::Vector3(local.x, local.y + 100, 0));
}
