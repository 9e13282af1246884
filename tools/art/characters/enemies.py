"""The forest's other enemies, in the walker's style (heavy outer contour, flat tones, red-orange for
what hurts): the acid plant hanging from a ledge, the spider on its thread, the biting plant, the
archer, the flyer and the armoured walker. Each kind writes its frames and a 128 x 128 picture into
sprites/characters/<kind>/. Run: python3 tools/art/characters/enemies.py [KIND...]"""
import math
import sys
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')

HAZ = '#e8502a'
ACID = '#8fdc3a'
LEAF = '#5aa83c'
STEM = '#3f7a2c'
PETAL = '#b0408a'
CREAM = '#fff8e8'
MOUTH = '#7a2a22'
OUTER, INNER = 6.0, 2.6


def contoured(fn, outer=OUTER, inner=INNER):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def picture(d, fn, w, h):
    # The kind's face for the enemy list: the first frame scaled to fit 128 x 128, bottom-centred.
    k = min(112.0 / w, 112.0 / h)
    tx, ty = (128 - w * k) / 2, 120 - h * k
    write(d + 'picture.svg', svg(128, 128, g(contoured(fn, OUTER / k * 1.6, INNER / k * 1.6),
                                            tf='translate(%s %s) scale(%s)' % (n(tx), n(ty), n(k)))))


def eye(ex, ey, r, sw, kind='open', look=(1.2, 1.0)):
    if kind == 'shut':
        return curve('M%s %s Q%s %s %s %s' % (n(ex - r), n(ey), n(ex), n(ey + r * 0.8), n(ex + r), n(ey)), OUT, sw)
    if kind == 'dead':
        s = r * 0.7
        return (line([(ex - s, ey - s), (ex + s, ey + s)], OUT, sw) +
                line([(ex - s, ey + s), (ex + s, ey - s)], OUT, sw))
    return (flat(circle(ex, ey, r), CREAM, sw=sw * 0.9) +
            flat(circle(ex + look[0], ey + look[1], r * 0.45), OUT))


# ---------------------------------------------------------------- acid plant (64 x 96, hangs down)
ACIDPLANT = ROOT + '/characters/acid_plant/'


def acid_plant(sw, mouth=0.0, sway=0.0, dead=False):
    # Roots clutch the ledge at the top; a curled stem; the bulb hangs mouth down and drips acid.
    out = []
    for (x, a) in [(20, -20), (32, 0), (44, 20)]:
        out.append(bar(x, 2, 90 + a, 8, 2.4, dark(STEM, 0.1), sw * 0.8, hi=False))
    stem = path('M29 4 Q%s 22 32 34 Q%s 44 32 50 L36 50 Q%s 44 36 34 Q%s 22 35 4 Z' %
                (n(22 + sway), n(40 + sway), n(44 + sway), n(28 + sway)), (22, 4, 44, 50))
    out.append(shaded(stem, STEM, sw, pb=(0.3, 0.2), hi=False))
    for (x, y, a) in [(30, 22, 200), (36, 32, -20)]:
        lf = path('M0 0 Q7 -7 15 -2 Q8 4 0 0 Z', (0, -7, 15, 4))
        out.append(g(shaded(lf, LEAF, sw * 0.8, pb=(0.2, 0.3)), tf='translate(%s %s) rotate(%s)' % (n(x), n(y), n(a))))
    cx, cy = 34 + sway * 0.4, 66
    bulb = ellipse(cx, cy, 20 + mouth * 2, 18 - mouth * 1.5)
    out.append(shaded(bulb, PETAL, sw, pb=(0.25, 0.2), ph=(0.25, 0.2), kh=0.4))
    # Red-orange thorns round the bulb: it hurts to touch.
    for ang in (160, 200, 20, -20):
        a = math.radians(ang)
        bx, by = cx + 19 * math.cos(a), cy + 16 * math.sin(a)
        tri = poly([(0, -4), (9, 0), (0, 4)])
        out.append(g(shaded(tri, HAZ, sw * 0.7, hi=False), tf='translate(%s %s) rotate(%s)' % (n(bx), n(by), n(ang))))
    ek = 'dead' if dead else ('shut' if mouth > 0.6 else 'open')
    out.append(eye(cx - 7, cy - 6, 4.2, sw * 0.8, ek, (0.5, 1.5)))
    out.append(eye(cx + 7, cy - 6, 4.2, sw * 0.8, ek, (0.5, 1.5)))
    # The mouth at the bottom of the bulb opens wider as it gathers the acid.
    mh = 3 + 9 * mouth
    out.append(flat(ellipse(cx, cy + 9, 8 + 3 * mouth, mh * 0.6), MOUTH, sw=sw * 0.8))
    if mouth > 0.3 and not dead:
        out.append(shaded(ellipse(cx, cy + 9 + mh * 0.5, 3 + 2 * mouth, 2 + 3 * mouth), ACID, sw * 0.6, pb=(0.3, 0.3)))
    if not dead:
        out.append(flat(circle(cx - 12, cy + 12, 2), ACID, sw=sw * 0.5))
    return ''.join(out)


