#!/usr/bin/env python3
"""Writes content/scenes/MainUI.json, the title scene: the main, camp, agreement and settings
panels, the title music and sounds, and the title screen component wired to all of them.

Camp names and ship names come from the design data (DataAssets/GameDate0); the ship pictures
are content/resources/title/ship (0..2).png, drawn by scripts/draw_title_ships. Run it again
after changing either:

    scripts/make_title_scene.py
"""
import json
import pathlib
import re

from scene_common import emit
from ui_content import (TEXT, button, calls, canvas, dump, group_of_toggles, image, panel, ref, slider, stretch,
                        text, toggle)

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "content" / "resources"
OUT = ROOT / "content" / "scenes" / "MainUI.json"

UI = "MainUI"  # the canvas object, which carries the title screen component
CAMP_SHIPS = [2, 8, 18]  # camps 0 to 2; camp 3 brings no ship of its own
CAMP_X = [-540, -180, 180, 540]
# The settings panel beside the main one (520 wide in the middle), 24 inside the right edge.
SETTINGS_WIDTH = 660
SETTINGS_X = 960 - 24 - SETTINGS_WIDTH // 2

AGREEMENT = ("舰长，欢迎来到无限战役。\n\n"
             "接受本协议，即表示你将：\n"
             "一、率领自己的舰队在各星系之间航行、贸易与作战；\n"
             "二、留意南门二叛变AI的动向，它们随时可能发起追击；\n"
             "三、为舰队的每一次胜利与损失负责，战舰沉没无法挽回。\n\n"
             "星海无垠，愿你的航迹照亮归途。")


def load(path):
    text_ = path.read_text(encoding="utf-8")
    return json.loads(re.sub(r"^\s*//.*$", "", text_, flags=re.M))


def main_panel():
    children = [
        button("newGame", "新的战役", (0, 250), (360, 72), kind="MianButton", font=32,
               on_click=calls(UI, "OnclickNewGame")),
        button("warGame", "战争游戏", (0, 165), (360, 72), kind="MianButton", font=32),
    ]
    for s in range(3):
        children.append(button(f"load{s}", "空", (0, 60 - s * 100), (420, 86), font=24))
    children += [
        button("delete", "删除存档", (-110, -250), (200, 60), font=24),
        button("settings", "设置", (110, -250), (200, 60), font=24),
        button("quit", "退出游戏", (0, -325), (420, 60), font=24),
    ]
    return panel("main", (0, -60), (520, 760), children, shown=True)


def camp_panel(design):
    camps = {c["camp_id"]: c["camp_cnname"] for c in design["campDataArray"]}
    ships = {s["ShipM_ShipID"]: s["ShipM_name"] for s in design["shiptDataArray"]}
    children = [text("Title", "选择阵营", (0, 290), (600, 70), 40)]
    for c, sid in enumerate(CAMP_SHIPS):
        children.append(image(f"feichuan{c}", (CAMP_X[c], 80), (300, 300), [1, 1, 1, 0.7], f"title/ship ({c})",
                              raycast=False))
        children.append(text(f"feichuan{c}Text", f"{camps[c]}\n初始舰船：{ships[sid]}", (CAMP_X[c], -120), (340, 80),
                             24, [1, 1, 1, 0.7]))
    children.append(text("free", f"{camps[3]}\n不属于任何阵营，\n自由选择航路", (CAMP_X[3], 20), (340, 200), 24))
    for c in range(4):
        name = "Button" if c == 0 else f"Button ({c})"
        children.append(button(name, camps[c], (CAMP_X[c], -250), (300, 70), font=28,
                               extra=[{"type": "ButtonMouseState", "fields": {"mainuiOB": ref(UI)}}]))
    return panel("camp", (0, -40), (1500, 700), children)


def agreement_panel():
    # Below the subtitle: the panel's top edge stays under it.
    return panel("agreement", (0, 0), (1000, 640), [
        text("Title", "服役协议", (0, 260), (600, 70), 40),
        text("Body", AGREEMENT, (0, 10), (860, 400), 26, align="UpperLeft"),
        button("accept", "接受协议", (0, -250), (320, 70), font=30),
    ])


