#!/usr/bin/env python3
"""Draws levels 1-2 and 1-3 of the first world from the pictures below and places the walkers and
elevators of level 1-1 (whose ground is hand-edited in the map and left as it is).

    python3 tools/levels/world1_levels.py            # writes assets/scenes/1-2.tmj, 1-3.tmj, updates 1-1.tmj

A level is drawn on a canvas of tiles (one tile is one world unit, y 0 at the bottom), then turned
into a picture, top row first: G ground top, F fill, < > top corners, = one-way plank, # stone,
[ ] walls; B brick and Q bonus tile go to the bricks layer, d (a tuft) to the decoration layer.
Objects are placed in world units (x, y of the object's anchor: a standing thing's feet).
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
TILE = 64

GROUND = {"G": 0, "F": 1, "<": 2, ">": 3, "=": 8, "#": 15, "[": 16, "]": 17}
BRICKS = {"B": 9, "Q": 10}
DECOR = {"d": 21}


def blank_map(width, height):
    return {
        "compressionlevel": -1, "height": height, "infinite": False, "nextlayerid": 6, "nextobjectid": 1,
        "orientation": "orthogonal",
        "properties": [
            {"name": "cameraBottom", "type": "float", "value": 0.0},
            {"name": "cameraLeft", "type": "float", "value": 0.0},
            {"name": "cameraRight", "type": "float", "value": float(width)},
            {"name": "cameraTop", "type": "float", "value": float(height)},
        ],
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": "../tilesets/world1.tsj"}],
        "tilewidth": TILE, "type": "map", "version": "1.8", "width": width, "layers": [],
    }


class Level:
    def __init__(self, picture):
        rows = [r for r in picture.strip("\n").split("\n")]
        self.height = len(rows)
        self.width = max(len(r) for r in rows)
        rows = [r.ljust(self.width, ".") for r in rows]
        self.rows = rows
        self.map = blank_map(self.width, self.height)
        self.objects = []
        self.backgrounds = []

    def layer_data(self, legend):
        data = []
        for r in self.rows:
            for ch in r:
                data.append(legend[ch] + 1 if ch in legend else 0)
        return data

    def add(self, name, type_, x, y, props=None, layer="objects"):
        o = {"height": 0, "id": 0, "name": name, "point": True, "rotation": 0, "type": type_, "visible": True,
             "width": 0, "x": round(x * TILE, 3), "y": round((self.height - y) * TILE, 3)}
        if props:
            o["properties"] = [{"name": k, "type": "float" if isinstance(v, float) else
                                ("int" if isinstance(v, int) and not isinstance(v, bool) else
                                 ("bool" if isinstance(v, bool) else "string")), "value": v}
                               for k, v in props.items()]
        (self.backgrounds if layer == "backgrounds" else self.objects).append(o)
        return o

    def coins(self, xs, y):
        for x in xs:
            self.add("Coin", "items/coin", x, y)

    def build(self):
        w, h = self.width, self.height
        # The backdrop comes with level/level, chosen by the level's world: nothing to place.
        next_id = 1
        for o in self.backgrounds + self.objects:
            o["id"] = next_id
            next_id += 1
        # Numbered names keep the objects apart in the editor.
        seen = {}
        for o in self.objects:
            n = o["name"]
            if n in ("Coin", "Walker", "Elevator"):
                seen[n] = seen.get(n, 0) + 1
                o["name"] = n + str(seen[n])

        def tiles(id_, name, legend, props):
            return {"height": h, "id": id_, "name": name, "opacity": 1, "properties": props, "type": "tilelayer",
                    "visible": True, "width": w, "x": 0, "y": 0, "data": self.layer_data(legend)}

        self.map["layers"] = [
            {"draworder": "topdown", "id": 1, "name": "Backgrounds", "opacity": 1, "type": "objectgroup",
             "visible": True, "x": 0, "y": 0, "objects": self.backgrounds},
            tiles(2, "Decoration", DECOR, [{"name": "sortingLayer", "type": "string", "value": "Default"}]),
            tiles(3, "Ground", GROUND, [{"name": "physicsLayer", "type": "string", "value": "Solid"},
                                        {"name": "oneWayLayer", "type": "string", "value": "OneWay"},
                                        {"name": "tag", "type": "string", "value": "Terrain"}]),
            tiles(5, "Bricks", BRICKS, [{"name": "physicsLayer", "type": "string", "value": "Breakable"},
                                        {"name": "tag", "type": "string", "value": "Tiles"}]),
            {"draworder": "topdown", "id": 4, "name": "Objects", "opacity": 1, "type": "objectgroup",
             "visible": True, "x": 0, "y": 0, "objects": self.objects},
        ]
        self.map["nextobjectid"] = next_id
        return self.map


def level_frame(lv, spawn_x, checkpoint, exit_x):
    """The objects every level has: the level object, HUD, touch controls, items, spawn, checkpoint, exit."""
    top = lv.height - 0.5
    lv.add("GameMaster", "level/level", 0.5, top)
    lv.add("TouchControls", "hud/touch_controls", 0.5, top)
    lv.add("HUD", "ui/hud/hud", 0.5, top)
    lv.add("LevelItems", "items/level_items", 0.5, top)
    lv.add("HeroSpawn", "level/hero_spawn", spawn_x[0], spawn_x[1])
    lv.add("Checkpoint", "level/checkpoint", checkpoint[0], checkpoint[1])
    lv.add("ExitStand", "level/exit_stand", exit_x[0], exit_x[1])


class Canvas:
    """A picture drawn with blocks: block(x0, x1, top) fills columns x0..x1-1 from y 0 (or `bottom`) up
    to `top` with fill, its top row with ground top and corners."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.cells = [["."] * width for _ in range(height)]

    def put(self, x, y, ch):
        # y is the tile's bottom in world units.
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[self.height - 1 - y][x] = ch

    def block(self, x0, x1, top, bottom=0, corners=True):
        for x in range(x0, x1):
            for y in range(bottom, top):
                self.put(x, y, "F")
            ch = "G"
            if corners and x == x0:
                ch = "<"
            elif corners and x == x1 - 1:
                ch = ">"
            self.put(x, top - 1, ch)

    def row(self, x0, x1, y, ch):
        for x in range(x0, x1):
            self.put(x, y, ch)

    def picture(self):
        return "\n".join("".join(r) for r in self.cells)


