#!/usr/bin/env python3
"""Writes the hero's developer scenes (assets/scenes/dev/*.tmj) as Tiled maps on the world-1 tiles.

Each map is drawn as rows of characters, top row first; one character per tile:
  . empty   G ground top   F fill   / slope up   \\ slope down   u fill under /   d fill under \\
  - one-way plank   B brick   S stone   L wall face (left wall)   R wall face (right wall)
Objects are given in world units (x right, y up from the map's bottom-left corner).
Run it after changing a layout; the .tmj files are what the game loads and what is kept.
"""
import json
import os
import sys

TILE = 64
GIDS = {".": 0, "G": 1, "F": 2, "/": 5, "\\": 6, "u": 7, "d": 8, "-": 9, "B": 10, "S": 16, "L": 17, "R": 18}
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes", "dev"))


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


def point(oid, name, kind, x, y, height, props=None):
    o = {"height": 0, "id": oid, "name": name, "point": True, "rotation": 0, "type": kind,
         "visible": True, "width": 0, "x": x * TILE, "y": (height - y) * TILE}
    if props:
        o["properties"] = [prop(k, v) for k, v in props.items()]
    return o


def make(name, rows, hero, extra=(), camera=None, bottom=-3.0):
    height = len(rows)
    width = max(len(r) for r in rows)
    data = []
    for r in rows:
        r = r.ljust(width, ".")
        data += [GIDS[c] for c in r]
    objects = []
    add = lambda *a, **k: objects.append(point(len(objects) + 1, *a, height, **k))
    cam = camera or (width / 2, height / 2)
    add("GameMaster", "heroes/dev/level", 0.5, 0.5)
    add("MainCamera", "heroes/dev/camera", cam[0], cam[1])
    add("TouchControls", "hud/touch_controls", 0.5, 0.5)
    add("Hero", "heroes/rufo", hero[0], hero[1])
    for e in extra:
        add(*e[:4], props=e[4] if len(e) > 4 else None)
    doc = {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [
            {"data": data, "height": height, "id": 1, "name": "Ground", "opacity": 1,
             "properties": [prop("physicsLayer", "Solid"), prop("oneWayLayer", "OneWay"),
                            prop("tag", "Terrain")],
             "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Objects", "objects": objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 3, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
        "properties": [prop("cameraBottom", float(bottom))],
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "../../tilesets/world1.tsj"}],
        "tilewidth": TILE, "type": "map", "version": "1.8", "width": width,
    }
    path = os.path.join(OUT, name + ".tmj")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    ground = ["G" * 22, "F" * 22]
    sky = ["." * 22] * 10
    paths = []
    # Flat ground from wall to wall; a stone wall near the right end for running into at full speed.
    flat = ["S" + "." * 20 + "S"] * 8 + ["S" + "." * 16 + "S...S"] * 2 + ground
    paths.append(make("flat", flat, hero=(3, 2)))
    # A hill: two 45-degree tiles up, a plateau of three, two down.
    hill = sky[:8] + [
        "S" + "." * 7 + "/GGG\\" + "." * 8 + "S",
        "S" + "." * 6 + "/uFFFd\\" + "." * 7 + "S",
    ] + ground
    paths.append(make("slopes", hill, hero=(3, 2)))
    # A one-way plank at waist height (its top 1 unit above the ground) over open ground.
    oneway = sky[:8] + [
        "S" + "." * 20 + "S",
        "S" + "." * 6 + "------" + "." * 8 + "S",
    ] + ground
    paths.append(make("oneway", oneway, hero=(9, 2)))
    # A shaft between two tall walls for sliding and wall jumps.
    walls = ["S....L.....R.........S"] * 10 + ground
    paths.append(make("walls", walls, hero=(8.5, 2)))
    # A pit too wide to jump, with ground again on the far side; a moving platform carries the hero over.
    pit = sky + ["GGGG" + "." * 12 + "GGGGGG", "FFFF" + "." * 12 + "FFFFFF"]
    paths.append(make("platform", pit, hero=(5.5, 2.6),
                      extra=[("Platform", "heroes/dev/shuttle_platform", 5.5, 1.75,
                              {"travelX": 8.0, "speed": 1.2})]))
    # A gap in the ground too wide to jump (x 8..14), to fall through and out of the level.
    gap = sky + ["G" * 8 + "." * 6 + "G" * 8, "F" * 8 + "." * 6 + "F" * 8]
    paths.append(make("gap", gap, hero=(3, 2), bottom=-20.0))
    for p in paths:
        print(os.path.relpath(p, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
