#!/usr/bin/env python3
"""Draws the Maya ruins, levels 4-1 to 4-10, and writes each one's recorded run beside it.

    python3 tools/levels/world4_levels.py [4-3 ...]      # assets/scenes/4-N.tmj, tests/levels/4-N.input
    python3 tools/levels/world4_levels.py --measure build/release/scrollbound

Each level has one idea, met safely first, then tested, then with a twist; the world grows harder
level by level. The ruins' own enemies are biting plants snapping out of pits and spiders
letting themselves down from carved lintels, among the temple's walkers. --measure plays each
written run and sets its expected length from the frame the level completes on. Decoration
characters: 0 hanging vine, 1 fern, 2 carved pillar, 3 broken column, 4 idol head, 5 brazier, 6 trap
face, 7 mossy rock (the ruins' own row of the tileset); b tuft, t flowers, f rock (the shared slots).
"""
import sys

from course import Course, run_main


def level_4_1():
    """The temple steps: terraces climbed one and two steps at a time, walkers coming down them met
    with axes, bricks over the path; a chest on planks over the second terrace."""
    c = Course("4-1", 4, 150, ground=3)
    c.begin()
    c.flat(12, coins=3, deco="t1f")
    c.step(1)
    c.flat(8, coins=4, deco="2t")
    c.step(1)
    c.flat(6, deco="1")
    c.guard()
    c.flat(6, coins=3)
    c.step(-2)
    c.flat(6, deco="7t")
    c.brickrow(4, bonus=(1,))
    c.flat(4)
    c.checkpoint()
    c.step(2)
    c.secret_ledge(2, up=5)
    c.flat(10, coins=4, deco="21")
    c.plantpit(3)
    c.flat(4, deco="t3")
    c.spider()
    c.flat(4)
    c.guard(w=2)
    c.flat(6, coins=3, deco="f")
    c.step(-1)
    c.flat(6, deco="1")
    c.exit()
    return c.done("the temple steps: terraces one and two steps high, walkers met with axes")


