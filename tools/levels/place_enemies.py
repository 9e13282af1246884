#!/usr/bin/env python3
"""Places the first world's enemies other than the walkers in the level maps as they are
(assets/scenes/1-N.tmj), leaving everything else in them alone: hornets flying over the runs' ways
and an acid plant hanging under a plank the run crosses above it.

    python3 tools/levels/place_enemies.py        # rewrites the maps it changes, in place

Run it again after editing the lists below: the objects it placed before (their names start with one
of PLACED) are taken out first, so a second run changes nothing. Positions are world units (x right,
y up from the map's bottom-left corner; one tile = one unit); a flyer's anchor is under its body, an
acid plant's is the underside of what it hangs from. After a change, update the levels' "enemies" in
assets/configuration.json and the "left" of their recorded runs (tests/levels/1-N.input).
"""
import json
import os

from place_hazards import prop

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
TILE = 64
PLACED = ("Flyer", "AcidPlant")

# Flyers on a bounded path (5 units either side of the start): x, y.
FLYERS = {"1-4": [(33, 9.5)], "1-6": [(40, 9)], "1-7": [(76, 11.5)], "1-9": [(60, 11)]}
# Acid plants: x, y of the underside they hang from.
ACID_PLANTS = {"1-5": [(62, 12)]}


class Map:
    def __init__(self, name):
        self.path = os.path.join(SCENES, name + ".tmj")
        with open(self.path) as f:
            self.m = json.load(f)
        self.h = self.m["height"]
        self.layer = next(l for l in self.m["layers"] if l["name"] == "Objects")
        objects = self.layer["objects"]
        # Ids of what an earlier run placed are given again to the same names.
        self.ids = {o["name"]: o["id"] for o in objects if o["name"].startswith(PLACED)}
        self.layer["objects"] = [o for o in objects if not o["name"].startswith(PLACED)]

    def add(self, name, type_, x, y, props=()):
        id_ = self.ids.get(name)
        if id_ is None:
            id_ = self.m["nextobjectid"]
            self.m["nextobjectid"] += 1
        o = {"height": 0, "id": id_, "name": name, "point": True, "rotation": 0,
             "type": type_, "visible": True, "width": 0, "x": round(x * TILE, 3), "y": round((self.h - y) * TILE, 3)}
        if props:
            o["properties"] = [prop(k, v) for k, v in props]
        self.layer["objects"].append(o)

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

    for name, flyers in FLYERS.items():
        for i, (x, y) in enumerate(flyers):
            level(name).add("Flyer%d" % (i + 1), "enemies/flying", x, y, [("boundedPath", True)])
    for name, plants in ACID_PLANTS.items():
        for i, (x, y) in enumerate(plants):
            level(name).add("AcidPlant%d" % (i + 1), "enemies/acid_plant", x, y)
    for lv in maps.values():
        lv.save()


if __name__ == "__main__":
    main()
