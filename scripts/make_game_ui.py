#!/usr/bin/env python3
"""Writes the in-game interface's templates into content/resources/UI/:

  UI/GameUI        the canvas root of both game scenes (GameUI, the flight HUD's banner, tips and
                   hologram parts, the battle panel's message column, the docked-station menu, the
                   hail dialogue, the phone panel and the full-screen fade)
  UI/warinfoText   a floating message
  UI/TipsTxt       a world label
  UI/ShipPosUI     an arrival banner (PreFabManeger.shipPosUiPrefab)
  UI/PlayerTips    a tip entry of the tips feed (PreFabManeger.playerTipsPrefab)
  UI/EditerUI      the developers' panel (scripts/game_ui_editor.py), kept only under --dev

Pictures come from scripts/make_ui_sprites and the icons. Run it again after changing it:

    scripts/make_game_ui.py
"""
import json
import pathlib

from scene_common import emit

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "resources" / "UI"

WHITE = [1, 1, 1, 1]
TXT = "TXT"

# The canvas is laid out at 1920 wide (a 4:3 window gets the same width and more height), and no
# text the player reads is smaller than MIN_FONT: at 1024x768 that is 12 pixels on the screen.
MIN_FONT = 23
# Zones every screen keeps to (reference pixels): the HUD's top row ends TOP below the top edge; the
# station menu takes the left column up to SIDE; the tips feed takes the top right, TIPS_WIDTH wide
# from 24 off the right edge, from TIPS_TOP down to TIPS_BOTTOM (three tips: the station schedules
# send at most three at once). A panel right of TIPS_LEFT keeps below TIPS_BOTTOM.
TOP = 104
SIDE = 468
TIPS_TOP, TIPS_WIDTH, TIP_HEIGHT, TIP_GAP, TIPS_SHOWN = 120, 440, 64, 6, 3
TIPS_BOTTOM = TIPS_TOP + TIPS_SHOWN * (TIP_HEIGHT + TIP_GAP) + 6
TIPS_LEFT = 1920 - 24 - TIPS_WIDTH
# Floating messages and arrival banners draw above every panel of every canvas (the in-game menu's
# is 20): their parents carry a canvas of their own sorted here.
MESSAGE_ORDER = 30
# The floating messages' column starts MESSAGES_TOP below the top edge, in the left column: below the
# fleet's status widgets in flight and below the station menu docked, where no screen has a control.
# The arrival banner stands in the HUD's top row, between its buttons.
MESSAGES_TOP = 624
MESSAGE_HEIGHT = 40


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color=WHITE, sprite=None, raycast=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(value, size=24, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
                                       "raycastTarget": False}}


def panel(shown=False):
    return {"type": "AnimatedPanel", "fields": {"startShown": shown}}


def on_top():
    """A nested canvas that draws its object above everything (messages, banners)."""
    return {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": MESSAGE_ORDER}}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def warinfo_text():
    return {
        "name": "warinfoText",
        "components": [
            rect(size=(400, MESSAGE_HEIGHT)),
            image([1, 1, 1, 0.85], "UI/messageBack"),
            {"type": "UIdestroy", "fields": {"destroyUIob": ref(""), "destroyText": ref("Text")}},
        ],
        "children": [{"name": "Text", "tag": TXT,
                      "components": [stretch(), text("", 26, [1, 1, 1, 1])]}],
    }


def tips_txt():
    return {
        "name": "TipsTxt",
        "components": [rect(size=(360, 60)), {"type": "TipsTxt", "fields": {"tiptext": ref("Text")}}],
        "children": [{"name": "Text", "tag": TXT,
                      "components": [stretch(), text("", 24, [1, 0.922, 0.016, 1])]}],
    }


def ship_pos_ui():
    return {
        "name": "ShipPosUI",
        "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(880, TOP - 16)),
            on_top(),
            image([1, 1, 1, 0], "UI/bannerBack"),
            {"type": "ShipPosUI", "fields": {"shipPosUITxt": ref("Text"), "shipPosUIimg": ref("")}},
        ],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("", 40, [1, 1, 1, 0])]}],
    }


