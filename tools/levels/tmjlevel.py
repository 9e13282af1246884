"""Draws a level of the green forest as a Tiled map (assets/scenes/NAME.tmj) from a few calls in world
units (x right, y up from the map's bottom-left corner; one tile = one unit): ground blocks, one-way
planks, walls, stone, bricks and bonus blocks, crumbling tiles, moving platforms and placed objects.
The level scripts beside it (make_levels_a.py, make_levels_b.py) use it; each prints its levels'
sketches (one character per tile, top row first) so a shape can be checked by eye.

Sketch characters: G ground top, F fill, A / Z left / right top corners, - one-way plank, S stone,
L / R wall faces, B brick, ? bonus block, c crumbling tile (an object), = moving platform's start.
"""
import json
import os

TILE = 64
# world1 tileset: local id + 1.
GID = {"G": 1, "F": 2, "A": 3, "Z": 4, "-": 9, "B": 10, "?": 11, "S": 16, "L": 17, "R": 18,
       "b": 22, "t": 23, "f": 24}
HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes"))


# The ground below the map and in its pits (tile ids of the world's sheet, tools/art/tiles.py): the
# soil, the pit's top and its deep. The pit tiles close every sheet, after the desert's and the
# winter's fourth row and the later worlds' own.
PIT_TILES = {1: (1, 24, 25)}
PIT_TILES_LATER = (1, 32, 33)


def pit_props(world):
    below, top, deep = PIT_TILES.get(world, PIT_TILES_LATER)
    return [prop("belowTile", below), prop("pitTile", deep), prop("pitTopTile", top)]


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