def level_1_2():
    """A walker on open ground, a pit crossed on a sliding elevator, planks with coins, a raised
    stretch with a walker and the chest, a gap under bricks, a last walker before the exit."""
    c = Canvas(100, 14)
    c.block(0, 28, 2, corners=False)
    c.put(27, 1, ">")
    c.block(31, 43, 2)                  # gap 28..31 kills
    c.block(52, 57, 2)                  # pit 43..52 crossed on the elevator
    c.block(57, 69, 3)                  # the raised stretch
    c.block(72, 80, 3)                  # gap 69..72 kills
    c.block(80, 100, 2, corners=False)
    c.put(80, 1, "G")
    c.row(8, 11, 5, "B")
    c.put(9, 5, "Q")
    c.row(35, 40, 4, "=")               # planks over the second flat, coins on them
    c.row(73, 76, 6, "B")
    c.put(74, 6, "Q")
    for x in (2, 8, 13, 17, 25, 34, 45, 53, 60, 83, 92):
        if c.cells[c.height - 1 - 1][x] != "." and c.cells[c.height - 1 - 2][x] == ".":
            c.put(x, 2, "d")
    lv = Level(c.picture())
    level_frame(lv, (3, 2), (34, 2), (95, 2))
    lv.coins([5, 6, 7], 3.2)
    lv.coins([35.5, 36.5, 37.5, 38.5, 39.5], 6.2)
    lv.coins([45, 47, 49], 3.2)
    lv.coins([61, 62, 63], 4.2)
    lv.coins([73.5, 74.5, 75.5], 4.2)
    lv.add("Walker", "enemies/walker", 20, 2, {"EnemyRaycastMover.faceDir": -1})
    lv.add("Walker", "enemies/walker", 62, 3)
    lv.add("Walker", "enemies/walker", 88, 2, {"EnemyRaycastMover.faceDir": -1})
    # Flush with the ground at both ends of the pit: the hero walks on and off. It starts at the far end,
    # so it has come over by the time the hero reaches the near one.
    lv.add("Elevator", "mechanisms/elevator", 50.5, 1.75, {"travelX": -6.0, "speed": 2.0})
    lv.add("Chest", "items/chest", 66, 3)
    return lv.build()


