"""The in-game menu of the game scenes (pause menu, save panel, settings), as one canvas object
for a scene generator to add to its objects, and the scene's copy of UI/GameUI pointed at it:

    from menu_content import game_ui, menu_canvas
    objects += [game_ui(), menu_canvas()]
"""
from ui_content import button, canvas, group_of_toggles, panel, ref, slider, text, toggle

ROOT = "MuenCanvas"


def menu_panel():
    kids = [text("Title", "菜单", (0, 200), (300, 60), 36)]
    for i, (name, label) in enumerate([("save", "保存游戏"), ("settings", "游戏设置"), ("toMain", "返回主菜单"),
                                       ("back", "返回游戏")]):
        kids.append(button(name, label, (0, 100 - i * 90), (300, 64), kind="MuenButton", font=28))
    return panel("menu", (0, 0), (460, 520), kids)


def save_panel():
    kids = [text("Title", "保存游戏", (0, 240), (400, 60), 36)]
    for s in range(3):
        kids.append(button(f"slot{s}", "空", (0, 120 - s * 120), (460, 96), kind="MuenButton", font=24))
    kids.append(button("close", "关闭", (0, -240), (220, 60), kind="MuenButton", font=26))
    return panel("savePanel", (0, 0), (620, 600), kids)


def settings_panel():
    p = f"{ROOT}/settingPanel"
    kids = [text("Title", "游戏设置", (0, 310), (400, 60), 36)]
    pairs = [("color", "色彩增强", ("开启", "关闭"), True), ("quality", "画质", ("高", "低"), True),
             ("blend", "混合效果", ("开启", "关闭"), True), ("mouseView", "鼠标视角", ("开启", "关闭"), True)]
    for i, (name, label, (a, b), first_on) in enumerate(pairs):
        y = 250 - i * 64
        kids.append(text(f"{name}Label", label, (-250, y), (200, 48), 24, align="MiddleRight"))
        g = f"{p}/{name}"
        kids.append(group_of_toggles(name, (80, y), (420, 56), [
            toggle(f"{g}/on", a, (-100, 0), g, first_on, (180, 48)),
            toggle(f"{g}/off", b, (100, 0), g, not first_on, (180, 48)),
        ]))
    sliders = [("colorSlider", "色彩", 2.0, 0, 4), ("lightSlider", "光色", 0.5, 0, 1), ("skySlider", "星空亮度", 1.0, 0, 2),
               ("music", "音乐", 0.5, 0, 1), ("audio", "音效", 0.6, 0, 1), ("voice", "语音", 0.7, 0, 1)]
    for i, (name, label, value, lo, hi) in enumerate(sliders):
        kids.append(slider(f"{p}/{name}", label, (80, -20 - i * 50), value, 420, lo, hi))
    kids.append(button("close", "关闭", (0, -320), (220, 60), kind="MuenButton", font=26))
    fields = {
        "openColor": ref(f"{p}/color/on"), "closeColor": ref(f"{p}/color/off"),
        "openQuilty": ref(f"{p}/quality/on"), "closeQuilty": ref(f"{p}/quality/off"),
        "openBlend": ref(f"{p}/blend/on"), "closeBlend": ref(f"{p}/blend/off"),
        "mouseViewOpen": ref(f"{p}/mouseView/on"), "mouseViewClose": ref(f"{p}/mouseView/off"),
        "colorSlider": ref(f"{p}/colorSlider"), "lightColorSlider": ref(f"{p}/lightSlider"),
        "glaxlightSlider": ref(f"{p}/skySlider"),
        "muenmusiceVolume": ref(f"{p}/music"), "muenaudioVolume": ref(f"{p}/audio"), "muenyuyinVolume": ref(f"{p}/voice"),
        "closegamesetting": ref(f"{p}/close"),
    }
    return panel("settingPanel", (0, 0), (900, 720), kids, extra=[{"type": "MuenSettingUI", "fields": fields}])


def menu_canvas():
    r = lambda path: ref(f"{ROOT}/{path}")
    menu = {"type": "MuenUI", "fields": {
        "muenUIInterface": r("menu"),
        "saveGameBtn": r("menu/save"), "setGameBtn": r("menu/settings"),
        "tomainGameBtn": r("menu/toMain"), "backGameBtn": r("menu/back"),
        "savePlaneInterface": r("savePanel"),
        "save0btn": r("savePanel/slot0"), "save1btn": r("savePanel/slot1"), "save2btn": r("savePanel/slot2"),
        "closeSaveBtn": r("savePanel/close"),
        "save0text": r("savePanel/slot0/Text"), "save1text": r("savePanel/slot1/Text"),
        "save2text": r("savePanel/slot2/Text"),
        "muenSettingInterface": r("settingPanel"),
        "muenSettingUI": r("settingPanel"),
        "zantingText": r("paused"),
    }}
    # In the HUD's top row, between its buttons and the labels at the top centre (markers, hologram).
    paused = text("paused", "游戏暂停", (0, 0), (232, 48), 40, [1, 0.922, 0.016, 1])
    paused["components"][0]["fields"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                              "anchoredPosition": [-332, -24]})
    paused["active"] = False
    return canvas(ROOT, [paused, menu_panel(), save_panel(), settings_panel()], components=[menu], order=20)


def game_ui():
    """The scene's UI/GameUI: the HUD's menu button and the settings panel's close button both find
    the menu through it (GameUI.muenUI, ShipStationUI.muenUI)."""
    return {"instance": "UI/GameUI", "name": "GameUI",
            "overrides": {"GameUI": {"muenUI": ref(ROOT)}, "ShipStationUI": {"muenUI": ref(ROOT)}}}
