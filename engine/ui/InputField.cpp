/*
 * Edits a line of text while the field has focus. Selecting or activating the field sets focused_,
 * ProcessTyping then applies the typed characters to text, and deselecting, disabling or Enter
 * leads to EndEdit. The string in text never holds the caret: ShowText adds it only to the copy
 * given to the Text component.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace eng {

ENG_REGISTER(InputField, Selectable) {
  t.field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .field("readOnly", &InputField::readOnly)
      .field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit);
}

namespace {
// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é", C3 A9,
// count as one.
int CodepointCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// Removes bytes from the end up to and including a lead byte, so no half character is left behind.
void PopCodepoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = (unsigned char)s.back();
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  Select();
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (focused_) EndEdit();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (focused_) EndEdit();
}

void InputField::OnDisable() {
  if (focused_) EndEdit();
  Selectable::OnDisable();
}

// Focus is cleared before the callback, so a handler that deselects or disables the field does not
// end the edit a second time.
void InputField::EndEdit() {
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(this, text);
}

// Characters after a line break in the same batch are dropped: "ab", Enter, "cd" adds only "ab".
// onValueChanged fires at most once per batch, before onEndEdit, and not at all if the text ends
// up as it began.
void InputField::ProcessTyping(const std::string& typed) {
  if (!focused_ || typed.empty()) return;
  if (readOnly || !IsInteractable()) return;
  std::string before = text;
  bool ended = false;
  for (size_t i = 0; i < typed.size() && !ended;) {
    size_t start = i;
    uint32_t cp = DecodeUtf8(typed, i);
    if (cp == '\b') {
      PopCodepoint(text);
    } else if (cp == '\n' || cp == '\r') {
      ended = true;
    } else if (cp >= 0x20 && cp != 0x7F && (characterLimit <= 0 || CodepointCount(text) < characterLimit)) {
      text.append(typed, start, i - start);
    }
  }
  if (text != before) onValueChanged.Invoke(this, text);
  if (ended) {
    EventSystem::SetSelectedGameObject(nullptr);  // deselecting ends the edit
    // Covers the case where clearing the selection did not reach OnDeselect, as when this field
    // was not the selected object.
    if (focused_) EndEdit();
  }
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) {
    t->supportRichText = false;
    // The caret blinks twice a second at the end of the text.
    bool caret = focused_ && std::fmod(Time::unscaledTime, 1.0f) < 0.5f;
    t->text = caret ? text + "|" : text;
  }
  if (Graphic* p = placeholder.get()) p->rendererAlpha = text.empty() && !focused_ ? 1.0f : 0.0f;
}

void InputField::LateUpdate() { ShowText(); }

}  // namespace eng
