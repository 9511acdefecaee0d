"""The first flight's talk panel (JiaochengUI) under the station screens: the instruction line and
the exit button. Hidden until the campaign's guided steps start. Placed by make_game_ui.py."""
from make_game_ui import TXT, image, panel, rect, ref, stretch, text


def tutorial_panel(root):
    path = f"{root}/Tutorial"
    return {"name": "Tutorial", "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(760, 250)),
        image([0.03, 0.1, 0.08, 0.88], raycast=True), panel(False),
        {"type": "JiaochengUI", "fields": {
            "jiaochengTalkTxt": ref(f"{path}/Talk", "Text"),
            "jiaochengUIInterface": ref(path, "AnimatedPanel"),
            "jiaochengNobtn": ref(f"{path}/Exit", "Button")}}],
        "children": [
            {"name": "Talk", "tag": TXT, "components": [
                rect((0, 0), (1, 1), size=(-48, -84)), text("", 22, align="UpperLeft")]},
            {"name": "Exit", "components": [
                rect((1, 0), pivot=(1, 0), pos=(-18, 14), size=(180, 46)),
                image([0.45, 0.15, 0.1, 0.9], raycast=True), {"type": "Button"}],
             "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("退出教程", 24)]}]}]}
