"""The object markers: the marker toggle and the markers' parent inside UI/GameUI's `PlayerUI`, and
the marker template UI/allobinfo. make_game_ui.py adds `fields()` to the PlayerUI component,
`children()` to its children and writes `templates()` beside UI/GameUI."""


def fields():
    return {}


def children():
    return []


def templates():
    return {}