def level_1_3():
    """Two gaps with a walker between them, a lift up a cliff to a high road of planks over a pit with
    a walker on them, a gap on the high road, the drop to the last stretch past two walkers."""
    c = Canvas(120, 14)
    c.block(0, 23, 2, corners=False)
    c.put(22, 1, ">")
    c.block(26, 40, 2)                  # gap 23..26 kills
    c.block(43, 53, 2)                  # gap 40..43 kills
    c.block(53, 56, 1, corners=False)   # the lift's slot: a hole one unit deep while it is up
    c.block(56, 64, 9)                  # the cliff
    c.put(63, 9, "#")                   # a stone the plank road's walker turns at
    c.row(64, 70, 8, "=")               # the plank road over the pit (top y 9)
    c.block(73, 80, 9, bottom=6)        # past the road's gap 70..73: a floating block
    c.block(80, 120, 2, corners=False)
    c.put(80, 1, "<")
    c.row(10, 13, 5, "B")
    c.put(11, 5, "Q")
    c.row(75, 78, 12, "B")
    c.put(76, 12, "Q")
    for x in (2, 8, 15, 29, 36, 47, 85, 97, 103, 111):
        if c.cells[c.height - 1 - 1][x] != "." and c.cells[c.height - 1 - 2][x] == ".":
            c.put(x, 2, "d")
    lv = Level(c.picture())
    level_frame(lv, (3, 2), (47, 2), (114, 2))
    lv.coins([10, 11, 12], 3.2)
    lv.coins([30, 31, 32, 33], 3.2)
    lv.coins([58, 59, 60, 61, 62], 10.2)
    lv.coins([71, 72], 10.5)
    lv.coins([75, 76, 77], 10.2)
    lv.coins([90, 91, 92, 93], 3.2)
    lv.add("Walker", "enemies/walker", 33, 2)
    lv.add("Walker", "enemies/walker", 67, 9)
    lv.add("Walker", "enemies/walker", 77, 9, {"EnemyRaycastMover.faceDir": -1})
    lv.add("Walker", "enemies/walker", 95, 2, {"EnemyRaycastMover.faceDir": -1})
    lv.add("Walker", "enemies/walker", 106, 2)
    # Up the cliff from the slot at its foot: its top is flush with the ground below and a
    # little over the cliff above.
    # It starts at the top, so it is on its way down when the hero comes.
    lv.add("Elevator", "mechanisms/elevator", 54.5, 9.25, {"travelY": -7.5, "speed": 2.5})
    lv.add("Chest", "items/chest", 60, 9)
    return lv.build()


def update_1_1():
    """1-1 keeps its hand-edited ground: its moving platform becomes an elevator, and it gets walkers,
    a lift up to the floating island and the island's coins."""
    path = os.path.join(SCENES, "1-1.tmj")
    with open(path) as f:
        m = json.load(f)
    h = m["height"]
    objects = next(l for l in m["layers"] if l["name"] == "Objects")
    keep = [o for o in objects["objects"]
            if o["type"] not in ("level/moving_platform", "mechanisms/elevator", "enemies/walker")
            and not o["name"].startswith("IslandCoin")]
    next_id = m["nextobjectid"]

    def add(name, type_, x, y, props=None):
        nonlocal next_id
        o = {"height": 0, "id": next_id, "name": name, "point": True, "rotation": 0, "type": type_,
             "visible": True, "width": 0, "x": round(x * TILE, 3), "y": round((h - y) * TILE, 3)}
        if props:
            o["properties"] = [{"name": k, "type": "float" if isinstance(v, float) else "int", "value": v}
                               for k, v in props.items()]
        next_id += 1
        keep.append(o)

    # The upper route's shuttle from the shaft's ledge towards the island, as before.
    add("UpperElevator", "mechanisms/elevator", 45, 9.75, {"travelX": 6.0, "speed": 1.5})
    # The lift between the first step of the climb and the floating island: the hero hops on at its
    # foot. It starts at the top, so it has come down by the time the hero gets there.
    add("IslandLift", "mechanisms/elevator", 56.5, 10.25, {"travelY": -7.0, "speed": 2.5})
    for i, x in enumerate([59, 60, 61]):
        add("IslandCoin" + str(i + 1), "items/coin", x, 11.2)
    # The first walker: alone on the flat after the gap, in full view before the hero reaches it.
    add("Walker1", "enemies/walker", 50, 2, {"EnemyRaycastMover.faceDir": -1})
    # The second: on the high step below the island's end, where the hero drops from the island.
    add("Walker2", "enemies/walker", 66, 4, {"EnemyRaycastMover.faceDir": -1})
    objects["objects"] = keep
    m["nextobjectid"] = next_id
    with open(path, "w") as f:
        json.dump(m, f, indent=1, sort_keys=True)
        f.write("\n")


def main(argv):
    which = argv[1:] or ["1-1", "1-2", "1-3"]
    for name, make in (("1-2", level_1_2), ("1-3", level_1_3)):
        if name in which:
            with open(os.path.join(SCENES, name + ".tmj"), "w") as f:
                json.dump(make(), f, indent=1, sort_keys=True)
                f.write("\n")
    if "1-1" in which:
        update_1_1()


if __name__ == "__main__":
    main(sys.argv)
