"""The design data the icons are drawn from, and the names it refers to."""

import json
import os


# design id -> faction of the three starting flagships (docs/content-design-data.md, section 2)
STARTING_FLAGSHIPS = {2: 0, 8: 1, 18: 2}


def collect_icon_names(node, out):
    if isinstance(node, dict):
        for v in node.values():
            collect_icon_names(v, out)
    elif isinstance(node, list):
        for v in node:
            collect_icon_names(v, out)
    elif isinstance(node, str) and node.startswith('Icons/'):
        out.add(node)


class Data:
    def __init__(self, content):
        dd = os.path.join(content, 'resources', 'DataAssets')
        with open(os.path.join(dd, 'GameDate0.json'), encoding='utf-8') as f:
            self.game = json.load(f)
        self.names = set()
        collect_icon_names(self.game, self.names)
        sol = os.path.join(dd, 'SolarSystems.json')
        if os.path.exists(sol):
            with open(sol, encoding='utf-8') as f:
                collect_icon_names(json.load(f), self.names)
        g = self.game
        self.camps = {c['camp_id']: c for c in g.get('campDataArray', [])}
        self.ships = {s['ShipM_ShipID']: s for s in g.get('shiptDataArray', [])}
        self.fighters = {s['ShipM_ShipID']: s for s in g.get('fighterDataArray', [])}
        self.items = {i['item_id']: i for i in g.get('itemDataArray', [])}
        self.captains = {}
        for key, lst in g.items():
            if isinstance(lst, list) and lst and isinstance(lst[0], dict) and 'captainM_Id' in lst[0]:
                for c in lst:
                    self.captains.setdefault(c['captainM_Id'], c)
        # a design's faction: the most common faction among the captains that fly it
        votes = {}
        for c in self.captains.values():
            camp = c.get('captianM_CampId', 99)
            if camp in (0, 1, 2, 3):
                d = votes.setdefault(c.get('captianM_shipId', -1), {})
                d[camp] = d.get(camp, 0) + 1
        self.design_camps = {}
        for did, d in votes.items():
            self.design_camps[did] = sorted(d.items(), key=lambda kv: (-kv[1], kv[0]))[0][0]
        # the starting flagships belong to the factions the title screen offers them to
        self.design_camps.update(STARTING_FLAGSHIPS)
