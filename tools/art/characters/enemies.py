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


# ---------------------------------------------------------------- flyer (64 x 56, a forest hornet)
FLYER = ROOT + '/characters/flyer/'
AMBER = '#ffc23a'
STRIPE = '#4a2f1a'
WING = '#dff4ff'


def flyer(sw, wing=0.0, dead=False):
    # A striped hornet flying right: wings beat above the body, the red-orange stinger at the back
    # says it hurts to touch.
    out = []
    cx, cy = 32, 37
    # Wings first, behind the body: their tips swing from raised (wing 0) to lowered (wing 1).
    for (dx, k) in ((-4, 0.85), (4, 1.0)):
        ang = -80 + 90 * wing + (8 if dx < 0 else 0)
        wl = ellipse(0, -11 * k, 6 * k, 12 * k)
        out.append(g(shaded(wl, WING, sw * 0.7, pb=(0.3, 0.3), kh=0.5),
                     tf='translate(%s %s) rotate(%s)' % (n(cx + dx), n(cy - 8), n(ang + 60))))
    # The stinger behind, then the abdomen with its stripes, then the head.
    out.append(shaded(poly([(cx - 20, cy + 2), (cx - 27, cy + 7), (cx - 19, cy + 9)]), HAZ, sw * 0.7, hi=False))
    belly = ellipse(cx - 9, cy + 3, 13, 10)
    out.append(shaded(belly, AMBER, sw, pb=(0.25, 0.2), ph=(0.25, 0.2), kh=0.4))
    if not UNDER[0]:
        for x in (cx - 15, cx - 8):
            out.append(flat(path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
                n(x), n(cy - 6), n(x + 2.5), n(cy + 3), n(x), n(cy + 12), n(x + 3.5), n(cy + 12),
                n(x + 6), n(cy + 3), n(x + 3.5), n(cy - 6)), (x, cy - 6, x + 6, cy + 12)), STRIPE))
    out.append(shaded(ellipse(cx + 5, cy + 1, 7, 7), dark(AMBER, 0.15), sw, pb=(0.25, 0.2), kh=0.4))
    out.append(shaded(circle(cx + 15, cy - 1, 9), AMBER, sw, pb=(0.25, 0.2), ph=(0.25, 0.2), kh=0.4))
    # Legs tucked under, feelers forward.
    for i in range(3):
        x = cx + 1 + i * 4
        out.append(line([(x, cy + 6), (x - 2, cy + 13 + (3 if dead else 0)), (x - 4, cy + 15)], STRIPE, sw * 0.9))
    out.append(curve('M%s %s Q%s %s %s %s' % (n(cx + 18), n(cy - 9), n(cx + 21), n(cy - 17), n(cx + 26), n(cy - 17)),
                     STRIPE, sw * 0.9))
    ek = 'dead' if dead else 'open'
    out.append(eye(cx + 18, cy - 2, 4.0, sw * 0.8, ek, (1.5, 0.8)))
    return ''.join(out)


def make_flyer():
    d = FLYER
    for i, w in enumerate([0.0, 0.5, 1.0, 0.5]):
        write(d + 'fly_%d.svg' % i, svg(64, 56, contoured(lambda sw: flyer(sw, wing=w))))
    write(d + 'dead_0.svg', svg(64, 56, contoured(lambda sw: flyer(sw, wing=0.8, dead=True))))
    picture(d, lambda sw: flyer(sw, wing=0.2), 64, 56)


# ---------------------------------------------------------------- armoured walker (80 x 64, shelled)
ARMOURED = ROOT + '/characters/armoured/'
SHELL = '#8a6a3a'
SKIN = '#9cc45a'