def make_acid_plant():
    d = ACIDPLANT
    for i, s in enumerate([0, 3]):
        write(d + 'idle_%d.svg' % i, svg(64, 96, contoured(lambda sw: acid_plant(sw, sway=s))))
    for i, m in enumerate([0.4, 0.8, 1.0]):
        write(d + 'attack_%d.svg' % i, svg(64, 96, contoured(lambda sw: acid_plant(sw, mouth=m, sway=1))))
    write(d + 'dead_0.svg', svg(64, 96, contoured(lambda sw: acid_plant(sw, mouth=0.2, sway=-3, dead=True))))
    picture(d, lambda sw: acid_plant(sw, mouth=0.5), 64, 96)


# ---------------------------------------------------------------- spider (64 x 56, hangs from its thread)
SPIDER = ROOT + '/characters/spider/'
CHITIN = '#4b3a5e'
SILK = '#eef2f4'


def spider(sw, legs=0.0, dead=False):
    out = []
    cx, cy = 32, 26
    # Four legs a side, bent at the knee; the twitch moves the knees.
    for side in (-1, 1):
        for i, (ang, knee) in enumerate([(-35, 12), (-10, 14), (15, 14), (40, 12)]):
            a = math.radians(ang + (legs * 8 if i % 2 else -legs * 8))
            kx = cx + side * (10 + knee * math.cos(a))
            ky = cy - 2 + knee * math.sin(a) - 6
            fx = kx + side * 6
            fy = ky + 16 + (4 if dead else 0)
            out.append(line([(cx + side * 8, cy - 2 + i * 2), (kx, ky), (fx, fy)], dark(CHITIN, 0.2), sw * 1.6))
    out.append(shaded(ellipse(cx, cy - 8, 14, 12), CHITIN, sw, pb=(0.25, 0.2), ph=(0.25, 0.2), kh=0.4))
    # A red-orange mark on the back: it bites.
    out.append(flat(poly([(cx, cy - 16), (cx + 4, cy - 11), (cx, cy - 6), (cx - 4, cy - 11)]), HAZ, sw=sw * 0.6))
    out.append(shaded(ellipse(cx, cy + 8, 11, 9), light(CHITIN, 0.12), sw, pb=(0.25, 0.2), ph=(0.25, 0.25), kh=0.4))
    ek = 'dead' if dead else 'open'
    out.append(eye(cx - 5, cy + 7, 3.6, sw * 0.8, ek, (0.3, 1.3)))
    out.append(eye(cx + 5, cy + 7, 3.6, sw * 0.8, ek, (0.3, 1.3)))
    for side in (-1, 1):
        out.append(shaded(poly([(cx + side * 2, cy + 14), (cx + side * 6, cy + 14), (cx + side * 3, cy + 21)]),
                          HAZ, sw * 0.6, hi=False))
    return ''.join(out)


