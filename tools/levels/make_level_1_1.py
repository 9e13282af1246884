#!/usr/bin/env python3
"""Writes level 1-1 of the green forest (assets/scenes/1-1.tmj) from the text sketch below.

One character per tile, top row first (world1 tileset):
  . empty   G ground top   F fill   A / Z left / right top corner   / slope up   \\ slope down
  - one-way plank   S stone   L / R wall faces   ^ spikes
The decoration sketch uses b, t, f for the three decoration tiles (no physics).
Objects are in world units (x right, y up from the map's bottom-left corner). The .tmj is what the
game loads and what is kept. This sketch was the first draft: the map has since been extended in
place (heads-up display, coins, bricks, a chest), so running this again would drop those; edit the
.tmj (in Tiled) instead.
"""
import json
import os
import sys

TILE = 64
GIDS = {".": 0, "G": 1, "F": 2, "A": 3, "Z": 4, "/": 5, "\\": 6, "u": 7, "d": 8, "-": 9,
        "S": 16, "L": 17, "R": 18, "^": 19, "b": 22, "t": 23, "f": 24}
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes", "1-1.tmj"))

# 80 x 14. Ground surface at y = 2; the gap at x 30..32 falls out of the level; the wall-jump shaft
# (x 38..41, walls from y 5 up) and the moving platform above lead to an upper ledge; a climb at x 52.
GROUND = [
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "......................................R..AGZ.............AGGGZ..................",
    "......................................R..L...............ZFFFA..................",
    "......................................R..L......................................",
    "......................................R..L......................................",
    "......................................R..L......................................",
    "......................................R..L....------............................",
    "..............................................................AGGGGGZ...........",
    "..............AGGGGGGGGZ.............................AGGGGGGGGZFFFFFF...........",
    "GGGGGGGGGGGGGGFFFFFFFFFFGGGGGZ...AGGGGGGGGGGSGGGGGGGGFFFFFFFFFFFFFFFFGGGGGGGGGGG",
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
]
DECOR = [
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "...........................................................t....................",
    "................................................................................",
    "................t......f.......................................b..f.............",
    "....b...t..f.............b.t........................b..t........................",
    "................................................................................",
    "................................................................................",
]


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


def layer(lid, name, rows, props):
    width = len(rows[0])
    assert all(len(r) == width for r in rows), name
    data = [GIDS[c] for r in rows for c in r]
    return {"data": data, "height": len(rows), "id": lid, "name": name, "opacity": 1,
            "properties": props, "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0}


def main():
    height, width = len(GROUND), len(GROUND[0])
    objects = []

    def add(name, kind, x, y, props=None):
        o = {"height": 0, "id": len(objects) + 1, "name": name, "point": True, "rotation": 0,
             "type": kind, "visible": True, "width": 0, "x": x * TILE, "y": (height - y) * TILE}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        objects.append(o)

    back = []

    def add_back(name, kind, x, y):
        back.append({"height": 0, "id": 100 + len(back), "name": name, "point": True, "rotation": 0,
                     "type": kind, "visible": True, "width": 0, "x": x * TILE, "y": (height - y) * TILE})

    add("GameMaster", "level/level", 0.5, 0.5)
    add("TouchControls", "hud/touch_controls", 0.5, 0.5)
    add("HeroSpawn", "level/hero_spawn", 3, 2)
    add("Checkpoint", "level/checkpoint", 37, 2)
    add("MovingPlatform", "level/moving_platform", 45, 9.75, {"travelX": 8.0, "speed": 1.5})
    add("ExitStand", "level/exit_stand", 75, 2)
    # The backdrop comes with level/level, chosen by the level's world.

    doc = {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [
            {"draworder": "topdown", "id": 1, "name": "Backgrounds", "objects": back, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
            layer(2, "Decoration", DECOR, [prop("sortingLayer", "Default")]),
            layer(3, "Ground", GROUND, [prop("physicsLayer", "Solid"), prop("oneWayLayer", "OneWay"),
                                        prop("tag", "Terrain")]),
            {"draworder": "topdown", "id": 4, "name": "Objects", "objects": objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 5, "nextobjectid": 100 + len(back), "orientation": "orthogonal",
        "properties": [prop("cameraBottom", 0.0), prop("cameraLeft", 0.0), prop("cameraRight", float(width)),
                       prop("cameraTop", float(height))],
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "../tilesets/world1.tsj"}],
        "tilewidth": TILE, "type": "map", "version": "1.8", "width": width,
    }
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(os.path.relpath(OUT, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