def armoured(sw, step=0.0, shell=0.0):
    # A tortoise of the forest under a domed shell with red-orange spikes on its ridge (it hurts to
    # touch from the side while it walks). `shell` pulls head and legs in: 0 out, 1 hidden.
    out = []
    cx, base = 40, 60
    out_k = 1 - shell
    # Legs: two pairs stepping in turn, shortened as they go in.
    for (lx, ph) in ((cx - 16, step), (cx + 12, -step)):
        if out_k > 0.05:
            ll = 10 * out_k
            out.append(bar(lx + ph * 4, base - ll - 2, 90, ll, 4.2, dark(SKIN, 0.1), sw * 0.8, hi=False))
    # Head and neck reaching forward.
    if out_k > 0.05:
        hx = cx + 17 + 10 * out_k
        out.append(bar(cx + 16, base - 14, -10, 12 * out_k, 4.6, SKIN, sw * 0.8, hi=False))
        out.append(shaded(ellipse(hx, base - 17, 8, 7), SKIN, sw, pb=(0.25, 0.2), kh=0.4))
        if out_k > 0.5:
            out.append(eye(hx + 2, base - 19, 3.2, sw * 0.8, 'shut' if shell > 0.2 else 'open', (1.2, 0.6)))
    # The shell sinks a little when it closes.
    sy = base - 4 + 4 * shell
    dome = path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (n(cx - 26), n(sy), n(cx - 24), n(sy - 36),
                n(cx), n(sy - 36), n(cx + 24), n(sy - 36), n(cx + 26), n(sy)), (cx - 26, sy - 36, cx + 26, sy))
    out.append(shaded(dome, SHELL, sw, pb=(0.25, 0.2), ph=(0.25, 0.25), kh=0.4))
    out.append(shaded(rect(cx - 27, sy - 5, 54, 7, 3.5), dark(SHELL, 0.2), sw * 0.8, hi=False))
    if not UNDER[0]:
        # Plates on the dome.
        for (px, py, r) in ((cx - 12, sy - 15, 7), (cx + 2, sy - 19, 8), (cx + 15, sy - 12, 6)):
            out.append(flat(circle(px, py, r), light(SHELL, 0.12), sw=sw * 0.6))
    for (tx, ty, a) in ((cx - 18, sy - 26, -120), (cx - 4, sy - 33, -95), (cx + 10, sy - 32, -75), (cx + 21, sy - 22, -50)):
        tri = poly([(0, -4), (10, 0), (0, 4)])
        out.append(g(shaded(tri, HAZ, sw * 0.7, hi=False), tf='translate(%s %s) rotate(%s)' % (n(tx), n(ty), n(a))))
    return ''.join(out)


def make_armoured():
    d = ARMOURED
    for i, st in enumerate([0.0, 1.0, 0.0, -1.0]):
        write(d + 'walk_%d.svg' % i, svg(80, 64, contoured(lambda sw: armoured(sw, step=st))))
    write(d + 'shell_0.svg', svg(80, 64, contoured(lambda sw: armoured(sw, shell=1.0))))
    for i, sh in enumerate([0.7, 0.35]):
        write(d + 'wake_%d.svg' % i, svg(80, 64, contoured(lambda sw: armoured(sw, shell=sh))))
    picture(d, lambda sw: armoured(sw), 80, 64)


# ---------------------------------------------------------------- archer (parts: legs, torso, arms)
ARCHER = ROOT + '/characters/archer/'
TUNIC = '#4f8a3a'
HOOD = '#3f6e2e'
TROUSER = '#6b4a2a'
FACE = '#e9b98a'
BOW = '#8a5a2a'
STRING = '#f4efe2'


def archer_legs(sw, dead=False):
    # 48 x 40, feet on the bottom edge; the belt at the top is the hip the body turns about.
    out = []
    for (x, a) in ((20, 95), (28, 85)):
        out.append(bar(x, 8, a, 22, 4.4, TROUSER, sw * 0.8, hi=False))
        fx, fy = end_of(x, 8, a, 22)
        out.append(shaded(ellipse(fx + 3, 35, 7, 4), dark(TROUSER, 0.35), sw * 0.8, hi=False))
    out.append(shaded(rect(13, 4, 22, 7, 3), dark(BOW, 0.2), sw * 0.8, hi=False))
    if not UNDER[0]:
        out.append(flat(rect(22, 5, 5, 5, 1), AMBER_BUCKLE))
    return ''.join(out)


AMBER_BUCKLE = '#ffd23f'


