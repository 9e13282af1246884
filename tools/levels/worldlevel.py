"""Levels of the later worlds, drawn as a course from left to right together with the recorded run
that plays it (tests/levels/NAME.input): each piece of the course puts its ground, hazards and
objects in the map and the hero's actions over it in the run, so the two stay in step when a piece
moves. The map side is tmjlevel.Level with the world's own tileset and music (the backdrop comes with
the level object, chosen by the level's world).

Positions are world units (x right, y up from the map's bottom-left corner; one tile = one unit).
The hero runs 6 units a second; a jump held 20 frames rises about 2 units and carries about 3.7
(over a gap of 3), a double jump rises about 3.5 and carries about 5.5 (over a gap of 5).
"""
import json
import os

import tmjlevel
from tmjlevel import Level, prop

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RUNS = os.path.join(ROOT, "tests", "levels")

# The sheets of worlds 2 and 3 share the first 24 tiles' places with the first world's; the fourth
# row holds each world's own (see tools/art/tiles.py).
EXTRA_GIDS = {
    2: {"k": 25, "o": 26, "|": 27, "x": 28, "S": 29, "q": 30, "Q": 31, "y": 32},
    3: {"k": 25, "o": 26, "S": 27, "x": 28, "I": 29, "J": 30, "i": 31, "y": 32},
}
# Hazard floors: the desert's quicksand, the winter's ice spikes (the shared spike tile).
HAZARD = {2: "q", 3: "^"}