def player_tips():
    return {
        "name": "PlayerTips",
        "components": [
            rect(size=(TIPS_WIDTH, TIP_HEIGHT)),
            image([1, 1, 1, 0.9], "UI/tipBack"),
            {"type": "PlayerinfosoltUI", "fields": {
                "playertipsInfotxt": ref("Text"), "playertipsInfoImage": ref("Icon"),
                "playertipsInfoDingweiBtn": ref("Locate", "Button"), "playertipsInfocloseBtn": ref("Close", "Button")}}],
        "children": [
            {"name": "Icon", "components": [rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(52, 52)), image()]},
            {"name": "Text", "tag": TXT,
             "components": [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(66, 0), size=(-150, 0)),
                            text("", MIN_FONT, align="MiddleLeft")]},
            {"name": "Locate", "components": [rect((1, 0.5), pivot=(1, 0.5), pos=(-44, 0), size=(32, 32)),
                                              image([0.3, 0.6, 1, 0.9], raycast=True), {"type": "Button"}]},
            {"name": "Close", "components": [rect((1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(32, 32)),
                                             image([0.85, 0.25, 0.2, 0.9], raycast=True), {"type": "Button"}]},
        ],
    }


def column(name, anchor, pivot, pos, size, spacing=8, top=True):
    """A column whose children stack from the top (or the bottom)."""
    return {"name": name, "components": [
        rect(anchor, pivot=pivot, pos=pos, size=size),
        {"type": "VerticalLayoutGroup", "fields": {
            "spacing": spacing, "childAlignment": "UpperCenter" if top else "LowerCenter",
            "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}]}


def player_ui():
    import game_ui_tunnel
    import game_ui_hud
    import game_ui_markers
    from game_ui_map import map_panel
    return {
        "name": "PlayerUI",
        "components": [
            stretch(),
            {"type": "PlayerUI", "fields": {
                "playerUItipsOB": ref("PlayerUI/Tips"),
                "menuBtn": ref("PlayerUI/MenuButton", "Button"),
                "lookquanxiTog": ref("PlayerUI/HologramToggle", "Toggle"),
                "lookquanxiTxt": ref("PlayerUI/HologramLabel"),
                "playerUIshipandcangkuinterface": ref("PlayerUI/ShipAndHangar", "AnimatedPanel"),
                "backNeartog": ref("PlayerUI/WarpToggle", "Toggle"),
                "minimap": ref("PlayerUI", "MiniMap"),
                "mapUI": ref("PlayerUI/MapUI", "MapUI"),
                **game_ui_hud.fields(), **game_ui_markers.fields()}},
            {"type": "MiniMap"},
        ],
        "children": [
            column("Tips", (1, 1), (1, 1), (-24, -TIPS_TOP), (TIPS_WIDTH, TIPS_BOTTOM - TIPS_TOP), spacing=TIP_GAP),
            {"name": "MenuButton", "components": [
                rect((0, 1), pivot=(0, 1), pos=(24, -24), size=(120, 48)),
                image([0.1, 0.2, 0.35, 0.85], raycast=True),
                {"type": "Button", "fields": {"onClick": {"calls": [{"target": ref("PlayerUI"), "method": "OnclickMenu"}]}}}],
             "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("菜单", 24)]}]},
            {"name": "HologramToggle", "components": [
                rect((0, 1), pivot=(0, 1), pos=(160, -24), size=(64, 48)),
                image([0.2, 0.8, 1, 0.6], raycast=True), {"type": "Toggle", "fields": {"isOn": False}}],
             "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("全息", MIN_FONT)]}]},
            game_ui_tunnel.warp_toggle(),
            {"name": "HologramLabel", "active": False, "tag": TXT, "components": [
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(400, 48)), text("全息视图", 28, [0.3, 0.9, 1, 1])]},
            game_ui_hud.ship_and_hangar(),
            map_panel(),
        ] + game_ui_hud.children() + game_ui_markers.children(),
    }


MENU = "ShipStationUI/StationBanner/Menu"
SERVICES = [("Shipyard", "stationHeadBtnjiangang", "舰港"), ("ArmyInfo", "stationHeadBtnjunqing", "军情处"),
            ("Live", "stationHeadBtnanju", "生活区"), ("Arms", "stationHeadBtnwuzhuang", "武装中心"),
            ("Fighter", "stationHeadBtnfighter", "授权中心"), ("Bussiness", "stationHeadBtnbussiness", "贸易市场")]


def menu_button(name, label, x, y, color):
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(x, y), size=(180, 52)), image(color, raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, 26)]}]}


