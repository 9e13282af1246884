#!/usr/bin/env python3
"""Draws the Elven castle, levels 5-1 to 5-10, and writes each one's recorded run beside it.

    python3 tools/levels/world5_levels.py [5-3 ...]      # assets/scenes/5-N.tmj, tests/levels/5-N.input
    python3 tools/levels/world5_levels.py --measure build/release/scrollbound

The castle is the main game's hardest world: its pieces come closer together and wider than the
ruins' (pits of four over spikes, moats two deep, fire pits that leap more often, towers climbed by
wall jumps), and its guards come in pairs. The castle's own enemies are archers on the way, axed
down from out of their aim, and armoured walkers, sent into their shells by an axe and passed by.
--measure plays each written run and sets its expected
length from the frame the level completes on. Decoration characters: 0 banner, 1 torch, 2 arched
window, 3 battlement, 4 shield crest, 5 hanging chain, 6 lamp, 7 pennant (the castle's own row of
the tileset); b tuft, t flowers, f rock (the shared slots).
"""
import sys

from course import Course, run_main


def level_5_1():
    """The castle gate: a moat before the walls, a drawbridge of crumbling planks over the next,
    the gate's guards, battlements up to the courtyard; a chest on the gatehouse planks."""
    c = Course("5-1", 5, 170, ground=4)
    c.begin()
    c.flat(12, coins=3)
    c.pond(8, depth=2, comment="through the moat")
    c.flat(6, coins=3)
    c.bridge(6, comment="over the drawbridge before it falls")
    c.flat(4)
    c.guard()
    c.armoured(w=2)
    c.checkpoint()
    c.step(1)
    c.flat(5)
    c.step(2)
    c.secret_ledge(1, up=6)
    c.flat(8, coins=4)
    c.pit(3, floor="spikes")
    c.flat(5)
    c.archer()
    c.step(-3)
    c.flat(4)
    c.brickrow(4, bonus=(1, 2))
    c.flat(4)
    c.exit()
    return c.done("the castle gate: a moat, a drawbridge, battlements up to the courtyard")


def level_5_2():
    """The ramparts: along the battlements, high steps up and down with pits between, walkers on
    the wall walk; a chest on planks over the highest tower."""
    c = Course("5-2", 5, 190, ground=3, height=18)
    c.begin()
    c.flat(12, coins=3)
    c.step(2)
    c.flat(5)
    c.pit(3)
    c.flat(5, coins=3)
    c.step(3)
    c.flat(6)
    c.guard()
    c.checkpoint()
    c.pit(4, floor="spikes")
    c.flat(5)
    c.step(-2)
    c.flat(4)
    c.pit(3)
    c.flat(4)
    c.step(3)
    c.secret_ledge(2, up=5)
    c.flat(7, coins=4)
    c.armoured(w=2)
    c.pit(4)
    c.flat(5)
    c.step(-3)
    c.flat(4)
    c.archer()
    c.flat(3)
    c.exit()
    return c.done("the ramparts: high steps along the battlements, pits between them")


def level_5_3():
    """The flooded cellars: moat after moat, drips from the vaults over the water's banks, bricks
    in the low ceilings; a chest up in the vaults."""
    c = Course("5-3", 5, 190, ground=4)
    c.begin()
    c.flat(12, coins=3)
    c.pond(8, depth=2, comment="through the first flooded cellar")
    c.flat(5)
    c.drip(2, every=2.0)
    c.flat(6, coins=3)
    c.pond(8, depth=2)
    c.flat(4)
    c.guard()
    c.checkpoint()
    c.drip(3, every=1.8)
    c.flat(7)
    c.brickrow(5, bonus=(0, 4))
    c.flat(3)
    c.pond(6)
    c.flat(3)
    c.pit(3, floor="spikes")
    c.flat(5)
    c.secret_ledge(0, up=6)
    c.pond(8, depth=2)
    c.flat(4)
    c.armoured(w=2)
    c.drip(2, every=1.8)
    c.flat(6, coins=3)
    c.exit()
    return c.done("the flooded cellars: moats two deep under dripping vaults")


