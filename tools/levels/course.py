"""Draws a level of the later worlds (ruins, castle, bonus) as a course the hero runs from left to
right, and writes the level's recorded run beside it: each piece of the course (a pit, a step, a
walker coming, a crumbling bridge...) knows how it is crossed, so the map and the run cannot drift apart.

    from course import Course
    c = Course("4-1", world=4, length=140)
    c.flat(10); c.pit(3); c.step(1); c.guard(); ...; c.exit()
    c.save("a first walk through the ruins")    # assets/scenes/4-1.tmj, tests/levels/4-1.input

Units are world units (x right, y up from the map's bottom-left corner; one tile = one unit). The
hero runs right all the way, at 6 units a second; a jump held 20 frames flies about 4 units and
2 up, one with an air jump about 5.5 units and 3.5 up (measured in the game). Each jump is made on
the hero's position (x>=X), never on a frame, so the run holds at other run speeds.
The configuration's totals for the level (enemies, coins, chests) are set from what is placed.
"""
import json
import os
import re

from tmjlevel import GID, Level, prop

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# Tile ids of the worlds' tilesets as gids (local id + 1): the shared slots, then each world's own row.
G_TOP, G_FILL, G_LEFT, G_RIGHT, G_PLANK, G_BRICK, G_BONUS, G_STONE = 1, 2, 3, 4, 9, 10, 11, 16
G_SPIKES, G_WATER_TOP, G_WATER = 19, 20, 21
G_DECOR = (22, 23, 24)  # tuft, flowers, rock in the shared slots
G_OWN = tuple(range(25, 33))  # the world's own decoration row (vines, banners, torches, ...)
GID.update({"^": G_SPIKES, "~": G_WATER_TOP, "w": G_WATER})
GID.update({"%d" % i: gid for i, gid in enumerate(G_OWN)})
# What stands about on the ground when a level says nothing else ("." leaves a gap).
DECOR = {4: "t1.f7.3b2.", 5: "6.3f.7.1t.", 6: "0.5f.7.1.6"}
HOLD = 24  # frames a plain jump is held
FRAME = 1 / 60