def service_toggle(index, name, label):
    """One of the six service toggles, two to a row; the checkmark is a bar along the bottom."""
    x, y = (-94 if index % 2 == 0 else 94), -MENU_ROWS_TOP - 60 * (index // 2)
    path = f"{MENU}/{name}"
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(x, y), size=(180, 52)), image([0.12, 0.22, 0.36, 0.9], raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "group": ref(MENU, "ToggleGroup"),
                                      "graphic": ref(f"{path}/Check", "Image")}}],
        "children": [
            {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(180, 6)),
                                             image([1, 0.922, 0.016, 1])]},
            {"name": "Text", "tag": TXT, "components": [stretch(), text(label, 26)]}]}


# The menu's rows from its top edge: the six service toggles in three rows, then leave and warp side
# by side; the menu ends MENU_HEIGHT down, above the floating messages' column.
MENU_ROWS_TOP = 256
MENU_BUTTONS_TOP = MENU_ROWS_TOP + 3 * 60
MENU_HEIGHT = MENU_BUTTONS_TOP + 52 + 16
assert TOP + MENU_HEIGHT + 8 <= MESSAGES_TOP


def station_banner():
    """The menu: portrait, emblem, funds, speech line, the six service toggles and the two buttons,
    in the left column from under the HUD's top row down to above the floating messages. The component
    sits on an always-active holder so that its music fade and its departure handler outlive the
    hidden panel."""
    toggles = [service_toggle(i, name, label) for i, (name, _, label) in enumerate(SERVICES)]
    fields = {
        "stationbannerHeadImg": ref(f"{MENU}/Head", "Image"),
        "stationbannerCampImg": ref(f"{MENU}/Camp", "Image"),
        "stationbannerHeadTxt": ref(f"{MENU}/Speech", "Text"),
        "stationMoneyTxt": ref(f"{MENU}/Money", "Text"),
        "leaveStationBtn": ref(f"{MENU}/Leave", "Button"),
        "tunnelLeaveStationBtn": ref(f"{MENU}/Warp", "Button"),
        "bannerInterface": ref(MENU, "AnimatedPanel")}
    for name, field, _ in SERVICES:
        fields[field] = ref(f"{MENU}/{name}", "Toggle")
    return {"name": "StationBanner", "components": [stretch(), {"type": "StationbannerUI", "fields": fields}],
            "children": [{"name": "Menu", "components": [
                rect((0, 1), pivot=(0, 1), pos=(24, -TOP), size=(SIDE - 48, MENU_HEIGHT)),
                image([0.04, 0.08, 0.14, 0.85], raycast=True), panel(False),
                {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
                "children": [
                    {"name": "Head", "components": [rect((0, 1), pivot=(0, 1), pos=(24, -16), size=(96, 96)), image()]},
                    {"name": "Camp", "components": [rect((1, 1), pivot=(1, 1), pos=(-24, -16), size=(72, 72)), image()]},
                    {"name": "Money", "tag": TXT, "components": [
                        rect((1, 1), pivot=(1, 1), pos=(-24, -88), size=(264, 32)),
                        text("资金 0.0", 24, [1, 0.922, 0.016, 1], "MiddleRight")]},
                    {"name": "Speech", "tag": TXT, "components": [
                        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -126), size=(372, MENU_ROWS_TOP - 126 - 8)),
                        text("", 24, align="UpperLeft")]},
                ] + toggles + [
                    menu_button("Leave", "离开", -94, -MENU_BUTTONS_TOP, [0.15, 0.4, 0.25, 0.9]),
                    menu_button("Warp", "迁跃服务", 94, -MENU_BUTTONS_TOP, [0.2, 0.25, 0.5, 0.9])]}]}


def service_panel(name, title, component=None):
    """A service screen's panel; the services of later work show only their title for now."""
    components = [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(220, 0), size=(1100, 760)),
                  image([0.04, 0.08, 0.14, 0.85], raycast=True), panel(False)]
    if component:
        components.append(component)
    return {"name": name, "components": components, "children": [
        {"name": "Title", "tag": TXT, "components": [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(600, 48)),
                                                     text(title, 32)]}]}


