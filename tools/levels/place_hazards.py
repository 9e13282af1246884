#!/usr/bin/env python3
"""Places the first world's hazards, water, spawners, tutorial signs and the magnet and axe pick-ups
in the level maps as they are (assets/scenes/1-N.tmj), leaving everything else in them alone.

    python3 tools/levels/place_hazards.py        # rewrites the maps it changes, in place

Run it again after editing the lists below: the objects it placed before (their names start with
one of PLACED) are taken out first, and tile cells are only set, so a second run changes nothing.
Positions are world units (x right, y up from the map's bottom-left corner; one tile = one unit).
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
TILE = 64
SPIKES = 18 + 1  # local tile id 18 of the first tileset ("hazard", kind "spikes"), as a gid
GROUND_TOP = 0 + 1
PLACED = ("Sign", "Spikes", "Pond", "Firedrop", "Drip", "Magnet", "AxePickup")

# Tutorial signs: x, the text's key and the picture shown in the window.
SIGNS = {
    "1-1": [(6, 2, "tutorial_move", "run"), (11.5, 2, "tutorial_jump", "jump"), (44, 2, "tutorial_attack", "throw")],
    "1-2": [(24, 2, "tutorial_air_jump", "air_jump")],
    "1-3": [(50, 2, "tutorial_wall_jump", "wall_jump"), (19, 2, "tutorial_spikes", "jump")],
}
# Spike floors of pits: (level, first column, last column) on the bottom row.
SPIKE_FLOORS = [("1-2", 28, 30), ("1-2", 69, 71), ("1-3", 23, 25), ("1-3", 40, 42), ("1-5", 14, 22),
                ("1-8", 52, 55)]
# Ponds: a floor of ground on the bottom row of a pit and water over it up to just below the ground.
PONDS = [("1-2", 43, 51, 0.85)]
# Fire drops: x, apex y, bottom y (below the screen: they leap out of the pit), seconds to the apex.
FIREDROPS = {"1-9": [(61, 5.0, -1.0, 0.75, 1.7)], "1-8": [(65, 4.5, -1.0, 0.8, 1.5)]}
# Spawners of acid drips under a brick ceiling: x, y, seconds between drips.
DRIPS = {"1-9": [(42.5, 5.8, 2.0)]}
# Magnets before a stretch of coins, axe pick-ups before enemies.
MAGNETS = {"1-2": [(33, 2.2)], "1-7": [(30, 2.2)]}
AXES = {"1-1": [(42, 2.5)], "1-3": [(28, 2.5)], "1-4": [(14, 2.5)], "1-9": [(16, 2.5)]}


def prop(name, value):
    if isinstance(value, bool):
        t = "bool"
    elif isinstance(value, int):
        t = "int"
    elif isinstance(value, float):
        t = "float"
    else:
        t = "string"
    return {"name": name, "type": t, "value": value}


class Map:
    """A level map as it is, with the objects a placing script put there before (their names start
    with one of `placed`) taken out, so that placing them again changes nothing."""

    def __init__(self, name, placed=PLACED):
        self.path = os.path.join(SCENES, name + ".tmj")
        with open(self.path) as f:
            self.m = json.load(f)
        self.w, self.h = self.m["width"], self.m["height"]
        self.layers = {l["name"]: l for l in self.m["layers"]}
        objects = self.layers["Objects"]["objects"]
        # Ids of what an earlier run placed are given again to the same names.
        self.ids = {o["name"]: o["id"] for o in objects if o["name"].startswith(placed)}
        self.layers["Objects"]["objects"] = [o for o in objects if not o["name"].startswith(placed)]

    def cell(self, layer, x, y, gid):
        self.layers[layer]["data"][(self.h - 1 - y) * self.w + x] = gid

    def add(self, name, type_, x, y, props=()):
        id_ = self.ids.get(name)
        if id_ is None:
            id_ = self.m["nextobjectid"]
            self.m["nextobjectid"] += 1
        o = {"height": 0, "id": id_, "name": name, "point": True, "rotation": 0,
             "type": type_, "visible": True, "width": 0, "x": round(x * TILE, 3), "y": round((self.h - y) * TILE, 3)}
        if props:
            o["properties"] = [prop(k, v) for k, v in props]
        self.layers["Objects"]["objects"].append(o)

    def save(self):
        with open(self.path, "w") as f:
            json.dump(self.m, f, indent=1, sort_keys=True)
            f.write("\n")


def main():
    maps = {}

    def level(name):
        if name not in maps:
            maps[name] = Map(name)
        return maps[name]

    for name, signs in SIGNS.items():
        for i, (x, y, key, pic) in enumerate(signs):
            level(name).add("Sign%d" % (i + 1), "mechanisms/tutorial_sign", x, y,
                            [("keyDesc", key), ("SpriteRenderer.sprite", "sprites/mechanisms/tutorial_%s.svg" % pic)])
    for name, x0, x1 in SPIKE_FLOORS:
        for x in range(x0, x1 + 1):
            level(name).cell("Ground", x, 0, SPIKES)
    for name, x0, x1, depth in PONDS:
        lv = level(name)
        for x in range(x0, x1 + 1):
            lv.cell("Ground", x, 0, GROUND_TOP)
        lv.add("Pond", "mechanisms/water", x0, 1.0, [("width", float(x1 - x0 + 1)), ("height", depth)])
    for name, drops in FIREDROPS.items():
        for i, (x, top, bottom, apex, rest) in enumerate(drops):
            level(name).add("Firedrop%d" % (i + 1), "mechanisms/firedrop", x, top,
                            [("bottom", bottom), ("timeToJumoApex", apex), ("timeBetweenJumps", rest)])
    for name, drips in DRIPS.items():
        for i, (x, y, every) in enumerate(drips):
            level(name).add("Drip%d" % (i + 1), "mechanisms/drip", x, y, [("everySeconds", every)])
    for name, ms in MAGNETS.items():
        for i, (x, y) in enumerate(ms):
            level(name).add("Magnet%d" % (i + 1), "items/magnet", x, y)
    for name, axes in AXES.items():
        for i, (x, y) in enumerate(axes):
            level(name).add("AxePickup%d" % (i + 1), "items/axe_pickup", x, y)
    for lv in maps.values():
        lv.save()


if __name__ == "__main__":
    main()
