"""Hazards and level mechanisms: the fire drop (two flame frames), the spinning blade, the arrow, the
acid blob and its splash (three frames), the water splash drop and the tutorial sign's post with its five
cards (run, jump, air jump, wall jump, throw). Red-orange and spiky for what hurts.

The fire drop and the blade have a look of their own in each later world (mechanisms/worldN/, with the
fire drop's animator anim/worldN/firedrop.json), in that world's hazard and accent tones; a level shows
its world's (the WorldLook component)."""
import math
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/mechanisms/'

HAZARD = '#e8502a'
FLAME = '#ffb21f'
ACID = '#8fdc3a'
WOOD = '#a8703c'
STEEL = '#c9d2dc'
SIGN = '#d9a45a'
ACCENT = '#ffd23f'


def firedrop(frame, body=HAZARD, core_col=FLAME, heart='#fff3b0'):
    # A drop pointing up (it flies head first), a hot core; the tongues at its tail flicker by frame.
    w, h = 48, 64
    sw = 3.5
    k = 1 if frame == 0 else -1
    tail = [(24, 4), (30 + 3 * k, 16), (35, 10 + 2 * k), (37, 26), (42, 38), (38, 54), (24, 61), (10, 54),
            (6, 38), (11, 26), (13, 10 - 2 * k), (18 - 3 * k, 16)]
    core = [(24, 22), (30, 34), (31, 46), (24, 53), (17, 46), (18, 34)]
    out = [shaded(poly(tail), body, sw, pb=(0.3, 0.3), ph=(0.3, 0.45), kh=0.5),
           flat(poly(core), core_col), flat(ellipse(24, 45, 4, 5), heart)]
    return svg(w, h, out)


def sword():
    # A round saw blade: eight teeth about a steel disc with a dark hub, 96 px across (1.5 units).
    c, r0, r1 = 48, 34, 46
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = r1 if i % 2 == 0 else r0
        # Teeth lean the way the blade spins (counter-clockwise when seen from the front).
        a2 = a + (math.radians(8) if i % 2 == 0 else 0)
        pts.append((c + r * math.cos(a2), c + r * math.sin(a2)))
    out = [shaded(poly(pts), STEEL, 4, pb=(0.3, 0.3), ph=(0.25, 0.25), kh=0.45),
           flat(circle(c, c, 24), dark(STEEL, 0.12)),
           flat(circle(c, c, 24), 'none', 3),
           shaded(circle(c, c, 9), '#6b6f7a', 3),
           line([(c - 16, c - 6), (c - 8, c - 15)], '#ffffff', 3, opacity=0.7)]
    return svg(96, 96, out)


# Each later world's fire drop (body, core, heart; the trail's sparks in the template take the core's
# tone) and blade: teeth, inner and outer radius, how far the teeth lean, the blade's metal, the disc,
# the hub and its stone.
WORLD_FIRE = {
    2: ('#d6402b', '#ffd23f', '#fff6c8'),   # desert: a red flame with a sun-gold core
    3: ('#3a6ea5', '#8cc8ec', '#f4fbff'),   # winter: cold blue fire, white at heart
    4: ('#c0392b', '#f2a541', '#ffe6b0'),   # ruins: deep red with an amber core
    5: ('#ff5e7e', '#7ee0ff', '#effcff'),   # castle: rose fire with an enchanted cyan core
    6: ('#ff3d6e', '#ffe066', '#ffffff'),   # bonus: neon
}
WORLD_BLADE = {
    2: dict(teeth=6, r0=29, r1=44, lean=26, metal='#c98a3c', disc='#b0703c', hub='#6b4020', gem='#3fa7d6'),
    3: dict(teeth=6, r0=18, r1=44, lean=0, metal='#8cc8ec', disc='#cfe8ff', hub='#3a6ea5', gem='#f4fbff'),
    4: dict(teeth=12, r0=35, r1=44, lean=4, metal='#3b3340', disc='#a49a7a', hub='#6f8f4a', gem='#f2a541'),
    5: dict(teeth=8, r0=28, r1=44, lean=18, metal='#d9d4f0', disc='#8a8fb8', hub='#5a4f8a', gem='#ff5e7e'),
    6: dict(teeth=10, r0=31, r1=44, lean=12, metal='#5bf0c0', disc='#2b2d6e', hub='#ff3d6e', gem='#ffe066'),
}