def level_5_4():
    """The torch hall: fire pits one after another, each leaping sooner than the last, guards in
    between; a chest over the hall's middle."""
    c = Course("5-4", 5, 190, ground=4)
    c.begin()
    c.flat(12, coins=3)
    c.firepit(3, rest=1.5)
    c.flat(5)
    c.firepit(3, rest=1.4)
    c.flat(4)
    c.archer()
    c.checkpoint()
    c.firepit(3, rest=1.3)
    c.flat(4)
    c.firepit(2, rest=1.2)
    c.flat(4)
    c.firepit(3, rest=1.2)
    c.flat(6, coins=3)
    # Four up, not six: the camera stands low here, and higher the chest and its coins stood under
    # the HUD's counters.
    c.secret_ledge(0, up=4)
    c.step(1)
    c.flat(4)
    c.guard(w=2)
    c.pit(4, floor="spikes")
    c.flat(4)
    c.firepit(3, rest=1.1)
    c.flat(5, coins=3)
    c.exit()
    return c.done("the torch hall: fire pits in a row, each leaping sooner")


def level_5_5():
    """The keep's tower: a tower climbed by wall jumps between its walls, the wall walk on top, a
    drop to a second tower; a chest waits on planks beside the first climb."""
    c = Course("5-5", 5, 190, ground=3, height=24)
    c.begin()
    c.flat(14, coins=3)
    c.pit(3)
    c.flat(10)
    c.tower()
    c.flat(6, coins=3)
    c.guard()
    c.pit(3)
    c.flat(5)
    c.checkpoint()
    c.step(-3)
    c.flat(5)
    c.step(-3)
    c.flat(6)
    c.secret_ledge(1, up=6)
    c.flat(10, coins=3)
    c.tower()
    c.flat(6)
    c.bridge(7)
    c.flat(5)
    c.armoured(w=2)
    c.step(-3)
    c.flat(4)
    c.exit()
    return c.done("the keep's towers: climbed by wall jumps between their walls")


def level_5_6():
    """The armoury: brick vaults full of bonus blocks, guards in pairs, axes on the racks between
    them; a stair of bonus blocks up to the armoury's chest."""
    c = Course("5-6", 5, 200, ground=4)
    c.begin()
    c.flat(10, coins=3)
    c.brickrow(6, bonus=(0, 3, 5))
    c.flat(2)
    c.guard()
    c.armoured(w=2)
    c.item("axe_pickup", 1, name="AxePickup")
    c.item("axe_pickup", 3, name="AxePickup")
    c.flat(6)
    c.checkpoint()
    c.brickrow(5, bonus=(2,))
    c.flat(3)
    for i, x in enumerate(range(c.x + 2, c.x + 8, 2)):
        c.brick(x, x, c.h + 4 + i, "?")
    c.plank(c.x + 8, c.x + 11, c.h + 7)
    c.chest(c.x + 10, c.h + 7)
    c.flat(14, coins=4)
    c.guard()
    c.pit(4, floor="spikes")
    c.flat(4)
    c.guard(w=2)
    c.item("axe_pickup", 1, name="AxePickup")
    c.flat(4)
    c.brickrow(6, bonus=(1, 4))
    c.flat(3)
    c.archer()
    c.exit()
    return c.done("the armoury: brick vaults, guards in pairs, axes on the racks")


def level_5_7():
    """The sentry walk: pits of four over spikes, one after another, a guard waiting past the
    landings, a crumbling stretch between; a chest high over the third pit."""
    c = Course("5-7", 5, 200, ground=4)
    c.begin()
    c.flat(12, coins=3)
    c.pit(4, floor="spikes")
    c.flat(5)
    c.pit(4, floor="spikes")
    c.flat(4)
    c.guard()
    c.checkpoint()
    c.pit(4, floor="spikes")
    c.flat(4)
    c.bridge(6)
    c.flat(4)
    c.secret_ledge(5, up=6)
    c.pit(4, floor="spikes")
    c.flat(5, coins=3)
    c.armoured(w=2)
    c.step(1)
    c.flat(4)
    c.pit(4, floor="spikes")
    c.flat(4)
    c.pit(3, floor="spikes")
    c.flat(4)
    c.guard()
    c.pit(4, floor="spikes")
    c.flat(5, coins=3)
    c.exit()
    return c.done("the sentry walk: wide pits over spikes, a guard past every landing")