def settings_panel():
    """Right of the main panel, inside the screen: labels on the left, their controls from -150 on."""
    p = f"{UI}/settings"
    res, nan = f"{p}/resolution", f"{p}/nanmen"
    return panel("settings", (SETTINGS_X, -60), (SETTINGS_WIDTH, 760), [
        text("Title", "设置", (0, 330), (400, 70), 40),
        text("resolutionLabel", "分辨率", (-244, 250), (140, 48), 24, align="MiddleRight"),
        group_of_toggles("resolution", (80, 250), (460, 60), [
            toggle(f"{res}/large", "大", (-155, 0), res, True, (150, 48)),
            toggle(f"{res}/middle", "中", (0, 0), res, False, (150, 48)),
            toggle(f"{res}/small", "小", (155, 0), res, False, (150, 48)),
        ]),
        text("nanmenLabel", "南门二入侵", (-244, 160), (140, 48), 24, align="MiddleRight"),
        group_of_toggles("nanmen", (80, 160), (460, 60), [
            toggle(f"{nan}/on", "开启", (-140, 0), nan, True, (180, 48)),
            toggle(f"{nan}/off", "关闭", (60, 0), nan, False, (180, 48)),
        ]),
        slider(f"{p}/music", "音乐", (80, 50), 0.5),
        slider(f"{p}/uiAudio", "音效", (80, -40), 0.6),
        slider(f"{p}/yuyin", "语音", (80, -130), 0.7),
        button("close", "关闭", (0, -300), (240, 60), font=26, on_click=calls(p, "Disappear")),
    ])


def title_screen():
    b = lambda path: ref(f"{UI}/{path}")
    return {"type": "MainUI", "fields": {
        "mianaudio": ref("TitleAudio/mianaudio"),
        "mianMusic": ref("TitleAudio/mianMusic"),
        "audioClip": "标题_点击",
        "audioClip2": "标题_悬停",
        "newGameBtn": b("main/newGame"),
        "warGameBtn": b("main/warGame"),
        "loadGame0Btn": b("main/load0"),
        "loadGame1Btn": b("main/load1"),
        "loadGame2Btn": b("main/load2"),
        "destroyBtn": b("main/delete"),
        "mainsettingBtn": b("main/settings"),
        "quitgameBtn": b("main/quit"),
        "toggleResol1": b("settings/resolution/large"),
        "toggleResol2": b("settings/resolution/middle"),
        "toggleResol3": b("settings/resolution/small"),
        "toggleNanmaner0": b("settings/nanmen/on"),
        "toggleNanmaner1": b("settings/nanmen/off"),
        "loadtxt0": b("main/load0/Text"),
        "loadtxt1": b("main/load1/Text"),
        "loadtxt2": b("main/load2/Text"),
        "mainUIinterface": b("main"),
        "choseinterface": b("camp"),
        "xieyiinterface": b("agreement"),
        "mainsettinginterface": b("settings"),
        "choosecamplsit": [b("camp/Button")] + [b(f"camp/Button ({c})") for c in range(1, 4)],
        "xieyibtn": b("agreement/accept"),
        "feichuan0": b("camp/feichuan0"),
        "feichuan1": b("camp/feichuan1"),
        "feichuan2": b("camp/feichuan2"),
        "feichuan0Text": b("camp/feichuan0Text"),
        "feichuan1Text": b("camp/feichuan1Text"),
        "feichuan2Text": b("camp/feichuan2Text"),
        "musicSlider": b("settings/music"),
        "uiAudioSlider": b("settings/uiAudio"),
        "yuyinAudioSlider": b("settings/yuyin"),
    }}


def scene():
    design = load(RES / "DataAssets" / "GameDate0.json")
    return {"objects": [
        # Keeps the hand-over values' component across scenes; a second copy on the next visit goes.
        {"name": "NewOrLoad", "components": [{"type": "DoNotDestroyOnLoad_perName"}, {"type": "NewOrLoad"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "clearFlags": 0}}]},
        {"name": "TitleAudio", "children": [
            {"name": "mianaudio", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]},
            {"name": "mianMusic", "components": [{"type": "AudioSource", "fields": {
                "clip": "标题_loop", "loop": True, "playOnAwake": True, "volume": 0.5}}]},
        ]},
        canvas(UI, [
            {"name": "shade", "layer": "UI", "components": [
                stretch(), {"type": "Image", "fields": {"color": [0, 0.02, 0.05, 0.35], "raycastTarget": False}}]},
            text("Title", "星舰指挥官", (0, 420), (900, 110), 72, [0.75, 0.92, 1, 1]),
            text("Subtitle", "无限战役", (0, 350), (600, 50), 30, TEXT),
            main_panel(),
            settings_panel(),
            camp_panel(design),
            agreement_panel(),
        ], components=[title_screen()]),
    ]}


def main():
    header = ("// The title scene: written by scripts/make_title_scene.py; edit the script, not this file.\n")
    emit(OUT, header + dump(scene()) + "\n")


if __name__ == "__main__":
    main()