def world_blade(teeth, r0, r1, lean, metal, disc, hub, gem):
    # The blade of a later world, 96 px across as the first one: teeth about a disc with a hub.
    c = 48
    pts = []
    for i in range(2 * teeth):
        a = math.radians(i * 180.0 / teeth)
        r = r1 if i % 2 == 0 else r0
        a2 = a + (math.radians(lean) if i % 2 == 0 else 0)
        pts.append((c + r * math.cos(a2), c + r * math.sin(a2)))
    disc_r = min(r0 - 4, 26)
    out = [shaded(poly(pts), metal, 4, pb=(0.3, 0.3), ph=(0.25, 0.25), kh=0.45),
           shaded(circle(c, c, disc_r), disc, 3, pb=(0.3, 0.3), ph=(0.28, 0.28), kh=0.4),
           shaded(circle(c, c, 10), hub, 3),
           shaded(circle(c, c, 4.5), gem, 1.5, hi=False),
           line([(c - disc_r + 8, c - 6), (c - 7, c - disc_r + 8)], '#ffffff', 3, opacity=0.6)]
    if teeth == 6 and lean == 0:
        # The ice star: a frost line along each spike.
        for i in range(teeth):
            a = math.radians(i * 60)
            out.append(line([(c + 14 * math.cos(a), c + 14 * math.sin(a)), (c + 38 * math.cos(a), c + 38 * math.sin(a))],
                            '#f4fbff', 2.5, opacity=0.8))
    elif teeth == 12:
        # The ruins' sun disc: carved rays between hub and rim.
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            out.append(line([(c + 13 * math.cos(a), c + 13 * math.sin(a)), (c + 24 * math.cos(a), c + 24 * math.sin(a))],
                            dark('#a49a7a', 0.35), 2.5))
    return svg(96, 96, out)


def firedrop_animator(world):
    frames = ['sprites/mechanisms/world%d/firedrop_%d.svg' % (world, i) for i in range(2)]
    return ('{\n  "version": 1,\n  "parameters": [],\n  "defaultState": "Burn",\n'
            '  "states": [{"name": "Burn", "clip": "burn", "loop": true}],\n  "transitions": [],\n'
            '  "clips": {\n    "burn": {\n      "frameRate": 10,\n'
            '      "sprites": [{"path": "", "frames": ["%s", "%s"]}]\n    }\n  }\n}\n' % tuple(frames))


def arrow():
    # Facing right, 64 x 16: a wooden shaft, a red-orange head, pale fletching.
    out = [bar(10, 8, 0, 40, 2.6, WOOD, 2.2),
           shaded(poly([(46, 1.5), (62, 8), (46, 14.5), (49, 8)]), HAZARD, 2.2),
           shaded(poly([(2, 2), (14, 6), (14, 10), (2, 14), (6, 8)]), '#f4efe4', 2)]
    return svg(64, 16, out)


def acid_blob():
    # A falling drop of green acid with a bubble highlight, 24 x 32.
    drop = path('M12 2 C16 10 22 16 22 22 C22 28 17 31 12 31 C7 31 2 28 2 22 C2 16 8 10 12 2 Z', (2, 2, 22, 31))
    out = [shaded(drop, ACID, 2.4, pb=(0.3, 0.45), ph=(0.3, 0.5), kh=0.45),
           flat(circle(8.5, 22, 2.4), '#f2ffd8', opacity=0.8)]
    return svg(24, 32, out)


def acid_splash(frame):
    # Three frames of the splash on the ground, 64 x 32: a crown that opens and sinks.
    spread = [0.55, 0.85, 1.0][frame]
    height = [18, 14, 6][frame]
    base = 30
    pts = [(32 - 30 * spread, base)]
    for i in range(5):
        x = 32 - 24 * spread + i * 12 * spread
        pts.append((x - 3 * spread, base - height * (0.6 if i in (0, 4) else 1.0)))
        pts.append((x + 3 * spread, base - 2))
    pts.append((32 + 30 * spread, base))
    out = [shaded(poly(pts), ACID, 2.2, pb=(0.3, 0.5), ph=(0.3, 0.5), kh=0.45)]
    if frame < 2:
        for dx, dy in ((-20, -22), (6, -26), (22, -20)):
            out.append(shaded(circle(32 + dx * spread, base + dy + 6 * frame, 2.6), ACID, 1.6, hi=False))
    return svg(64, 32, out)


def drip_pipe():
    # A short rusty pipe end pointing down, 48 x 40, with acid at its lip: where the drips come from.
    out = [shaded(rect(8, 0, 32, 22, 4), '#8a6a4a', 3, pb=(0.25, 0.2)),
           shaded(rect(4, 18, 40, 12, 5), '#a07a52', 3),
           flat(ellipse(24, 33, 9, 4), ACID, 2.2), flat(circle(21, 32, 1.6), '#f2ffd8')]
    return svg(48, 40, out)


def water_drop():
    out = [flat(circle(6, 6, 5), '#bfe8ff', opacity=0.9), flat(circle(4.5, 4.5, 1.8), '#ffffff')]
    return svg(12, 12, out)