def level_5_8():
    """The broken bridges: long crumbling bridges over the castle's ravine, pits and fire between
    them, a moat at the far side; a chest over the longest bridge."""
    c = Course("5-8", 5, 210, ground=4)
    c.begin()
    c.flat(12, coins=3)
    c.bridge(7)
    c.flat(3)
    c.pit(3)
    c.flat(4)
    c.bridge(9)
    c.flat(4)
    c.archer()
    c.checkpoint()
    c.firepit(3, rest=1.2)
    c.flat(4)
    c.secret_ledge(2, up=6, n=5)
    c.bridge(10)
    c.flat(3)
    c.pit(4)
    c.flat(4)
    c.pond(8, depth=2)
    c.flat(4)
    c.guard(w=2)
    c.bridge(8)
    c.flat(3)
    c.pit(4, floor="spikes")
    c.flat(5, coins=3)
    c.exit()
    return c.done("the broken bridges: long crumbling bridges over the castle's ravine")


def level_5_9():
    """The long wall: the castle's every piece with no rest between: a tower, wide pits, fire, a
    moat, drips, bridges and guards; a chest on the tower's battlements."""
    c = Course("5-9", 5, 240, ground=3, height=24)
    c.begin()
    c.flat(12, coins=3)
    c.pit(4, floor="spikes")
    c.flat(5)
    c.firepit(3, rest=1.2)
    c.flat(4)
    c.guard()
    c.flat(6)
    c.tower()
    c.secret_ledge(2, up=5)
    c.flat(6, coins=3)
    c.pit(4)
    c.flat(4)
    c.checkpoint()
    c.step(-3)
    c.flat(4)
    c.step(-3)
    c.flat(4)
    c.pond(8, depth=2)
    c.flat(4)
    c.drip(2, every=1.8)
    c.armoured(w=2)
    c.bridge(9)
    c.flat(3)
    c.firepit(3, rest=1.1)
    c.flat(4)
    c.item("axe_pickup", 1, name="AxePickup")
    c.archer()
    c.pit(4, floor="spikes")
    c.flat(4)
    c.step(2)
    c.flat(5, coins=3)
    c.exit()
    return c.done("the long wall: every piece of the castle with no rest between")


def level_5_10():
    """The throne hall: a last climb up the keep, fire and the final bridge to the hall where the
    castle's elven archer guards the scroll part; axes rebound from it, so the hero strikes each of
    its arrows in flight with an axe and sends it back."""
    c = Course("5-10", 5, 220, ground=3, height=24)
    c.begin()
    c.flat(12, coins=3)
    c.firepit(3, rest=1.2)
    c.flat(4)
    c.armoured()
    c.flat(6)
    c.tower()
    c.flat(6, coins=3)
    c.pit(4, floor="spikes")
    c.flat(4)
    c.checkpoint()
    c.secret_ledge(0, up=5)
    c.bridge(8)
    c.flat(4)
    c.guard(w=2)
    c.step(-3)
    c.flat(4)
    c.item("vial", 2, name="Vial")
    c.boss_arena("elven", n=10, packs=4)
    return c.done("the throne hall: up the keep and over the last bridge to the elven archer; its own arrows, sent back by axes, fell it")


LEVELS = {"5-%d" % n: f for n, f in enumerate(
    [level_5_1, level_5_2, level_5_3, level_5_4, level_5_5, level_5_6, level_5_7, level_5_8, level_5_9,
     level_5_10], 1)}

if __name__ == "__main__":
    sys.exit(run_main(sys.argv, LEVELS))
