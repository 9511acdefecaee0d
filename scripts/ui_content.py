"""Builders for interface objects in scene JSON, shared by the scene generators.

Every widget is placed by its centre relative to the centre of its parent (anchors and pivot at
0.5), in reference pixels of a canvas 1920 wide (1080 high at 16:9, more in a narrower window: the
scaler matches the width). Colours are [r, g, b, a] in 0..1. No text the player reads is smaller
than MIN_FONT, which is 12 screen pixels in a 1024-wide window.
"""
import json

PANEL = [0.03, 0.07, 0.13, 0.88]
FRAME = [0.0, 0.61, 1.0, 1.0]
BUTTON = [0.05, 0.22, 0.40, 0.92]
TEXT = [0.88, 0.95, 1.0, 1.0]
MENU_BLUE = [0.0, 156 / 255, 1.0, 1.0]
MIN_FONT = 23
WHITE = [1, 1, 1, 1]
# Menu buttons' tint: the menu's own look (MuenButton) colours the image on top of it.
BUTTON_COLORS = {"normalColor": WHITE, "highlightedColor": [0.85, 0.95, 1, 1], "pressedColor": [0.7, 0.8, 0.9, 1],
                 "disabledColor": [0.5, 0.5, 0.5, 0.6], "colorMultiplier": 1, "fadeDuration": 0.1}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def calls(target, method):
    return {"calls": [{"target": ref(target), "method": method}]}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                                 "anchoredPosition": [0, 0]}}


def canvas(name, children, components=(), order=0, active=True):
    return {
        "name": name,
        "layer": "UI",
        "active": active,
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"sortingOrder": order}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0}},
        ] + list(components),
        "children": children,
    }


def text(name, value, pos=(0, 0), size=(400, 60), font=26, color=TEXT, align="MiddleCenter", raycast=False):
    return {"name": name, "layer": "UI", "components": [
        rect(pos, size),
        {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": align, "color": color,
                                    "raycastTarget": raycast}},
    ]}


def image(name, pos, size, color=PANEL, sprite=None, raycast=True, children=(), extra=()):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        fields["preserveAspect"] = True
    return {"name": name, "layer": "UI",
            "components": [rect(pos, size), {"type": "Image", "fields": fields}] + list(extra),
            "children": list(children)}


def button(name, label, pos, size=(320, 64), kind="Button", on_click=None, font=28, extra=(), label_name="Text",
           color=BUTTON):
    """A button with its label in a child; a MuenButton colours its own image, so it starts in its normal blue."""
    if kind == "MuenButton" and color is BUTTON:
        color = MENU_BLUE
    fields = {"colors": BUTTON_COLORS}
    if on_click:
        fields["onClick"] = on_click
    return {"name": name, "layer": "UI", "components": [
        rect(pos, size),
        {"type": "Image", "fields": {"color": color}},
        {"type": kind, "fields": fields},
    ] + list(extra), "children": [
        {"name": label_name, "layer": "UI", "components": [
            stretch(),
            {"type": "Text", "fields": {"text": label, "fontSize": font, "alignment": "MiddleCenter", "color": TEXT,
                                        "raycastTarget": False}}]},
    ]}


def toggle(path, label, pos, group, on, size=(220, 48)):
    """A toggle at the full scene path `path`, a member of the ToggleGroup on the object at `group`."""
    name = path.rsplit("/", 1)[-1]
    return {"name": name, "layer": "UI", "components": [
        rect(pos, size),
        {"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
        {"type": "Toggle", "fields": {"isOn": on, "group": ref(group), "graphic": ref(f"{path}/Box/Check")}},
    ], "children": [
        {"name": "Box", "layer": "UI", "components": [rect((-size[0] / 2 + 20, 0), (32, 32)),
                                                    {"type": "Image", "fields": {"color": BUTTON}}],
         "children": [{"name": "Check", "layer": "UI", "components": [
             rect((0, 0), (20, 20)), {"type": "Image", "fields": {"color": FRAME, "raycastTarget": False}}]}]},
        text("Label", label, (22, 0), (size[0] - 50, size[1]), 24, align="MiddleLeft"),
    ]}


def group_of_toggles(name, pos, size, toggles):
    """An object holding a ToggleGroup (one always on) and its toggles."""
    return {"name": name, "layer": "UI", "components": [
        rect(pos, size), {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], "children": toggles}


def slider(path, label, pos, value, width=420, min_value=0.0, max_value=1.0):
    """A slider under the object at `path` (its full scene path) with a label to its left."""
    name = path.rsplit("/", 1)[-1]
    return {"name": name, "layer": "UI", "components": [
        rect(pos, (width, 28)),
        {"type": "Slider", "fields": {"minValue": min_value, "maxValue": max_value, "value": value,
                                      "fillRect": ref(f"{path}/Fill Area/Fill"),
                                      "handleRect": ref(f"{path}/Handle Area/Handle")}},
    ], "children": [
        {"name": "Background", "layer": "UI", "components": [stretch(),
                                                             {"type": "Image", "fields": {"color": BUTTON}}]},
        {"name": "Fill Area", "layer": "UI", "components": [stretch()], "children": [
            {"name": "Fill", "layer": "UI", "components": [
                stretch(), {"type": "Image", "fields": {"color": FRAME, "raycastTarget": False}}]}]},
        {"name": "Handle Area", "layer": "UI", "components": [stretch()], "children": [
            {"name": "Handle", "layer": "UI", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [24, 12]}},
                {"type": "Image", "fields": {"color": WHITE}}]}]},
        # Clear of the handle, which stands half its width out of the bar at either end.
        text("Label", label, (-width / 2 - 124, 0), (200, 40), 24, align="MiddleRight"),
    ]}


def panel(name, pos, size, children, shown=False, color=PANEL, extra=()):
    """An animated panel: a framed backdrop that appears and disappears."""
    return {"name": name, "layer": "UI", "active": True, "components": [
        rect(pos, size),
        {"type": "Image", "fields": {"color": color}},
        {"type": "CanvasGroup"},
        {"type": "AnimatedPanel", "fields": {"startShown": shown}},
    ] + list(extra), "children": [
        {"name": "Frame", "layer": "UI", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 4], "anchoredPosition": [0, 0]}},
            {"type": "Image", "fields": {"color": FRAME, "raycastTarget": False}}]},
    ] + children}


def dump(value, indent=0):
    """JSON with every value that fits on a line of 110 characters kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