def sign_post():
    # The post the tutorial cards stand on, 24 x 104 (1.6 units) with a foot in the ground; the card
    # (tutorial_*.svg) is drawn on top of it.
    out = [bar(12, 8, 90, 88, 5, dark(WOOD, 0.1), 3),
           shaded(rect(2, 92, 20, 10, 4), dark(WOOD, 0.25), 2.5, hi=False)]
    return svg(24, 104, out)


def hero_glyph(x, y, s=1.0, lean=0):
    """A small round figure standing at (x, y) (feet), 30 px tall at s = 1."""
    head = circle(x + lean * 0.5, y - 24 * s, 6 * s)
    body = rect(x - 6 * s, y - 18 * s, 12 * s, 12 * s, 5 * s)
    legs = [line([(x - 3 * s, y - 7 * s), (x - 5 * s - lean, y)], OUT, 3.5 * s),
            line([(x + 3 * s, y - 7 * s), (x + 5 * s + lean, y)], OUT, 3.5 * s)]
    return [shaded(body, '#3f7fd6', 2.2 * s, hi=False)] + legs + [shaded(head, '#ffd0a0', 2.2 * s, hi=False)]


def arrow_glyph(pts, col='#ffffff'):
    return [line(pts, OUT, 7), line(pts, col, 3.5)]


def tutorial(kind):
    # 128 x 96 pictures on a light card: the move in one glance.
    out = [shaded(rect(2, 2, 124, 92, 14), '#fff4dc', 3, hi=False, outline='#5b3a1e')]
    ground = [flat(rect(10, 78, 108, 8, 3), '#5aa83c', 2)]
    if kind == 'run':
        out += ground + hero_glyph(52, 78, 1.3, 4)
        out += arrow_glyph([(74, 52), (108, 52)]) + arrow_glyph([(98, 44), (108, 52), (98, 60)])
        out += [line([(18, 60), (32, 60)], '#9a8a70', 3), line([(22, 70), (34, 70)], '#9a8a70', 3)]
    elif kind == 'jump':
        out += ground + hero_glyph(64, 52, 1.2)
        out += arrow_glyph([(64, 76), (64, 62)], ACCENT)
        out += [curve('M30 76 Q64 -4 98 76', '#9a8a70', 3, opacity=0.8)]
    elif kind == 'air_jump':
        out += ground + hero_glyph(84, 40, 1.1)
        out += [curve('M16 76 Q34 30 56 52', '#9a8a70', 3), curve('M56 52 Q70 20 84 40', '#9a8a70', 3)]
        out += [shaded(circle(56, 52, 6), ACCENT, 2), shaded(circle(84, 46, 3), ACCENT, 1.5, hi=False)]
    elif kind == 'wall_jump':
        out += [flat(rect(10, 8, 22, 78, 3), '#a49a7a', 2.5)] + ground
        out += hero_glyph(44, 62, 1.1)
        out += [curve('M40 78 L40 70', '#9a8a70', 3), curve('M46 40 Q72 4 104 40', '#9a8a70', 3)]
        out += arrow_glyph([(92, 26), (104, 40), (88, 42)])
    elif kind == 'throw':
        out += ground + hero_glyph(30, 78, 1.3)
        out += [curve('M44 44 Q76 28 104 48', '#9a8a70', 3, opacity=0.8)]
        blade = poly([(100, 38), (116, 44), (110, 58), (98, 52)])
        out += [bar(92, 60, -50, 18, 2.4, WOOD, 2), shaded(blade, STEEL, 2.4)]
    return svg(128, 96, out)


def main():
    for i in range(2):
        write(DIR + 'firedrop_%d.svg' % i, firedrop(i))
    write(DIR + 'sword.svg', sword())
    for w in sorted(WORLD_FIRE):
        body, core, heart = WORLD_FIRE[w]
        for i in range(2):
            write(DIR + 'world%d/firedrop_%d.svg' % (w, i), firedrop(i, body, core, heart))
        write(DIR + 'world%d/sword.svg' % w, world_blade(**WORLD_BLADE[w]))
        write(os.path.join(ROOT, '..', 'anim', 'world%d' % w, 'firedrop.json'), firedrop_animator(w))
    write(DIR + 'arrow.svg', arrow())
    write(DIR + 'acid_blob.svg', acid_blob())
    for i in range(3):
        write(DIR + 'acid_splash_%d.svg' % i, acid_splash(i))
    write(DIR + 'water_drop.svg', water_drop())
    write(DIR + 'drip_pipe.svg', drip_pipe())
    write(DIR + 'sign_post.svg', sign_post())
    for k in ('run', 'jump', 'air_jump', 'wall_jump', 'throw'):
        write(DIR + 'tutorial_%s.svg' % k, tutorial(k))
        # On its post in the level the card stands 1.5 units up (its own height) from the sign's feet.
        write(DIR + 'tutorial_%s.svg.json' % k, '{"pivot": [0.5, -1.0]}\n')


if __name__ == '__main__':
    main()