def archer_torso(sw, face='open'):
    # 48 x 64, its pivot the hip at the bottom centre: tunic, hooded head looking right, a quiver.
    out = []
    out.append(bar(10, 40, -70, 22, 3.6, dark(BOW, 0.15), sw * 0.8, hi=False))  # quiver on the back
    if not UNDER[0]:
        for dx in (0, 4):
            out.append(flat(poly([(14 + dx, 14), (18 + dx, 18), (14 + dx, 20)]), '#e8502a'))
    tunic = path('M12 64 L14 34 Q24 28 34 34 L36 64 Z', (12, 28, 36, 64))
    out.append(shaded(tunic, TUNIC, sw, pb=(0.3, 0.2), ph=(0.25, 0.25), kh=0.4))
    out.append(shaded(circle(25, 22, 11), FACE, sw, pb=(0.25, 0.2), kh=0.4))
    hood = path('M12 24 Q12 6 26 6 Q38 6 37 18 L31 16 Q24 12 18 18 L16 30 Z', (12, 6, 38, 30))
    out.append(shaded(hood, HOOD, sw * 0.9, pb=(0.3, 0.2), ph=(0.3, 0.2), kh=0.4))
    if face == 'dead':
        out.append(eye(30, 22, 3.2, sw * 0.8, 'dead'))
    elif face == 'shut':
        out.append(eye(30, 22, 3.2, sw * 0.8, 'shut'))
    else:
        out.append(eye(30, 22, 3.2, sw * 0.8, 'open', (1.4, 0.4)))
        # A frown: it means to shoot.
        out.append(line([(26, 16.5), (33, 18)], OUT, sw * 0.6))
    return ''.join(out)


def archer_arms(sw, pull=0.3, arrow=True):
    # 72 x 48, its pivot the shoulder at (16, 24); everything points right along y = 24, where the
    # arrow is nocked and the muzzle sits at the grip.
    out = []
    grip = 50
    nock = grip - 14 - 14 * pull
    out.append(bar(16, 24, 0, grip - 18, 3.4, TUNIC, sw * 0.8, hi=False))      # bow arm
    out.append(bar(18, 27, -8, max(4.0, nock - 20), 3.2, dark(TUNIC, 0.12), sw * 0.8, hi=False))  # draw arm
    bow = ('M%s 4 Q%s 24 %s 44' % (n(grip - 4), n(grip + 12), n(grip - 4)))
    out.append(curve(bow, OUT, sw * 2.6) if UNDER[0] == 0 else '')
    if not UNDER[0]:
        out.append(curve(bow, BOW, sw * 1.4))
        out.append(line([(grip - 4, 4), (nock, 24), (grip - 4, 44)], STRING, sw * 0.45))
        if arrow:
            out.append(line([(nock, 24), (grip + 10, 24)], dark(BOW, 0.1), sw * 0.7))
            out.append(flat(poly([(grip + 10, 20), (grip + 17, 24), (grip + 10, 28)]), '#e8502a', sw=sw * 0.4))
            out.append(flat(poly([(nock, 24), (nock - 4, 20), (nock + 3, 24), (nock - 4, 28)]), STRING, sw=sw * 0.3))
    out.append(shaded(circle(grip - 1, 24, 4.2), FACE, sw * 0.7, hi=False))
    out.append(shaded(circle(nock - 1, 24, 3.8), FACE, sw * 0.7, hi=False))
    return ''.join(out)


def archer_whole(sw):
    # The picture: the parts put together as they stand.
    return (g(archer_legs(sw), tf='translate(8 64)') + g(archer_torso(sw), tf='translate(8 16)') +
            g(archer_arms(sw), tf='translate(18 28)'))


def make_archer():
    d = ARCHER
    write(d + 'legs_0.svg', svg(48, 40, contoured(lambda sw: archer_legs(sw))))
    write(d + 'legs_0.svg.json', '{"pivot": [0.5, 0]}\n')
    for name, face in (('torso_0', 'open'), ('torso_hurt', 'shut'), ('torso_dead', 'dead')):
        write(d + name + '.svg', svg(48, 64, contoured(lambda sw: archer_torso(sw, face))))
        write(d + name + '.svg.json', '{"pivot": [0.5, 0]}\n')
    for name, pull, arrow in (('arms_aim', 0.3, True), ('arms_draw_0', 0.7, True), ('arms_draw_1', 1.0, True),
                              ('arms_release', 0.0, False)):
        write(d + name + '.svg', svg(72, 48, contoured(lambda sw: archer_arms(sw, pull, arrow))))
        write(d + name + '.svg.json', '{"pivot": [0.2222, 0.5]}\n')
    picture(d, archer_whole, 80, 104)


KINDS = {'acid_plant': make_acid_plant, 'spider': make_spider, 'plant': make_plant,
         'flyer': make_flyer, 'armoured': make_armoured,
         'archer': make_archer}


def main(names):
    for name in names or KINDS:
        KINDS[name]()


if __name__ == '__main__':
    main(sys.argv[1:])
