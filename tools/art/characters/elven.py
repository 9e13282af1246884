"""The castle's boss: a tall elven archer in violet and silver armour with long pale hair and a great
bow, facing right. Drawn in three parts so the aim can bend it: the legs (128x128, 2 x 2 units, feet
on the bottom edge, the hips at the top), the upper body with the head (128x160, pivot at the hips,
turned by half the aim) and the arms with the bow (160x112, pivot at the shoulder, turned by the rest).
The bow drawn with a glowing arrow is the warning; lowered, the archer stands defenceless, head
bowed. Also the whole fallen figure and its arrow."""
from svglib import *

import math
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/elven/'

ARMOUR = '#8a7fd0'
SILVER = '#d9d4f0'
SKIN = '#f3d9c4'
HAIR = '#f4f1e0'
BOW = '#6a4a8a'
GLOW = '#7ee0ff'
HAZ = '#ff5e7e'
BOOT = '#4b4470'


def contoured(fn, outer, inner):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def legs(sw, step=0.0, bob=0.0):
    """Hips at (64, 16), feet at the bottom edge."""
    out = []
    for k, (dx, col) in enumerate(((-step, dark(ARMOUR, 0.2)), (step, ARMOUR))):
        hx, hy = 58 + k * 12, 18 + bob
        fx, fy = 58 + k * 12 + dx, 112
        ang = math.degrees(math.atan2(fy - hy, fx - hx))
        out.append(bar(hx, hy, ang, math.hypot(fx - hx, fy - hy), 8, col, sw))
        out.append(shaded(rect(fx - 10, fy - 2, 24, 12, 5), BOOT, sw * 0.9, hi=False))
    out.append(shaded(rect(44, 4 + bob, 40, 22, 8), SILVER, sw * 0.9, hi=False))
    return ''.join(out)