def station_ui():
    """The docked-station screens: the menu and one object per service with its panels."""
    from game_ui_office import office_ui
    from game_ui_tutorial import tutorial_panel
    from game_ui_arms import arms_centre
    from game_ui_hangar import fighter_centre
    import game_ui_tunnel
    from game_ui_shipyard import shipyard_ui
    from game_ui_trade import bussiness
    hidden = lambda name: {"name": name, "components": [stretch(), image([0, 0, 0, 0]), panel(False)]}
    root = "ShipStationUI"
    panel_ref = lambda path: ref(f"{root}/{path}", "AnimatedPanel")
    return {
        "name": root,
        "components": [stretch(), {"type": "ShipStationUI", "fields": {
            "stationBannerUI": ref(f"{root}/StationBanner"),
            "stationBussinessUI": ref(f"{root}/Bussiness"),
            "shipUI": ref(f"{root}/Shipyard"),
            "equipmentUI": ref(f"{root}/Equipment"),
            "armyInfoUI": ref(f"{root}/ArmyInfo"),
            "stationFighterUI": ref(f"{root}/Fighter"),
            "tunnelUI": ref(f"{root}/Tunnel"),
            "jiaochengUI": ref(f"{root}/Tutorial")}}],
        "children": [
            bussiness(root),
            arms_centre(f"{root}/Equipment"),
            shipyard_ui(root),
            office_ui(root),
            fighter_centre(f"{root}/Fighter"),
            game_ui_tunnel.tunnel_ui(root),
            tutorial_panel(root),
            # Last, so the menu draws over the service screens.
            station_banner(),
        ],
    }


def game_ui():
    # Imported here: the panel modules import this module's helpers.
    from game_ui_phone import phone_ui
    import game_ui_contact
    icons = lambda paths: [p for p in paths]
    return {
        "name": "GameUI",
        "layer": "UI",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
            # Matches the width: the layout is 1920 wide in every window, a narrower one is taller.
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0}},
            {"type": "GameUI", "fields": {
                "mouseCursorA": "UI/cursorA",
                "mouseCursorB": "UI/cursorB",
                "gameUIFighterSlotIsImgA": "UI/bayFull",
                "gameUIFighterSlotIsImgB": "UI/bayMissing",
                "gameUICangkuSlotIsImgA": "UI/bayEmpty",
                "gameUICangkuSlotIsImgB": "UI/bayNone",
                "gameUICangkuSlotLVImgA": "UI/bayClassA",
                "gameUICangkuSlotLVImgB": "UI/bayClassB",
                "gameUICangkuSlotJinguImg": "UI/bayLocked",
                "gameUIFighterSlotNull": "UI/slotEmpty",
                "gameUIinfoItemResheshVImgA": "UI/tipPrice",
                "gameUIinfoWeaponResheshLVImgB": "UI/tipRestock",
                "gameUIinfoMisDoneResheshJinguImg": "UI/tipMissionDone",
                "gameUIinfoMisLostResheshImg": "UI/tipMissionLost",
                "gameUIinfoMisResheshImg": "UI/tipMission",
                "gameUIinfoAiruqinImg": "UI/tipPursuit",
                "gameUIinfoFireImg": "UI/tipFire",
                "shipStationUI": ref("ShipStationUI"),
                "shipContactUI": ref("ShipContactUI"),
                "fighterCotrlUI": ref("FighterCotrlUI"),
                "playerUI": ref("PlayerUI"),
                "phoneUI": ref("PhoneUI"),
                "stationFighterImgList": icons(["UI/droneNone"] + [f"Icons/fighter ({k})" for k in range(1, 9)]),
                "fighterGreenImggList": icons(["UI/droneNone"] + [f"UI/droneAboard ({k})" for k in range(1, 9)]),
                "fighterRedImggList": icons(["UI/droneNone"] + [f"UI/droneMissing ({k})" for k in range(1, 9)]),
                "junxianLevelImggList": [f"UI/rank ({r})" for r in range(34)],
                "campImggList": [f"Icons/camp ({c})" for c in range(5)],
                "fadeImage": ref("Fade", "Image"),
            }},
        ],
        "children": [
            player_ui(),
            __import__("game_ui_battle").battle_panel(),
            station_ui(),
            game_ui_contact.contact_ui(),
            phone_ui(),
            {"name": "Fade", "active": False, "components": [stretch(), image([0, 0, 0, 0])]},
        ],
    }


def main():
    from game_ui_editor import editer_ui
    OUT.mkdir(parents=True, exist_ok=True)
    header = "// Written by scripts/make_game_ui.py; edit the script, not this file.\n"
    for name, tree in {"GameUI": game_ui(), "warinfoText": warinfo_text(), "TipsTxt": tips_txt(),
                       "ShipPosUI": ship_pos_ui(), "PlayerTips": player_tips(), "EditerUI": editer_ui(),
                       **__import__("game_ui_battle").battle_templates(),
                       **__import__("game_ui_markers").templates()}.items():
        emit(OUT / f"{name}.json", header + json.dumps(tree, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