class Level:
    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.ground = [["."] * width for _ in range(height)]
        self.bricks = [["."] * width for _ in range(height)]
        self.decor = [["."] * width for _ in range(height)]
        self.marks = {}
        self.objects = []
        self.back = []

    def _set(self, grid, x, y, ch):
        assert 0 <= x < self.width and 0 <= y < self.height, (self.name, x, y, ch)
        grid[self.height - 1 - y][x] = ch

    def block(self, x0, x1, top, bottom=0):
        """Solid ground over columns x0..x1 (inclusive), cells bottom..top-1: its surface at y = top."""
        for x in range(x0, x1 + 1):
            for y in range(bottom, top):
                edge = "A" if x == x0 else "Z" if x == x1 else "G"
                self._set(self.ground, x, y, edge if y == top - 1 else "F")

    def plank(self, x0, x1, y):
        """One-way planks over x0..x1; their top at y (the tile's upper edge)."""
        for x in range(x0, x1 + 1):
            self._set(self.ground, x, y - 1, "-")

    def wall(self, x, y0, y1, face="L"):
        """A wall column at x over cells y0..y1-1 (the hero slides down it and jumps off it)."""
        for y in range(y0, y1):
            self._set(self.ground, x, y, face)

    def stone(self, x0, x1, y0, y1):
        """Stone over columns x0..x1, cells y0..y1-1."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1):
                self._set(self.ground, x, y, "S")

    def brick(self, x0, x1, y, kind="B"):
        """Bricks (B) or bonus blocks (?) over x0..x1 in the cell row y..y+1."""
        for x in range(x0, x1 + 1):
            self._set(self.bricks, x, y, kind)

    def crumble(self, x0, x1, y):
        """Crumbling tiles over x0..x1 in the cell row y-1..y: their top at y, as ground would be."""
        for x in range(x0, x1 + 1):
            self.marks[(x, y - 1)] = "c"
            self.add("level/crumbling_tile", "Crumbling", x + 0.5, y - 1)

    def platform(self, x, y, travel_x=0.0, travel_y=0.0, speed=1.5):
        """A moving platform (3 wide) whose top starts at y over x-1.5..x+1.5 and shuttles by the travel."""
        self.marks[(int(x), int(y) - 1)] = "="
        self.add("level/moving_platform", "MovingPlatform", x, y - 0.25,
                 travelX=float(travel_x), travelY=float(travel_y), speed=float(speed))

    def chest(self, x, y):
        """A chest standing on the surface at y (a hair above it, as the committed maps place it)."""
        self.add("items/chest", "Chest", x, y + 0.05)

    def deco(self, x, y, ch):
        self._set(self.decor, x, y, ch)

    def add(self, kind, name, x, y, **props):
        o = {"height": 0, "id": 0, "name": name, "point": True, "rotation": 0, "type": kind,
             "visible": True, "width": 0, "x": round(x * TILE, 3), "y": round((self.height - y) * TILE, 3)}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)

    def coins(self, x0, x1, y, step=1.0):
        x = x0
        while x <= x1 + 1e-6:
            n = sum(o["type"] == "items/coin" for o in self.objects) + 1
            self.add("items/coin", "Coin%d" % n, x, y)
            x += step

    def backgrounds(self):
        # The backdrop comes with level/level, chosen by the level's world: nothing to place.
        pass

    def sketch(self):
        rows = []
        for y in range(self.height - 1, -1, -1):
            r = self.height - 1 - y
            line = "".join(self.marks.get((x, y), b if b != "." else g)
                           for x, (g, b) in enumerate(zip(self.ground[r], self.bricks[r])))
            rows.append("%2d %s" % (y, line))
        return "\n".join(rows)

    def write(self):
        def layer(lid, name, rows, props):
            data = [GID.get(c, 0) for r in rows for c in r]
            return {"data": data, "height": self.height, "id": lid, "name": name, "opacity": 1,
                    "properties": props, "type": "tilelayer", "visible": True, "width": self.width,
                    "x": 0, "y": 0}

        back = []
        for name, kind, x, y in self.back:
            back.append({"height": 0, "id": 0, "name": name, "point": True, "rotation": 0, "type": kind,
                         "visible": True, "width": 0, "x": x * TILE, "y": (self.height - y) * TILE})
        next_id = 1
        for o in back + self.objects:
            o["id"] = next_id
            next_id += 1
        layers = [
            {"draworder": "topdown", "id": 1, "name": "Backgrounds", "objects": back, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
            layer(2, "Decoration", self.decor, [prop("sortingLayer", "Default")]),
            layer(3, "Ground", self.ground, pit_props(getattr(self, "world", 1)) + [
                prop("physicsLayer", "Solid"), prop("oneWayLayer", "OneWay"), prop("tag", "Terrain")]),
            layer(4, "Bricks", self.bricks, [prop("physicsLayer", "Breakable"), prop("tag", "Tiles")]),
            {"draworder": "topdown", "id": 5, "name": "Objects", "objects": self.objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ]
        doc = {
            "compressionlevel": -1, "height": self.height, "infinite": False, "layers": layers,
            "nextlayerid": 6, "nextobjectid": next_id, "orientation": "orthogonal",
            "properties": [prop("cameraBottom", 0.0), prop("cameraLeft", 0.0),
                           prop("cameraRight", float(self.width)), prop("cameraTop", float(self.height))],
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/world1.tsj"}],
            "tilewidth": TILE, "type": "map", "version": "1.8", "width": self.width,
        }
        out = os.path.join(SCENES, self.name + ".tmj")
        with open(out, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        return out


def common(lv, spawn_x, spawn_y):
    lv.backgrounds()
    lv.add("level/level", "GameMaster", 0.5, lv.height - 0.5)
    lv.add("hud/touch_controls", "TouchControls", 0.5, lv.height - 0.5)
    lv.add("ui/hud/hud", "HUD", 0.5, lv.height - 0.5)
    lv.add("items/level_items", "LevelItems", 0.5, lv.height - 0.5)
    lv.add("level/hero_spawn", "HeroSpawn", spawn_x, spawn_y)


def main(argv, levels):
    """Writes the named levels (all of them when none is named) and prints each one's sketch."""
    names = argv[1:] or list(levels)
    for n in names:
        lv = levels[n]()
        out = lv.write()
        print(os.path.relpath(out, os.getcwd()))
        print(lv.sketch())
    return 0
