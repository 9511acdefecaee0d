"""The flight HUD's own widgets inside UI/GameUI's `PlayerUI`: funds, rank, portrait, the view
toggles, return to station, fast move and the mission line. make_game_ui.py adds `fields()` to the
PlayerUI component and `children()` to its children."""


def fields():
    return {}


def children():
    return []