class Course(Level):
    def __init__(self, name, world, length, height=16, ground=2):
        super().__init__(name, length, height)
        self.world = world
        self.x = 0  # the next column to lay
        self.h = ground  # the ground's surface where the hero stands now
        self.cols = [None] * length  # surface height of each ground column (None: open)
        self.floor = {}  # column -> what lies at the bottom of a pit ("spikes", "ground")
        self.run = []  # (trigger, action, comment)
        self.lastthrow = -99.0
        self.busy = 0.0
        self.kills = 0
        self.spread = 0  # frames a run's length may vary by beyond the one measured (a boss's random cycle)

    # --- the run -------------------------------------------------------------------------------
    def line(self, trigger, action, comment=""):
        self.run.append((trigger, action, comment))

    def claim(self, x, until):
        """The run is busy from x to `until` (a jump in the air, a throw): a piece placed so that its
        own move would come before the last one is over is a mistake in the level, said at once."""
        if x < self.busy - 1e-6:
            raise SystemExit("%s: a move at x %.2f comes before the one before it ends (x %.2f): give it more room"
                             % (self.name, x, self.busy))
        self.busy = until

    def room(self, lead):
        """Lays flat ground until a move made `lead` units before the cursor comes after the last
        move is over (one unit to spare): pieces begin with it, so they can follow one another."""
        need = self.busy + 1.0 + lead - self.x
        if need > 0:
            self.flat(int(need + 0.999))

    def jump_at(self, x, hold=HOLD, air=False, comment=""):
        """A jump made when the hero reaches x (its feet's centre), held `hold` frames, with an air jump."""
        self.claim(x, x + (6.0 if air else 4.4))
        self.line("x>=%.2f" % x, "down jump", comment)
        self.line("+%d" % hold, "up jump")
        if air:
            self.line("+2", "down jump", "and an air jump")
            self.line("+28", "up jump")

    def throw_at(self, x, comment="throw an axe"):
        self.claim(x, x + 1.0)
        # An axe follows the last one a second later at the soonest.
        self.lastthrow_check(x)
        self.line("x>=%.2f" % x, "down attack", comment)
        self.line("+6", "up attack")

    def lastthrow_check(self, x):
        if x - self.lastthrow < 7.0:
            raise SystemExit("%s: an axe at x %.2f comes too soon after the one at %.2f" % (self.name, x, self.lastthrow))
        self.lastthrow = x

    # --- the ground ----------------------------------------------------------------------------
    def span(self, x0, x1, top):
        for x in range(max(0, x0), min(self.width, x1)):
            self.cols[x] = top

    def flat(self, n, coins=0, deco=None):
        """n columns of ground at the current height, with a row of coins over the middle of it."""
        self.span(self.x, self.x + n, self.h)
        if coins:
            mid = self.x + n / 2
            self.coins(mid - (coins - 1) / 2, mid + (coins - 1) / 2 + 0.01, self.h + 0.8)
        deco = DECOR[self.world] if deco is None else deco
        for i, dx in enumerate(range(1, n - 1, 3)):
            ch = deco[(self.x + i) % len(deco)] if deco else "."
            if ch != "." and self.h < self.height:
                self.deco(self.x + dx, self.h, ch)
        self.x += n

    def pit(self, w, floor=None, coins=True, comment="over the pit"):
        """A pit w wide (1 to 4) jumped from its edge: an air jump over more than 3. Its floor: spikes,
        water or nothing (the fall kills)."""
        self.room(0.5)
        edge = self.x
        self.jump_at(edge - 0.5, hold=30 if w >= 3 else HOLD, air=w >= 4, comment=comment)
        for x in range(edge, edge + w):
            self.cols[x] = None
            if floor:
                self.floor[x] = floor
        if coins:
            self.coins(edge + 0.5, edge + w - 0.5 + 0.01, self.h + (3.2 if w >= 4 else 2.2))
        self.x += w
        return edge

    def step(self, dh, comment=None):
        """The ground steps up by dh (1: a jump; 2 or 3: a jump and an air jump) or down (run off)."""
        self.room({1: 2.0, 2: 3.3, 3: 3.8}.get(dh, 0))
        face = self.x
        if dh == 1:
            self.jump_at(face - 2.0, comment=comment or "up the step")
        elif dh in (2, 3):
            self.jump_at(face - (3.3 if dh == 2 else 3.8), air=True, comment=comment or "up the high step")
        elif dh > 3:
            raise ValueError("%s: a step of %d is too high" % (self.name, dh))
        self.h += dh

    def bridge(self, n, comment="over the crumbling bridge without stopping"):
        """A bridge of crumbling tiles over an open pit: the hero runs over before it falls."""
        for x in range(self.x, self.x + n):
            self.cols[x] = None
            self.crumble(x, x, self.h)
        self.coins(self.x + 1, self.x + n - 1.5, self.h + 0.8, 2)
        if comment:
            self.run.append((None, None, comment))  # nothing to press: said in the run's header
        self.x += n

    def planks(self, x0, x1, y):
        self.plank(x0, x1, y)

    # --- what the hero meets -------------------------------------------------------------------
    def guard(self, w=3, comment="a walker coming: an axe at it"):
        """A walker on the flat ahead, walking at the hero: the hero throws an axe at it from eight
        units off (it has come a little closer by then). A carved block behind it keeps it from
        wandering off the way the hero comes. Axes do not fly through blocks, so none stands before it."""
        self.room(-2.0)
        x0 = self.x
        self.flat(13 + w)  # and three beyond the block to land on
        wx = x0 + 9 + w / 2
        self.stone(x0 + 10 + w - 1, x0 + 10 + w - 1, self.h, self.h + 1)
        self.add("enemies/walker", "Walker", wx, self.h, **{"EnemyRaycastMover.faceDir": -1})
        self.throw_at(wx - 7.5, comment)
        self.jump_at(x0 + 10 + w - 2.2, comment="over the carved block")
        self.kills += 1

    def armoured(self, w=3, comment="an armoured walker coming: an axe sends it into its shell, then past it"):
        """An armoured walker on the flat ahead, walking at the hero: one axe sends it into its shell,
        where it stands harmless for a while (it takes five to kill); the hero runs past it and jumps
        the carved block behind it. It is left behind, in its shell."""
        self.room(-2.0)
        x0 = self.x
        self.flat(13 + w)
        wx = x0 + 9 + w / 2
        self.stone(x0 + 10 + w - 1, x0 + 10 + w - 1, self.h, self.h + 1)
        self.add("enemies/armoured_walker", "Armoured", wx, self.h, **{"EnemyRaycastMover.faceDir": -1})
        self.throw_at(wx - 7.5, comment)
        self.jump_at(x0 + 10 + w - 2.2, comment="over the carved block")

    def archer(self, comment="an archer ahead: stop out of its aim's reach and axe it down"):
        """An archer standing on the way ahead, an axe pack before it: the hero stops eight units off
        and throws an axe a second; each hit makes it flinch and spoils the shot it was drawing. Once
        it is down the hero runs on."""
        self.room(-4.0)
        x0 = self.x
        self.item("axe_pack", 1, name="AxePack")
        self.flat(16)
        ax = x0 + 12
        self.add("enemies/archer", "Archer", ax, self.h)
        self.stone(x0 + 14, x0 + 14, self.h, self.h + 1)
        stop = ax - 8
        self.claim(stop, stop + 1)
        self.lastthrow_check(stop)
        self.line("x>=%.2f" % stop, "up right", comment)
        for i in range(5):
            self.line("+%d" % (10 if i == 0 else 56), "down attack")
            self.line("+6", "up attack")
        self.kills += 1
        self.line("kills>=%d!" % self.kills, "down right", "it is down: on")
        self.jump_at(x0 + 14 - 2.2, comment="over the carved block")

    def spider(self, n=7, comment="under the spider on the run: a jump there meets it"):
        """A stone lintel over the way with a spider hanging under it, letting itself down to just over
        the hero's head and climbing back: the hero runs under it without a jump."""
        self.room(0)
        x0 = self.x
        self.claim(x0, x0 + n)
        self.flat(n, deco="")
        mid = x0 + n // 2
        top = self.h + 5
        self.stone(mid - 1, mid + 1, top, top + 1)
        # Its origin is under its body, the body 0.8 high; it stops a little over a standing hero's head.
        self.add("enemies/spider", "Spider", mid + 0.5, top - 0.8, bottomBounded=True, bottomBound=self.h + 2.3)
        self.run.append((None, None, comment))

    def flyer(self, dx=6, up=6.5):
        """A flyer floating left and right over the way dx ahead, five units either side, high enough
        that the run passes under it; a jump for the coins or a ledge up there meets it."""
        self.add("enemies/flying", "Flyer", self.x + dx, self.h + up, boundedPath=True)

    def plantpit(self, w=3, comment="over the biting plant's pit"):
        """A pit over spikes with a biting plant in it that snaps up to just over the rim now and
        then: a jump over the pit clears it; a hero who falls short meets it."""
        edge = self.pit(w, floor="spikes", comment=comment)
        self.add("enemies/biting_plant", "Plant", edge + w / 2, self.h - 1.0)

    def pond(self, w, depth=1, comment="through the pond, and up out of it"):
        """A pool w wide sunk depth (1 or 2) below the ground: the hero wades through it, slowed,
        and jumps out (with an air jump) at its far side. A pool two deep has a ledge under the
        water along its last four columns, so it is left in two jumps of one."""
        self.room(1.6 - w)
        x0 = self.x
        self.span(x0, x0 + w, self.h - depth)
        self.add("mechanisms/water", "Pond", x0, self.h - depth, width=float(w), height=depth - 0.15)
        if depth == 2:
            if w < 8:
                raise SystemExit("%s: a pool two deep needs eight columns" % self.name)
            self.span(x0 + w - 4, x0 + w, self.h - 1)
            first = x0 + w - 4 - 1.6
            self.claim(first, first)
            self.line("x>=%.2f" % first, "down jump", "up onto the ledge under the water")
            self.line("+40", "up jump")
            self.line("+2", "down jump")
            self.line("+28", "up jump")
        elif depth != 1:
            raise SystemExit("%s: a pool is one or two deep" % self.name)
        self.jump_at(x0 + w - 1.6, hold=40, air=True, comment=comment)
        # Out of the water the long jump carries on well past the bank.
        self.busy = max(self.busy, x0 + w + 5.5)
        self.x += w

    def brickrow(self, n, bonus=(), comment="head into the bricks"):
        """A row of bricks three over the ground (bonus blocks at the offsets given) that the hero
        breaks with its head on the run: one jump under its first brick."""
        self.room(-0.3)
        x0 = self.x
        self.span(x0, x0 + n + 3, self.h)
        for i in range(n):
            self.brick(x0 + 1 + i, x0 + 1 + i, self.h + 3, "?" if i in bonus else "B")
        self.jump_at(x0 + 0.3, comment=comment)
        self.x = x0 + n + 3

    def firepit(self, w=3, apex=0.6, rest=1.6, comment="over the fire pit"):
        """A pit with a fire drop leaping out of it to just over its edges: a jump over the pit clears
        it, walking into it does not."""
        edge = self.pit(w, floor="spikes", coins=False, comment=comment)
        self.add("mechanisms/firedrop", "Firedrop", edge + w / 2, self.h + apex,
                 bottom=-1.0, timeToJumoApex=0.8, timeBetweenJumps=rest)

    def drip(self, dx, y=None, every=2.5):
        """An acid drip hanging over the way dx ahead, under a stone lintel."""
        y = self.h + 5 if y is None else y
        self.stone(self.x + dx - 1, self.x + dx + 1, y, y + 1)
        self.add("mechanisms/drip", "Drip", self.x + dx + 0.5, y - 0.2, everySeconds=float(every))

    def secret_ledge(self, dx, up=5, n=4, chest=True):
        """Planks high over the way dx ahead with coins and a chest: seen from below, reached with a
        jump and an air jump by a player who looks up (the run passes under)."""
        x0 = self.x + dx
        self.plank(x0, x0 + n - 1, self.h + up)
        self.coins(x0 + 0.5, x0 + n - 1.5 + 0.01, self.h + up + 0.8)
        if chest:
            self.chest(x0 + n - 1, self.h + up)

    def item(self, kind, dx, dy=1.0, name=None):
        self.add("items/" + kind, name or kind.title().replace("_", ""), self.x + dx, self.h + dy)

    def tower(self, top=9, comment="up the tower between its walls, wall jump after wall jump"):
        """A tower face `top` high ahead, with a second wall three units before it that starts over
        the hero's head: the hero runs in under it to the face and climbs between the two walls by
        eight wall jumps, over the top of the face onto the tower."""
        if top != 9:
            raise ValueError("%s: the climb is timed for a tower nine high" % self.name)
        self.room(0.45 + 3)
        face = self.x
        self.wall(face - 3, self.h + 2, self.h + top + 5, "R")
        self.claim(face - 0.45, face + 1.5)
        self.line("x>=%.2f" % (face - 0.45), "down jump", comment)
        self.line("+18", "up jump")
        press = "left"
        for i in range(8):
            other = "right" if press == "left" else "left"
            self.line("+3" if i == 0 else "+2", "up " + other, "off the wall" if i == 0 else "")
            self.line("+0", "down " + press)
            self.line("+0", "down jump")
            self.line("+20", "up jump")
            press = other
        self.h += top

    def boss_arena(self, boss="troll", n=20, throws=18, rounds=8, packs=3):
        """A world's last hall: axe packs at its door, then a floor one step down and n long, walled at
        its far end, where the boss walks and guards the hidden scroll part it drops when it falls.
        The boss cannot climb the step: the hero stands back from the edge above it and fights from
        there, as the boss asks (see the fights below), then goes down into the hall for the scroll.
        Any boss of templates/enemies with a scrollPart field fits; the fight is the troll's unless
        it is one of those below."""
        for i in range(packs):
            # All of them before the place the hero stops at.
            self.item("axe_pack", 2 + 3 * i if boss == "troll" else 1 + 2 * i, name="AxePack")
        self.flat(max(12, 3 * packs + 3), deco="")
        edge = self.x
        self.h -= 1
        self.flat(n, deco="")
        self.wall(edge + n, self.h, self.h + 8, "L")
        self.span(edge + n, edge + n + 1, self.h + 8)
        self.x = edge + n + 1
        fights = {"maya": self.maya_fight, "elven": self.elven_fight}
        # A boss that shoots begins its cycle once the hero is in sight, not from across the level.
        props = {"MayaAI.wakeDistance": float(n + 6)} if boss == "maya" else \
            {"ElvenAI.wakeDistance": float(n + 6)} if boss == "elven" else {}
        self.add("enemies/" + boss, "Boss", edge + n - 4, self.h, **props)
        self.add("items/boss_scroll", "BossScroll", edge + n - 6, self.h + 1.0)
        # Out of the troll's reach over the step; far enough from the guardian's staff to see its orb
        # come when it stands at the step's foot.
        # The archer's arrow is quick: an axe meets it in flight only from farther off.
        back = {"troll": 4.6, "maya": 4.0}.get(boss, 6.5)
        self.claim(edge - back, edge + n)
        self.line("x>=%.2f" % (edge - back), "up right", "the boss's hall: stop out of its reach above the step")
        fights.get(boss, self.troll_fight)(throws, rounds)
        if boss in fights:
            # Its phases last a random time each: another seed (or a run that came the long way to
            # the level) meets it in another phase, and the fight lasts longer or shorter.
            self.spread = 900
        self.line("kills>=%d!" % (self.kills + 1), "up attack", "the boss is down")
        self.line("+40", "down right", "into its hall for the scroll part, to the wall and back, wherever it dropped")
        self.line("x>=%.2f" % (edge + n - 1.2), "up right")
        self.line("+2", "down left")
        self.line("x<=%.2f" % (edge + 1.0), "up left")
        self.kills += 1

    def troll_fight(self, throws, rounds):
        """The troll waits at the step's foot, out of reach: an axe a second until it is down."""
        for i in range(throws):
            self.line("+%d" % (40 if i == 0 else 62), "down attack", "an axe a second" if i == 0 else "")
            self.line("+6", "up attack")

    def maya_fight(self, throws, rounds):
        """The stone guardian raises its staff and casts a low fire orb at the hero, then kneels spent,
        the only time it can be hurt: the hero jumps the orb as it comes, throwing an axe as it takes
        off, and two more after it while the guardian kneels. Rounds are written for the longest
        fight; those left wait when it is down."""
        for i in range(rounds):
            self.line("shot<=1.65", "down jump", "the orb comes low: jump it" if i == 0 else "")
            # Not at once: the guardian kneels only when the cast is over.
            self.line("+8", "down attack", "an axe on the way up, two more while it kneels spent" if i == 0 else "")
            self.line("+6", "up attack")
            self.line("+10", "up jump")
            # An axe follows the last one a second later at the soonest: a frame too soon is no throw.
            self.line("+48", "down attack")
            self.line("+6", "up attack")
            self.line("+58", "down attack")
            self.line("+6", "up attack")

    def elven_fight(self, throws, rounds):
        """Axes rebound from the elven archer; its own arrow, struck in flight by an axe, flies back
        and hurts it: the hero throws an axe at each arrow as it comes. Rounds are written for the
        longest fight; those left wait when it is down."""
        for i in range(rounds):
            self.line("shot<=5", "down attack", "an axe at each arrow: it flies back at the archer" if i == 0 else "")
            self.line("+6", "up attack")
            # The next round waits for the next arrow, not this one still on its way.
            self.line("shot>=99", "up attack")

    # --- the level's frame ---------------------------------------------------------------------
    def begin(self, spawn=3):
        self.backgrounds()
        self.add("level/level", "GameMaster", 0.5, self.height - 0.5, music="sounds/music/level%d.ogg" % self.world)
        self.add("hud/touch_controls", "TouchControls", 0.5, self.height - 0.5)
        self.add("ui/hud/hud", "HUD", 0.5, self.height - 0.5)
        self.add("items/level_items", "LevelItems", 0.5, self.height - 0.5)
        self.add("level/hero_spawn", "HeroSpawn", spawn, self.h)
        self.line("10", "down right", "run")

    def checkpoint(self):
        self.add("level/checkpoint", "Checkpoint", self.x - 1.5, self.h)

    def exit(self, n=8):
        """The last stretch and the exit stand on it; the hero stops on the stand."""
        x0 = self.x
        self.flat(n)
        self.add("level/exit_stand", "ExitStand", x0 + n / 2, self.h)
        self.line("x>=%.2f" % (x0 + n / 2 - 0.3), "up right", "on the exit stand: stop and wait for the teleport")

    def lay(self):
        if self.x > self.width:
            raise SystemExit("%s: the course runs to x %d, past the map's %d columns: make it longer"
                             % (self.name, self.x, self.width))
        # The level ends where its last piece does: the camera stops there.
        if self.x < self.width:
            self.width = self.x
            self.cols = self.cols[:self.x]
            for grid in (self.ground, self.bricks, self.decor):
                for r in grid:
                    del r[self.x:]
        for x, top in enumerate(self.cols):
            if top is None:
                what = self.floor.get(x)
                if what == "spikes":
                    self._set(self.ground, x, 0, "^")
                continue
            left = self.cols[x - 1] if x > 0 else top
            right = self.cols[x + 1] if x + 1 < self.width else top
            for y in range(0, top):
                if self.ground[self.height - 1 - y][x] not in ".F":
                    continue
                self._set(self.ground, x, y, "F")
            edge = "A" if (left is None or left < top) and x > 0 else "Z" if (right is None or right < top) and x + 1 < self.width else "G"
            self._set(self.ground, x, top - 1, edge)

    def done(self, idea):
        self.idea = idea
        return self

    def save(self, idea, frames=None):
        """Writes the map, the recorded run and the level's totals in the configuration."""
        self.lay()
        out = Level.write(self)
        with open(out) as f:
            doc = json.load(f)
        doc["tilesets"][0]["source"] = "../tilesets/world%d.tsj" % self.world
        # What the level is about, for docs/levels.md (tools/levels/levels_doc.py).
        doc["properties"].append(prop("idea", idea[:1].upper() + idea[1:]))
        objects = next(l for l in doc["layers"] if l["name"] == "Objects")["objects"]
        scroll = next((o["id"] for o in objects if o["type"] == "items/boss_scroll"), None)
        for o in objects:
            if o["name"] == "Boss":
                o["properties"] = [p for p in o.get("properties", []) if p["name"] != "scrollPart"] + [
                    {"name": "scrollPart", "type": "object", "value": scroll}]
        with open(out, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        totals = {"enemies": 0, "coins": 0, "chests": 0}
        for o in self.objects:
            if o["type"].startswith("enemies/"):
                totals["enemies"] += 1
            elif o["type"] == "items/coin":
                totals["coins"] += 1
            elif o["type"] == "items/chest":
                totals["chests"] += 1
        set_totals(self.name, totals)
        if frames is None:
            frames = int(self.width / 6 * 60 * 1.25) + 120
        lines = ["# Level %s from the start to its end: %s (headless, 60 frames a second)." % (self.name, idea),
                 "# Written by tools/levels/world%d_levels.py with the map; the pieces it crosses, in order:" % self.world]
        pieces = []
        for _, _, comment in self.run:
            if comment and comment != "run" and (not pieces or pieces[-1] != comment):
                pieces.append(comment)
        lines += ["#   " + n for n in pieces]
        lines.append("# expect: kills=%d left=%d frames=%d" % (self.kills, totals["enemies"] - self.kills, frames))
        lines.append("# trigger  action")
        for trigger, action, comment in self.run:
            if trigger is None:
                continue
            text = "%-9s %-13s" % (trigger, action)
            lines.append((text + " # " + comment) if comment else text.rstrip())
        with open(os.path.join(ROOT, "tests", "levels", self.name + ".input"), "w") as f:
            f.write("\n".join(lines) + "\n")
        return out


def set_totals(name, totals):
    """Sets one level's line in the configuration, leaving every other line as it is."""
    path = os.path.join(ROOT, "assets", "configuration.json")
    with open(path) as f:
        text = f.read()
    w, l = name.split("-")
    pattern = re.compile(r'\{"name": "%s", "world": %s, "level": %s, [^}]*\}' % (re.escape(name), w, l))
    line = '{"name": "%s", "world": %s, "level": %s, "enemies": %d, "coins": %d, "chests": %d}' % (
        name, w, l, totals["enemies"], totals["coins"], totals["chests"])
    text, n = pattern.subn(line, text)
    if n != 1:
        raise SystemExit("configuration.json: no single entry for level %s" % name)
    with open(path, "w") as f:
        f.write(text)


def completion_frame(exe, name, limit):
    """The first frame on which the level's recorded run has completed it (None: not by `limit`)."""
    import subprocess
    import tempfile

    def completed(frames):
        with tempfile.TemporaryDirectory() as d:
            report = os.path.join(d, "r.json")
            subprocess.run([exe, "--headless", "--scene", name, "--data-dir", os.path.join(d, "data"), "--input",
                            os.path.join(ROOT, "tests", "levels", name + ".input"), "--frames", str(frames),
                            "--report", report], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(report) as f:
                r = json.load(f)
            return (r.get("level") or {}).get("state") == "completed"

    if not completed(limit):
        return None
    lo, hi = 1, limit
    while hi - lo > 10:
        mid = (lo + hi) // 2
        if completed(mid):
            hi = mid
        else:
            lo = mid
    return hi


def run_main(argv, levels):
    """Writes the named levels (all when none is named); with --measure EXE, plays each run and
    sets its expected length to the frame it completes on and a margin."""
    args = argv[1:]
    exe = None
    if "--measure" in args:
        i = args.index("--measure")
        exe = args[i + 1]
        del args[i:i + 2]
    names = args or list(levels)
    failed = []
    for n in names:
        c = levels[n]()
        c.save(c.idea)
        print(n)
        print(c.sketch())
        if exe:
            done = completion_frame(exe, n, 4000)
            if done is None:
                failed.append(n)
                print("%s: the run does not complete the level" % n)
                continue
            c.save(c.idea, frames=done + done // 20 + 60 + c.spread)
            print("%s: completed on frame %d" % (n, done))
    if failed:
        print("not completed: " + " ".join(failed))
    return 1 if failed else 0