class WorldLevel(Level):
    def __init__(self, world, name, width, height, idea=""):
        super().__init__(name, width, height)
        self.world = world
        self.idea = idea

    def write(self):
        gids = dict(tmjlevel.GID)
        gids["^"] = 19
        gids.update(EXTRA_GIDS[self.world])
        saved = tmjlevel.GID
        tmjlevel.GID = gids
        try:
            out = super().write()
        finally:
            tmjlevel.GID = saved
        with open(out) as f:
            text = f.read()
        doc = json.loads(text.replace("../tilesets/world1.tsj", "../tilesets/world%d.tsj" % self.world))
        # What the level is about, for docs/levels.md.
        if self.idea:
            doc["properties"].append(prop("idea", self.idea))
        with open(out, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        return out


class Run:
    """The recorded run's lines: a trigger and an action each, with a comment."""

    def __init__(self, header):
        self.header = header
        self.lines = []
        self.kills = 0
        self.frames = 0

    def line(self, trigger, action, comment=""):
        self.lines.append((trigger, action, comment))

    def at(self, x):
        return "x>=%.2f" % x

    def jump(self, x, hold=20, comment=""):
        self.line(self.at(x), "down jump", comment)
        self.line("+%d" % hold, "up jump")

    def double(self, x, comment="", second=28):
        self.line(self.at(x), "down jump", comment)
        self.line("+20", "up jump")
        self.line("+2", "down jump")
        self.line("+%d" % second, "up jump")

    def throw(self, x, comment=""):
        self.line(self.at(x), "down attack", comment)
        self.line("+2", "up attack")

    def text(self, expect):
        out = ["# " + l for l in self.header] + ["# expect: " + expect, "# trigger  action"]
        for trigger, action, comment in self.lines:
            s = "%-9s %-17s" % (trigger, action)
            out.append((s + ("# " + comment if comment else "")).rstrip())
        return "\n".join(out) + "\n"


class Course:
    """A level laid out from left to right: `x` is where the next piece starts, `gy` the ground's
    height there. Each piece adds its ground and objects to the level and its actions to the run."""

    def __init__(self, world, name, width, height, idea, header):
        self.lv = WorldLevel(world, name, width, height, idea)
        self.world = world
        self.idea = idea
        self.run = Run(header)
        self.x, self.gy = 0, 2
        self.run.line("30", "down right", "run")
        self.walkers = 0
        self.left = 0
        self.counts = {}
        self.hazard = HAZARD[world]

    # --- placing
    def flat(self, n, deco=()):
        """Ground over the next n columns at the current height; decorations at offsets."""
        self.lv.block(self.x, self.x + n - 1, self.gy)
        for dx, ch in deco:
            self.lv.deco(self.x + dx, self.gy, ch)
        self.x += n

    def rise(self, n, h, comment="up a step"):
        """A step of h (1 or 2 by a jump, 3 by a double jump) and n columns of ground on it."""
        if h >= 3:
            self.run.double(self.x - 3.3, comment)
        elif h > 0:
            self.run.jump(self.x - 1.3, 30 if h == 2 else 20, comment)
        self.gy += h
        self.flat(n)

    def drop(self, n, h):
        """Down a step of h; n columns of ground below it."""
        self.gy -= h
        self.flat(n)

    def gap(self, w, n, double=False, comment="over a gap", floor=None, dy=0):
        """A gap of w columns (bottomless, or floored with `floor` tiles), then n columns of ground at
        the height dy higher."""
        if double or w >= 4 or dy >= 2:
            self.run.double(self.x - 0.9, comment)
        else:
            self.run.jump(self.x - 0.9, 30 if dy > 0 or w == 3 else 20, comment)
        # A coin over the middle of the gap, where the jump carries the hero.
        self.lv.coins(self.x + w / 2, self.x + w / 2, self.gy + max(dy, 0) + 2.4)
        if floor:
            for x in range(self.x, self.x + w):
                self.lv._set(self.lv.ground, x, 0, floor)
        self.x += w
        self.gy += dy
        self.flat(n)

    def ice(self, n):
        """n columns of frozen water at the ground's height (solid, the winter's lake)."""
        self.flat(n)
        for x in range(self.x - n, self.x):
            for y in range(self.gy):
                self.lv._set(self.lv.ground, x, y, "I" if y == self.gy - 1 else "J")

    def stone(self, n, h, comment="up onto the stones"):
        """Ruin stones (or ice blocks) h high over the next n columns, on the ground; the run goes up
        onto them and on at that height."""
        self.flat(n)
        self.lv.stone(self.x - n, self.x - 1, self.gy, self.gy + h)
        self._climb(self.x - n, h, comment)
        self.gy += h

    def _climb(self, x, h, comment):
        if h >= 3:
            self.run.double(x - 3.3, comment)
        elif h > 0:
            self.run.jump(x - 1.3, 30 if h == 2 else 20, comment)

    def crumble(self, w, comment=""):
        """A bridge of crumbling tiles over a gap of w columns at the ground's height: run over it."""
        self.lv.crumble(self.x, self.x + w - 1, self.gy)
        self.x += w

    def blade(self, n, low=True, comment="over the spinning blade"):
        """n columns of ground with a spinning blade in the middle: low (jumped over) or high (run
        under; a jump there meets it)."""
        mid = self.x + n / 2
        self.flat(n)
        if low:
            self.thing("mechanisms/sword", "Blade%d" % self._count("Blade"), mid, self.gy + 0.55)
            self.run.jump(mid - 2.3, 30, comment)
        else:
            self.thing("mechanisms/sword", "Blade%d" % self._count("Blade"), mid, self.gy + 3.0)

    def firepit(self, w, n, apex=1.0, comment="over the fire pit"):
        """A pit of w columns with a fire drop leaping out of it to apex over the ground, then n columns."""
        self.thing("mechanisms/firedrop", "Firedrop%d" % self._count("Firedrop"), self.x + w / 2, self.gy + apex,
                   bottom=-1.0, timeToJumoApex=0.7, timeBetweenJumps=1.2)
        self.gap(w, n, comment=comment)

    def trench(self, w, n, comment="over the walker's trench", kind="enemies/walker"):
        """A trench one deep and w wide with an enemy in it (a walker, or another that stays in it: a
        biting plant, an armoured walker), jumped over (the enemy is left), then n."""
        self.lv.block(self.x, self.x + w - 1, self.gy - 1)
        if kind == "enemies/walker":
            self.walker_at(self.x + w / 2, self.gy - 1)
        else:
            name = {"enemies/biting_plant": "Biter", "enemies/armoured_walker": "Armoured"}[kind]
            self.thing(kind, "%s%d" % (name, self._count(name)), self.x + w / 2, self.gy - 1)
        self.gap(w, n, comment=comment)
        self.left += 1

    def _count(self, prefix):
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        return self.counts[prefix]

    def coins(self, x0, x1, y, step=1.0):
        self.lv.coins(x0, x1, y, step)

    def walker(self, x, face=-1, throw_from=None, comment="an axe for the walker"):
        """A walker on the ground at x (a column already laid); the run throws an axe at it from
        throw_from (it is killed), or leaves it (None)."""
        props = {"EnemyRaycastMover.faceDir": face} if face != 1 else {}
        self.lv.add("enemies/walker", "Walker%d" % (self.walkers + 1), x, self.gy if x >= self.x - 0.5 else self.gy, **props)
        self.walkers += 1
        if throw_from is not None:
            self.run.throw(throw_from, comment)
            self.run.kills += 1

    def walker_at(self, x, y, face=-1):
        props = {"EnemyRaycastMover.faceDir": face} if face != 1 else {}
        self.lv.add("enemies/walker", "Walker%d" % (self.walkers + 1), x, y, **props)
        self.walkers += 1

    def chest(self, x, y):
        self.lv.chest(x, y)

    def thing(self, kind, name, x, y, **props):
        self.lv.add(kind, name, x, y, **props)

    def finish(self, n, deco=()):
        """The last stretch and the exit stand near its end; the run stops on the stand."""
        x0 = self.x
        self.flat(n, deco)
        ex = x0 + n - 5
        self.lv.add("level/exit_stand", "ExitStand", ex, self.gy)
        self.run.line(self.run.at(ex - 0.4), "up right", "on the exit stand: stop and wait for the teleport")

    def arena(self, boss, ledge=12, boss_at=20, boss_face=-1, axes=((5, 1), (8, 1)), fight=None):
        """The world's last stretch ends at a boss instead of an exit stand: `ledge` columns of ground
        with a checkpoint and axe pick-ups (`axes`: their places from the ledge's start), then an arena
        30 wide one step below, walled in stone at its end, where the boss guards the scroll part.
        `fight(end)` writes the run's fight from the ledge (end: the ledge's edge); the troll's by
        default."""
        x0 = self.x
        self.flat(ledge, [(2, "y")])
        self.lv.add("level/checkpoint", "ArenaCheckpoint", x0 + 0.5, self.gy)
        for i, (dx, dy) in enumerate(axes):
            self.lv.add("items/axe_pickup", "ArenaAxes%d" % (i + 1), x0 + dx, self.gy + dy)
        end = self.x  # the ledge's edge
        self.gy -= 1
        self.flat(30)
        self.lv.stone(self.x - 1, self.x - 1, self.gy, self.gy + 6)
        self.lv.add("items/axe_pickup", "ArenaAxes%d" % (len(axes) + 1), end + 6, self.gy + 3.5)
        self.lv.add("items/boss_scroll", "BossScroll", end + 20, self.gy + 1)
        scroll = len(self.lv.objects)  # its id once written: backgrounds come first, and there are none
        self.lv.add(boss, "Boss", end + boss_at, self.gy, **{"EnemyRaycastMover.faceDir": boss_face})
        self.lv.objects[-1]["properties"].append({"name": "scrollPart", "type": "object", "value": scroll})
        (fight or self.troll_fight)(end)
        self.run.kills += 1

    def troll_fight(self, end):
        """Axes from the ledge at the troll waiting below, a drop onto its head, bounces on it until it
        falls, and the scroll part fetched (the first world's fight)."""
        r = self.run
        r.line(r.at(end - 4.98), "up right", "on the ledge above the boss's arena: stop")
        r.line("+20", "down attack", "axes from the ledge, one a second, while it waits below")
        r.line("+4", "up attack")
        for _ in range(4):
            r.line("+56", "down attack")
            r.line("+4", "up attack")
        r.line("+40", "down right", "drop in at it")
        r.line(r.at(end - 2.5), "down jump", "and land on its head")
        r.line("+20", "up jump")
        r.line(r.at(end + 0.6), "up right", "bounce on its head until it falls")
        r.line("+330", "down right", "it has fallen: run along the arena for the scroll part")
        r.line(r.at(end + 26), "up right")
        r.line("+2", "down left", "and back, wherever it dropped")

    def scorpion_fight(self, end, sync=1262, cycles=3, axes=7):
        """The scorpion patrols the arena from the level's start, whatever the hero does, until the
        hero comes into its zone: so the run waits on the ledge out of its reach until frame `sync`
        (every run speed has arrived by then), when it comes back along the arena to the step. Then
        the hero runs off the ledge and jumps over it (a stomp on the way), stops 9 units on and turns
        to it; from there its shots come every 2.4 s on its clock, which the hero's jump into its zone
        set: the hero jumps each venom glob just after it leaves and throws two axes between shots
        while it stands at a distance. The frames below count from the level's start."""
        r = self.run
        r.line(r.at(end - 7.5), "up right", "on the ledge, out of the scorpion's zone: wait for it")
        r.line("%d" % sync, "down right", "it comes back to the step below: run at it")
        r.line(r.at(end - 1.2), "down jump", "and jump over it, a stomp on its back on the way")
        r.line("+20", "up jump")
        # Its first glob leaves at sync + 124, then one every 144 frames: a double jump taken two
        # frames before one leaves lets it pass below (the aim is the hero's middle as the jump
        # starts); the axes are thrown on the ground, 64 frames apart at least.
        launch = sync + 124
        dodge = [(launch - 2, "down jump", "over its first venom glob: a double jump as it leaves"),
                 (launch + 18, "up jump", ""), (launch + 20, "down jump", ""), (launch + 48, "up jump", "")]
        r.line(r.at(end + 5.5), "up right", "stop past it, 4 units on")
        for frame, action, comment in dodge:
            r.line("%d" % frame, action, comment)
        r.line("%d" % (launch + 56), "down left", "down again: turn to it")
        r.line("%d" % (launch + 57), "up left")
        launch += 144
        # An axe makes it flinch for 0.7 s; a flinch that ends after an attack has begun would set it
        # walking through the attack, up to the hero: so the axes land where no flinch runs into an
        # attack's start (the attack begins 30 frames before its glob leaves), or in an attack.
        acts, throws = [], [launch - 26]
        for k in range(cycles):
            acts += [(launch - 2, "down jump", "over the venom glob: a double jump as it leaves"),
                     (launch + 18, "up jump", ""), (launch + 20, "down jump", ""), (launch + 48, "up jump", "")]
            throws += [launch + 52, launch + 116]
            launch += 144
        for t in throws[:axes]:
            acts += [(t, "down attack", "an axe while it stands"), (t + 2, "up attack", "")]
        for frame, action, comment in sorted(acts):
            r.line("%d" % frame, action, comment)
        throw = throws[axes - 1] + 40
        r.line("%d" % throw, "down left", "it has fallen: the scroll part it drops")
        r.line("x<=%.2f" % (end + 2), "up left")
        r.line("+1", "down right")
        r.line(r.at(end + 26), "up right")
        r.line("+2", "down left", "and back, wherever it dropped")

    def bear_fight(self, end, stuns=(178, 546), axes=3):
        """The bear charges as soon as the hero comes onto the ledge into its run zone and runs head
        first into the step below it: stunned for 3 s, the only time it can be hurt. The hero stops on
        the ledge and throws axes down at it, one each 64 frames; rested, it charges the step again at
        once (the hero still in its zone) and is stunned again. The stop is 2 units past where the hero
        comes into the run zone, so the stuns come the same frames after it at every run speed
        (`stuns`: about when each begins; `axes`: how many are thrown in each)."""
        r = self.run
        r.line(r.at(end - 6.5), "up right", "on the ledge above the bear's arena: stop, it charges")
        acts = []
        for stun in stuns:
            for k in range(axes):
                t = stun + 5 + 64 * k
                acts += [(t, "down attack", "stunned against the step: an axe" if k == 0 else ""), (t + 2, "up attack", "")]
        last = 0
        for t, action, comment in acts:
            r.line("+%d" % (t - last), action, comment)
            last = t
        r.line("+40", "down right", "it has fallen: down into the arena for the scroll part")
        r.line(r.at(end + 26), "up right")
        r.line("+2", "down left", "and back, wherever it dropped")

    def write(self, frames, music, left=None):
        """Writes the map and the run; the run's header expects the kills (and what is left)."""
        self.lv.objects[0].setdefault("properties", []).append(prop("music", music))
        out = self.lv.write()
        expect = "kills=%d" % self.run.kills
        if left is not None:
            expect += " left=%d" % left
        expect += " frames=%d" % frames
        path = os.path.join(RUNS, self.lv.name + ".input")
        with open(path, "w") as f:
            f.write(self.run.text(expect))
        return out, path


def start(world, name, width, height, idea, header, spawn=3):
    c = Course(world, name, width, height, idea, header)
    tmjlevel.common(c.lv, spawn, 2)
    return c


def update_totals(scenes):
    """Sets each level's enemies, coins and chests in assets/configuration.json to what its map holds,
    editing only that level's line."""
    import re
    path = os.path.join(ROOT, "assets", "configuration.json")
    with open(path) as f:
        text = f.read()
    for scene in scenes:
        with open(os.path.join(tmjlevel.SCENES, scene + ".tmj")) as f:
            m = json.load(f)
        kinds = [o["type"] for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]]
        enemies = sum(k.startswith("enemies/") for k in kinds)
        coins, chests = kinds.count("items/coin"), kinds.count("items/chest")
        pattern = r'(\{"name": "%s", [^}]*"enemies": )\d+(, "coins": )\d+(, "chests": )\d+' % re.escape(scene)
        text, n = re.subn(pattern, r"\g<1>%d\g<2>%d\g<3>%d" % (enemies, coins, chests), text)
        assert n == 1, "no line for %s in %s" % (scene, path)
    with open(path, "w") as f:
        f.write(text)