def torso(sw, mood='calm', bow_head=0.0):
    """The hips at (64, 144): the body rises from there; the head on top."""
    out = []
    # Hair falling behind.
    out.append(shaded(path('M44 40 Q30 80 40 112 L56 110 Q50 80 60 44 Z', (30, 40, 60, 112)), HAIR, sw, hi=False))
    out.append(shaded(rect(42, 70, 44, 78, 14), ARMOUR, sw, pb=(0.2, 0.2), ph=(0.25, 0.2)))
    out.append(shaded(poly([(46, 78), (82, 78), (64, 112)]), SILVER, sw * 0.7, hi=False))
    out.append(flat(circle(64, 92, 5), GLOW, sw=sw * 0.5))
    head = []
    head.append(shaded(ellipse(66, 44, 20, 24), SKIN, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    # The pointed ear, the hair over the crown and a silver circlet.
    head.append(shaded(poly([(50, 44), (34, 30), (52, 54)]), SKIN, sw * 0.8, hi=False))
    head.append(shaded(path('M44 40 Q50 14 72 18 Q86 22 86 36 Q70 28 52 34 Z', (44, 14, 86, 40)), HAIR, sw * 0.9, hi=False))
    head.append(flat(rect(50, 28, 36, 5, 2), SILVER, sw=sw * 0.5))
    thin = sw * 0.7
    if mood in ('calm', 'aim'):
        head.append(flat(ellipse(76, 44, 3.5, 4), '#3a2f6a'))
        if mood == 'aim':
            head.append(line([(70, 36), (82, 39)], OUT, thin))
    elif mood == 'tired':
        head.append(line([(72, 46), (80, 46)], OUT, thin))
    elif mood == 'hurt':
        head.append(line([(72, 40), (80, 44), (72, 48)], OUT, thin))
    out.append(g(''.join(head), tf='rotate(%s 64 68)' % n(bow_head)) if bow_head else ''.join(head))
    return ''.join(out)


def arms(sw, pose='draw'):
    """The shoulder at (24, 56); the bow held out to the right. pose: draw, rest, down."""
    out = []
    if pose == 'draw':
        # The bow arm straight out, the string hand pulled back to the shoulder, a glowing arrow nocked.
        out.append(bar(24, 56, 0, 64, 6, ARMOUR, sw))
        out.append(curve('M96 8 Q124 56 96 104', BOW, sw * 2.4 if UNDER[0] else sw * 1.6))
        if not UNDER[0]:
            out.append(line([(96, 8), (30, 56), (96, 104)], SILVER, sw * 0.4))
            out.append(flat(ellipse(110, 56, 22, 9), GLOW, opacity=0.45))
        out.append(line([(30, 56), (130, 56)], OUT if UNDER[0] else SILVER, sw * 1.2))
        out.append(shaded(poly([(130, 50), (146, 56), (130, 62)]), HAZ, sw * 0.6, hi=False))
        out.append(bar(24, 60, 8, 10, 6, dark(ARMOUR, 0.2), sw))
        out.append(shaded(circle(90, 56, 7), SKIN, sw * 0.7, hi=False))
    elif pose == 'rest':
        out.append(bar(24, 56, 40, 40, 6, ARMOUR, sw))
        out.append(curve('M70 40 Q92 78 66 110', BOW, sw * 2.4 if UNDER[0] else sw * 1.6))
        if not UNDER[0]:
            out.append(line([(70, 40), (66, 110)], SILVER, sw * 0.4))
        out.append(shaded(circle(56, 84, 7), SKIN, sw * 0.7, hi=False))
    else:
        out.append(bar(24, 56, 80, 46, 6, ARMOUR, sw))
        out.append(curve('M16 96 Q40 108 70 104', BOW, sw * 2.4 if UNDER[0] else sw * 1.6))
        out.append(shaded(circle(30, 104, 7), SKIN, sw * 0.7, hi=False))
    return ''.join(out)


def fallen(sw):
    out = [g(legs(sw), tf='translate(140 214) rotate(-90) translate(-64 -16)')]
    out.append(g(torso(sw, 'dead'), tf='translate(140 214) rotate(-90) translate(-64 -144) translate(0 -8)'))
    out.append(curve('M20 240 Q60 226 100 240', BOW, sw * 1.6))
    return ''.join(out)


def arrow(sw):
    out = []
    if not UNDER[0]:
        out.append(flat(ellipse(30, 8, 28, 6), GLOW, opacity=0.35))
    out.append(line([(6, 8), (52, 8)], OUT if UNDER[0] else SILVER, sw * 1.3))
    out.append(shaded(poly([(50, 2), (62, 8), (50, 14)]), HAZ, sw * 0.6, hi=False))
    for y in (3, 13):
        out.append(flat(poly([(4, 8), (14, y), (18, 8)]), GLOW, sw=sw * 0.5))
    return ''.join(out)


def main():
    outer, inner = 7.0, 2.8
    for i, (step, bob) in enumerate([(10, 0), (0, -2), (-10, 0), (0, -2)]):
        write(DIR + 'legs_walk_%d.svg' % i, svg(128, 128, contoured(lambda sw: legs(sw, step, bob), outer, inner)))
    write(DIR + 'legs_idle_0.svg', svg(128, 128, contoured(lambda sw: legs(sw), outer, inner)))
    for name, mood, tilt in (('torso_0', 'calm', 0), ('torso_aim', 'aim', 0), ('torso_tired', 'tired', 14),
                             ('torso_hurt', 'hurt', -10)):
        write(DIR + name + '.svg', svg(128, 160, contoured(lambda sw: torso(sw, mood, tilt), outer, inner)))
        write(DIR + name + '.svg.json', '{"pivot": [0.5, 0.1]}\n')
    for pose in ('draw', 'rest', 'down'):
        write(DIR + 'arms_%s.svg' % pose, svg(160, 112, contoured(lambda sw: arms(sw, pose), outer, inner)))
        write(DIR + 'arms_%s.svg.json' % pose, '{"pivot": [0.15, 0.5]}\n')
    write(DIR + 'dead_0.svg', svg(256, 256, contoured(fallen, outer, inner)))
    pic = ''.join([g(contoured(lambda sw: legs(sw), outer, inner), tf='translate(40 76) scale(0.4)'),
                   g(contoured(lambda sw: torso(sw), outer, inner), tf='translate(40 24) scale(0.4)'),
                   g(contoured(lambda sw: arms(sw, 'rest'), outer, inner), tf='translate(56 60) scale(0.4)')])
    write(DIR + 'picture.svg', svg(128, 128, pic))
    write(ROOT + '/mechanisms/elven_arrow.svg', svg(64, 16, contoured(arrow, 3.0, 1.6)))
    write(ROOT + '/mechanisms/elven_arrow.svg.json', '{"pivot": [0.5, 0.5]}\n')


if __name__ == '__main__':
    main()