def make_spider():
    d = SPIDER
    for i, l in enumerate([0.0, 1.0]):
        write(d + 'hang_%d.svg' % i, svg(64, 56, contoured(lambda sw: spider(sw, legs=l))))
    write(d + 'dead_0.svg', svg(64, 56, contoured(lambda sw: spider(sw, legs=-1.0, dead=True))))
    picture(d, lambda sw: spider(sw), 64, 56)
    # The thread: a strand tiled along the spider's drop.
    write(d + 'thread.svg', svg(8, 64, [line([(4, 0), (4, 64)], dark(SILK, 0.35), 3.2),
                                         line([(4, 0), (4, 64)], SILK, 1.6)]))

# ---------------------------------------------------------------- biting plant (64 x 96, rises from the ground)
PLANT = ROOT + '/characters/plant/'
JAW = '#c8433a'


def biting_plant(sw, bite=0.0, sway=0.0, dead=False):
    # A stem from the ground with two leaves; the head is a pair of red jaws lined with cream teeth
    # that open wide and snap shut as it bites.
    out = []
    stem = path('M29 96 Q%s 78 30 60 Q%s 50 30 44 L36 44 Q%s 50 36 60 Q%s 78 35 96 Z' %
                (n(24 + sway), n(34 + sway), n(40 + sway), n(30 + sway)), (24, 44, 40, 96))
    out.append(shaded(stem, STEM, sw, pb=(0.3, 0.2), hi=False))
    for (x, y, a) in [(30, 78, 200), (35, 68, -20)]:
        lf = path('M0 0 Q9 -9 19 -2 Q10 5 0 0 Z', (0, -9, 19, 5))
        out.append(g(shaded(lf, LEAF, sw * 0.8, pb=(0.2, 0.3)), tf='translate(%s %s) rotate(%s)' % (n(x), n(y), n(a))))
    cx, cy = 33 + sway * 0.4, 30
    gap = 2 + 14 * bite
    # Lower jaw, then the upper jaw opened by the bite.
    for up in (False, True):
        oy = -gap / 2 if up else gap / 2
        jaw = ellipse(cx, cy + oy + (-6 if up else 6), 22, 11)
        out.append(shaded(jaw, JAW if not dead else dark(JAW, 0.25), sw, pb=(0.25, 0.2), ph=(0.25, 0.2), kh=0.4))
        ty = cy + oy + (4 if up else -4)
        for i in range(5):
            tx = cx - 14 + i * 7
            d = 5 if up else -5
            out.append(flat(poly([(tx - 2.6, ty), (tx + 2.6, ty), (tx, ty + d)]), CREAM, sw=sw * 0.5))
    # Red-orange spots: it hurts to touch.
    for (x, y) in [(cx - 12, cy - gap / 2 - 10), (cx + 10, cy - gap / 2 - 12), (cx + 2, cy + gap / 2 + 11)]:
        out.append(flat(circle(x, y, 2.4), HAZ, sw=sw * 0.5))
    ek = 'dead' if dead else ('shut' if bite > 0.7 else 'open')
    out.append(eye(cx - 6, cy - gap / 2 - 9, 3.8, sw * 0.8, ek, (1.2, 0.6)))
    out.append(eye(cx + 6, cy - gap / 2 - 9, 3.8, sw * 0.8, ek, (1.2, 0.6)))
    return ''.join(out)


def make_plant():
    d = PLANT
    for i, s in enumerate([0, 2]):
        write(d + 'idle_%d.svg' % i, svg(64, 96, contoured(lambda sw: biting_plant(sw, bite=0.15, sway=s))))
    for i, b in enumerate([1.0, 0.5, 0.0, 1.0]):
        write(d + 'bite_%d.svg' % i, svg(64, 96, contoured(lambda sw: biting_plant(sw, bite=b, sway=1))))
    write(d + 'dead_0.svg', svg(64, 96, contoured(lambda sw: biting_plant(sw, bite=0.6, sway=-3, dead=True))))
    picture(d, lambda sw: biting_plant(sw, bite=0.8), 64, 96)


KINDS = {'acid_plant': make_acid_plant, 'spider': make_spider, 'plant': make_plant}


def main(names):
    for name in names or KINDS:
        KINDS[name]()


if __name__ == '__main__':
    main(sys.argv[1:])