def level_4_2():
    """The sunken courtyard: ponds between the temple's steps, waded and jumped out of; deeper ones
    later; bricks over the last pond's bank and a chest over the deepest pool."""
    c = Course("4-2", 4, 160, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t1")
    c.pond(5)
    c.flat(7, coins=3, deco="7")
    c.guard()
    c.spider()
    c.flat(6)
    c.pond(7)
    c.flat(6, deco="2f")
    c.checkpoint()
    c.brickrow(3, bonus=(0,))
    c.flat(3)
    c.secret_ledge(3, up=6)
    c.pond(8, depth=2)
    c.flat(6, coins=4, deco="1t")
    c.plantpit(3)
    c.flat(6)
    c.guard(w=2)
    c.flat(4, deco="3")
    c.pond(8, depth=2)
    c.flat(4, coins=3)
    c.exit()
    return c.done("the sunken courtyard: ponds waded and jumped out of, deeper as it goes")


def level_4_3():
    """The crumbling causeway: bridges of crumbling stone over open pits, longer each time; a pit
    after a bridge to end on; a chest high over the third bridge."""
    c = Course("4-3", 4, 170, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t7")
    c.bridge(4)
    c.flat(8, coins=3, deco="2")
    c.guard()
    c.flat(6)
    c.bridge(6)
    c.flat(6, deco="1f")
    c.checkpoint()
    c.step(1)
    c.flat(6, coins=3)
    c.secret_ledge(2, up=6, n=5)
    c.bridge(8)
    c.flat(5)
    c.plantpit(3)
    c.flat(6, deco="3t")
    c.brickrow(4, bonus=(2,))
    c.flat(3)
    c.step(-1)
    c.bridge(7)
    c.flat(4)
    c.guard(w=2)
    c.flat(5, coins=3)
    c.exit()
    return c.done("the crumbling causeway: bridges of crumbling stone, each longer than the last")


def level_4_4():
    """The fire pits: lava pits with fire drops leaping out of them, the first alone, then one after
    a step, then two in a row; a chest over the quiet stretch."""
    c = Course("4-4", 4, 170, ground=4)
    c.begin()
    c.flat(14, coins=3, deco="5t")
    c.firepit(2, rest=2.0)
    c.flat(8, coins=3, deco="1")
    c.guard()
    c.spider()
    c.flat(6, deco="5")
    c.firepit(3, rest=1.8)
    c.flat(8, deco="27")
    c.checkpoint()
    c.step(1)
    c.flat(6)
    c.firepit(3, rest=1.6)
    c.flat(4)
    c.firepit(2, rest=1.6)
    c.flat(8, coins=4, deco="t5")
    c.secret_ledge(1, up=6)
    c.brickrow(3, bonus=(1,))
    c.flat(4)
    c.guard(w=2)
    c.flat(4)
    c.step(-1)
    c.firepit(3, rest=1.4)
    c.flat(6, coins=3, deco="5")
    c.exit()
    return c.done("the fire pits: fire drops leaping out of lava, then two in a row")


def level_4_5():
    """The acid galleries: drips under carved lintels over the way, walkers below them, a pond with
    a drip over it; a chest up over the last gallery."""
    c = Course("4-5", 4, 170, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t1")
    c.drip(4, every=2.6)
    c.flat(10, coins=3, deco="6")
    c.guard()
    c.flat(4)
    c.drip(3, every=2.2)
    c.flat(8, deco="2")
    c.plantpit(3)
    c.flat(6, deco="f")
    c.checkpoint()
    c.drip(2, every=2.2)
    c.pond(6)
    c.flat(6, coins=3, deco="6")
    c.brickrow(4, bonus=(0, 3))
    c.flat(3)
    c.guard(w=2)
    c.drip(3, every=2.0)
    c.flat(8, deco="1t")
    c.secret_ledge(0, up=6, n=5)
    c.step(1)
    c.flat(6, coins=4)
    c.bridge(5)
    c.flat(4)
    c.exit()
    return c.done("the acid galleries: drips under carved lintels over the way")


def level_4_6():
    """The brick vaults: rows of bricks and bonus blocks broken on the run, with walkers between
    them; a stair of bonus blocks up to a chest is the secret."""
    c = Course("4-6", 4, 170, ground=4)
    c.begin()
    c.flat(10, coins=3, deco="t")
    c.brickrow(4, bonus=(0,))
    c.flat(4, deco="2")
    c.brickrow(5, bonus=(2,))
    c.flat(4)
    c.guard()
    c.flat(4, deco="1")
    c.plantpit(3)
    c.flat(5)
    c.checkpoint()
    c.brickrow(6, bonus=(1, 4))
    c.flat(4, deco="3")
    for i, x in enumerate(range(c.x + 2, c.x + 8, 2)):
        c.brick(x, x, c.h + 4 + i, "?")
    c.plank(c.x + 8, c.x + 11, c.h + 7)
    c.chest(c.x + 10, c.h + 7)
    c.flat(14, coins=4, deco="1t")
    c.step(1)
    c.flat(4)
    c.brickrow(4, bonus=(3,))
    c.flat(3)
    c.guard(w=2)
    c.flat(4, deco="7")
    c.brickrow(5, bonus=(0, 2, 4))
    c.flat(4, coins=3)
    c.exit()
    return c.done("the brick vaults: rows of bricks and bonus blocks broken on the run")


def level_4_7():
    """The long leaps: pits too wide for one jump, crossed with an air jump, over spikes; a step up
    after a leap; a chest on planks high over the widest."""
    c = Course("4-7", 4, 180, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t7")
    c.plantpit(3)
    c.flat(6, deco="1")
    c.pit(4, floor="spikes")
    c.flat(8, coins=3, deco="2")
    c.guard()
    c.spider()
    c.flat(6)
    c.checkpoint()
    c.pit(4)
    c.flat(6, deco="3")
    c.step(2)
    c.flat(6, coins=3)
    c.secret_ledge(4, up=6)
    c.pit(4, floor="spikes")
    c.flat(6, deco="t")
    c.bridge(5)
    c.flat(4)
    c.pit(4)
    c.flat(5)
    c.step(-2)
    c.flat(4)
    c.guard(w=2)
    c.flat(4, deco="1")
    c.pit(4, floor="spikes")
    c.flat(6, coins=3)
    c.exit()
    return c.done("the long leaps: pits crossed with an air jump, over spikes")


def level_4_8():
    """The guard barracks: walkers in one pen after another, axes to pick up between them, pits
    and bricks between the pens; a chest over the barracks' roof."""
    c = Course("4-8", 4, 205, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t")
    c.guard()
    c.flat(5)
    c.guard(w=2)
    c.flat(5, deco="6")
    c.plantpit(3)
    c.flat(4)
    c.item("axe_pickup", 2, name="AxePickup")
    c.flat(5)
    c.guard()
    c.spider()
    c.flat(6, deco="2")
    c.checkpoint()
    c.item("axe_pickup", 1, name="AxePickup")
    c.flat(4)
    c.brickrow(4, bonus=(1,))
    c.flat(3)
    c.guard(w=2)
    c.flat(6, deco="1")
    c.secret_ledge(0, up=6)
    c.step(1)
    c.item("axe_pickup", 1, name="AxePickup")
    c.flat(6, coins=3)
    c.guard()
    c.flat(4)
    c.firepit(3, rest=1.6)
    c.flat(5, deco="5")
    c.item("axe_pickup", 1, name="AxePickup")
    c.flat(4)
    c.guard(w=2)
    c.flat(5, coins=3)
    c.exit()
    return c.done("the guard barracks: walkers in pen after pen, axes picked up between them")


def level_4_9():
    """The temple gauntlet: everything the ruins have shown, closer together: fire pits after air
    jumps, bridges after ponds, drips over pens; a chest over the bridge."""
    c = Course("4-9", 4, 200, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t5")
    c.pit(4, floor="spikes")
    c.flat(5)
    c.firepit(3, rest=1.5)
    c.flat(5, deco="1")
    c.guard()
    c.spider()
    c.flat(4)
    c.pond(6)
    c.flat(3)
    c.bridge(6)
    c.flat(5, deco="2")
    c.checkpoint()
    c.item("axe_pickup", 1, name="AxePickup")
    c.step(2)
    c.flat(5, coins=3)
    c.drip(4, every=2.0)
    c.guard(w=2)
    c.flat(4)
    c.secret_ledge(1, up=6)
    c.bridge(7)
    c.flat(3)
    c.plantpit(4)
    c.flat(5, deco="6")
    c.brickrow(4, bonus=(1, 2))
    c.flat(3)
    c.step(-1)
    c.firepit(3, rest=1.4)
    c.flat(4)
    c.guard()
    c.flat(5, deco="3")
    c.pond(8, depth=2)
    c.flat(6, coins=3)
    c.exit()
    return c.done("the temple gauntlet: the ruins' pieces close together")


def level_4_10():
    """The guardian's hall: a last run past fire pits and walkers to the hall where the temple's stone
    guardian guards the scroll part; from above the hall's step the hero jumps its low fire orbs and
    throws axes while it kneels spent after each cast."""
    c = Course("4-10", 4, 190, ground=4)
    c.begin()
    c.flat(12, coins=3, deco="t5")
    c.firepit(3, rest=1.5)
    c.flat(5)
    c.guard()
    c.spider()
    c.flat(4)
    c.bridge(6)
    c.flat(4, deco="2")
    c.plantpit(4)
    c.flat(6)
    c.checkpoint()
    c.item("axe_pickup", 1, name="AxePickup")
    c.item("vial", 3, name="Vial")
    c.flat(6, deco="4")
    c.secret_ledge(0, up=6)
    c.step(1)
    c.flat(4)
    c.guard(w=2)
    c.flat(4)
    c.firepit(3, rest=1.4)
    c.flat(4, deco="5")
    c.boss_arena("maya", n=10, packs=4)
    return c.done("the guardian's hall: fire pits and walkers to the stone guardian; jump its orbs, axes while it kneels")


LEVELS = {"4-%d" % n: f for n, f in enumerate(
    [level_4_1, level_4_2, level_4_3, level_4_4, level_4_5, level_4_6, level_4_7, level_4_8, level_4_9,
     level_4_10], 1)}

if __name__ == "__main__":
    sys.exit(run_main(sys.argv, LEVELS))
