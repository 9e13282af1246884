"""Hazards and level mechanisms: the fire drop (two flame frames), the spinning blade, the arrow, the
acid blob and its splash (three frames), the water splash drop and the tutorial sign's post with its five
cards (run, jump, air jump, wall jump, throw). Red-orange and spiky for what hurts."""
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


def firedrop(frame):
    # A drop pointing up (it flies head first), a hot core; the tongues at its tail flicker by frame.
    w, h = 48, 64
    sw = 3.5
    k = 1 if frame == 0 else -1
    tail = [(24, 4), (30 + 3 * k, 16), (35, 10 + 2 * k), (37, 26), (42, 38), (38, 54), (24, 61), (10, 54),
            (6, 38), (11, 26), (13, 10 - 2 * k), (18 - 3 * k, 16)]
    core = [(24, 22), (30, 34), (31, 46), (24, 53), (17, 46), (18, 34)]
    out = [shaded(poly(tail), HAZARD, sw, pb=(0.3, 0.3), ph=(0.3, 0.45), kh=0.5),
           flat(poly(core), FLAME), flat(ellipse(24, 45, 4, 5), '#fff3b0')]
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
