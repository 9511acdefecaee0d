"""The first flight's talk panel (JiaochengUI) under the station screens: the instruction line and
the exit button. Hidden until the campaign's guided steps start. Placed by make_game_ui.py at the
top of the view, under the HUD's top row and its labels, left of the attackers' column: the middle
of the view, where the flagship flies, stays clear."""
from make_game_ui import MIN_FONT, TXT, image, panel, rect, ref, stretch, text


def tutorial_panel(root):
    path = f"{root}/Tutorial"
    return {"name": "Tutorial", "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(-80, -120), size=(640, 360)),
        image([0.03, 0.1, 0.08, 0.88], raycast=True), panel(False),
        {"type": "JiaochengUI", "fields": {
            "jiaochengTalkTxt": ref(f"{path}/Talk", "Text"),
            "jiaochengUIInterface": ref(path, "AnimatedPanel"),
            "jiaochengNobtn": ref(f"{path}/Exit", "Button")}}],
        "children": [
            {"name": "Talk", "tag": TXT, "components": [
                rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -20), size=(-48, 270)),
                text("", MIN_FONT, align="UpperLeft")]},
            {"name": "Exit", "components": [
                rect((1, 0), pivot=(1, 0), pos=(-18, 14), size=(180, 46)),
                image([0.45, 0.15, 0.1, 0.9], raycast=True), {"type": "Button"}],
             "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("退出教程", 24)]}]}]}
