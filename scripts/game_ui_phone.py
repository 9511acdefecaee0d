"""The phone panel of the in-game interface (GameUI shows it on a phone): the climb and descend
hold buttons, whose values reach the flagship through PhoneUI.ApplyClimb, and the rear-view
button, on the right above the battle panel's orders so a fight never hides them. Placed by
scripts/make_game_ui.py."""
from make_game_ui import TXT, image, panel, rect, ref, stretch, text

ROOT = "PhoneUI"
JOYSTICK = f"{ROOT}/Joystick"


def hold_button(name, kind, label, pos, events, highlight_field):
    path = f"{JOYSTICK}/{name}"
    fields = {highlight_field: ref(f"{path}/Highlight")}
    for event in events:
        fields[event] = {"calls": [{"target": ref(ROOT), "method": "ApplyClimb"}]}
    return {"name": name, "components": [
        rect((1, 0), pivot=(0.5, 0.5), pos=pos, size=(120, 120)),
        image([0.1, 0.2, 0.35, 0.7], raycast=True), {"type": kind, "fields": fields}],
        "children": [
            {"name": "Highlight", "active": False, "components": [stretch(), image([0.3, 0.9, 1, 0.45])]},
            {"name": "Text", "tag": TXT, "components": [stretch(), text(label, 28)]}]}


def phone_ui():
    return {"name": ROOT, "active": False, "components": [stretch(), {"type": "PhoneUI", "fields": {
        "joystickInterface": ref(JOYSTICK, "AnimatedPanel"),
        "joyUpbtn": ref(f"{JOYSTICK}/Up", "LongPressUPButton"),
        "joyDownbtn": ref(f"{JOYSTICK}/Down", "LongPressDownButton")}}],
        "children": [{"name": "Joystick", "components": [stretch(), panel(True)], "children": [
            hold_button("Up", "LongPressUPButton", "上升", (-110, 640), ["OnPointerDownUp", "OnPointerUpUp"],
                        "imagUplongpress"),
            hold_button("Down", "LongPressDownButton", "下降", (-110, 500), ["OnPointerDownDown", "OnPointerUpDown"],
                        "imagDownlongpress"),
            hold_button("View", "LongPressViewButton", "后视", (-250, 570), [], "imagDownlongpress")]}]}
