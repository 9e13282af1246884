"""The ruins' boss: a stone guardian of the old temple, 192x256 (3 x 4 units), facing right, feet on
the bottom edge at the centre. A carved block mask with glowing amber eyes under a fan of jade and
amber feathers, a jade belt and a staff crowned with a sun disk. It walks heavily; it raises the staff
high with the disk blazing (the warning), then thrusts it forward and casts a fire orb; spent, it
kneels on the staff with its eyes gone dark and the disk cold (the cooldown: only then can it be
hurt). Also its fire orb."""
from svglib import *

import math
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/maya/'

STONE = '#a49a7a'
JADE = '#4f9a6a'
AMBER = '#f2a541'
HAZ = '#c0392b'
WOOD = '#7a5230'
COLD = '#7d7766'
W, H = 192, 256


def leg(x0, y0, x1, y1, sw, base=STONE):
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    out = [bar(x0, y0, ang, math.hypot(x1 - x0, y1 - y0), 13, base, sw)]
    # A block foot, the toe towards the front.
    out.append(shaded(rect(x1 - 16, y1 - 6, 36, 14, 5), dark(base, 0.1), sw * 0.9, hi=False))
    return ''.join(out)


def arm(x0, y0, x1, y1, sw, base=STONE):
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return bar(x0, y0, ang, math.hypot(x1 - x0, y1 - y0), 10, base, sw) + \
        shaded(circle(x1, y1, 11), dark(base, 0.05), sw * 0.9, hi=False)


def staff(x0, y0, x1, y1, sw, disk):
    """The staff from its foot (x0, y0) to its head (x1, y1), the sun disk on the head."""
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    out = [bar(x0, y0, ang, math.hypot(x1 - x0, y1 - y0), 5, WOOD, sw * 0.8)]
    if disk == 'blaze' and not UNDER[0]:
        out.append(flat(circle(x1, y1, 30), AMBER, opacity=0.35))
        out.append(flat(circle(x1, y1, 22), '#ffd23f', opacity=0.5))
    col = COLD if disk == 'cold' else AMBER
    rays = []
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        p = [(x1 + 12 * math.cos(a - 0.3), y1 + 12 * math.sin(a - 0.3)), (x1 + 21 * math.cos(a), y1 + 21 * math.sin(a)),
             (x1 + 12 * math.cos(a + 0.3), y1 + 12 * math.sin(a + 0.3))]
        rays.append(shaded(poly(p), HAZ if disk != 'cold' else dark(COLD, 0.15), sw * 0.5, hi=False))
    out += rays
    out.append(shaded(circle(x1, y1, 13), col, sw * 0.8, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    return ''.join(out)


def headdress(cx, cy, sw, droop=0.0):
    out = []
    for i, a in enumerate((-160, -135, -110, -85, -60, -35)):
        a += droop
        x, y = end_of(cx, cy, a, 40)
        col = JADE if i % 2 == 0 else AMBER
        out.append(shaded(ellipse(0, 0, 26, 9), col, sw * 0.8,
                          tf='translate(%s %s) rotate(%s)' % (n(x), n(y), n(a)), hi=False))
    return ''.join(out)


def head(cx, cy, sw, eyes='glow', tilt=0.0, droop=0.0):
    out = [headdress(cx - 4, cy - 22, sw, droop)]
    out.append(shaded(rect(cx - 36, cy - 34, 72, 66, 12), STONE, sw, pb=(0.2, 0.2), ph=(0.25, 0.2)))
    # The carved brow, ear plugs of jade and a mouth slit with square teeth.
    out.append(flat(rect(cx - 30, cy - 18, 64, 9, 3), dark(STONE, 0.2)))
    out.append(shaded(circle(cx - 32, cy + 6, 9), JADE, sw * 0.7, hi=False))
    out.append(flat(rect(cx - 8, cy + 14, 40, 10, 3), dark(STONE, 0.45)))
    for tx in (cx - 2, cx + 10, cx + 22):
        out.append(flat(rect(tx, cy + 14, 7, 5, 1), '#efe6c8'))
    thin = sw * 0.7
    for ex in (cx + 2, cx + 24):
        ey = cy - 2
        if eyes == 'glow':
            out.append(flat(rect(ex - 7, ey - 5, 14, 10, 3), AMBER, sw=thin))
            out.append(flat(rect(ex - 3, ey - 2, 6, 4, 1), '#fff4dc'))
        elif eyes == 'blaze':
            if not UNDER[0]:
                out.append(flat(circle(ex, ey, 11), AMBER, opacity=0.45))
            out.append(flat(rect(ex - 7, ey - 5, 14, 10, 3), '#ffd23f', sw=thin))
        elif eyes == 'dark':
            out.append(flat(rect(ex - 7, ey - 3, 14, 6, 3), dark(STONE, 0.55), sw=thin))
        elif eyes == 'hurt':
            out.append(line([(ex - 6, ey - 5), (ex + 4, ey), (ex - 6, ey + 5)], OUT, thin))
        else:
            out.append(line([(ex - 5, ey - 5), (ex + 5, ey + 5)], OUT, thin))
            out.append(line([(ex - 5, ey + 5), (ex + 5, ey - 5)], OUT, thin))
    body = ''.join(out)
    return g(body, tf='rotate(%s %s %s)' % (n(tilt), n(cx), n(cy))) if tilt else body


def torso(cx, cy, sw, tilt=0.0):
    out = [shaded(rect(cx - 34, cy - 40, 68, 80, 16), STONE, sw, pb=(0.2, 0.2), ph=(0.25, 0.2), kh=0.38)]
    # The jade belt with an amber clasp, and a carved chest plate.
    out.append(shaded(rect(cx - 35, cy + 14, 70, 14, 4), JADE, sw * 0.8, hi=False))
    out.append(shaded(rect(cx - 7, cy + 12, 14, 18, 3), AMBER, sw * 0.6, hi=False))
    out.append(flat(poly([(cx - 18, cy - 24), (cx + 18, cy - 24), (cx, cy - 2)]), dark(STONE, 0.18)))
    body = ''.join(out)
    return g(body, tf='rotate(%s %s %s)' % (n(tilt), n(cx), n(cy))) if tilt else body


def standing(sw, step=0.0, bob=0.0, pose='hold', eyes='glow'):
    """Walking, standing and casting. pose: hold (staff upright), raise (high, blazing), thrust."""
    out = []
    out.append(arm(70, 128 + bob, 58, 170 + bob, sw, dark(STONE, 0.2)))
    out.append(leg(84, 186 + bob, 82 - step, 244, sw, dark(STONE, 0.2)))
    out.append(leg(108, 186 + bob, 110 + step, 244, sw))
    out.append(torso(96, 150 + bob, sw))
    out.append(head(98, 82 + bob, sw, eyes))
    if pose == 'hold':
        out.append(staff(150, 250, 150, 60 + bob, sw, 'warm'))
        out.append(arm(116, 130 + bob, 146, 150 + bob, sw))
    elif pose == 'raise':
        out.append(staff(132, 206, 160, 26, sw, 'blaze'))
        out.append(arm(116, 128 + bob, 148, 80, sw))
    else:
        out.append(staff(98, 172, 176, 150, sw, "blaze"))
        out.append(arm(116, 132 + bob, 150, 158, sw))
        if not UNDER[0]:
            for d in (-10, 0, 10):
                out.append(line([(186, 150 + d), (190 - abs(d), 150 + d * 1.4)], AMBER, sw * 1.3, opacity=0.7))
    return ''.join(out)


def kneeling(sw, breath=0.0):
    """Spent after the cast: down on one knee, leaning on the planted staff, eyes dark, disk cold."""
    out = []
    out.append(leg(84, 206, 60, 244, sw, dark(STONE, 0.2)))
    out.append(bar(108, 206, 20, 34, 13, STONE, sw))
    out.append(leg(140, 218, 144, 244, sw))
    out.append(torso(98, 176 + breath, sw, tilt=10))
    out.append(head(112, 112 + breath, sw, 'dark', tilt=18, droop=14))
    out.append(staff(160, 250, 160, 98, sw, 'cold'))
    out.append(arm(118, 160 + breath, 154, 150, sw))
    if not UNDER[0]:
        # Dust drifting off the stone: the guardian is worn out.
        for x, y, r in ((60, 120 - breath * 3, 6), (48, 100 - breath * 4, 4), (70, 92 - breath * 2, 3)):
            out.append(flat(circle(x, y, r), '#d9d0b4', opacity=0.7))
    return ''.join(out)


def hurt(sw):
    return g(standing(sw, step=-6, pose='hold', eyes='hurt'), tf='rotate(-8 96 244)')


def dead(sw):
    # Toppled on its back, broken feathers, the staff fallen beside it.
    out = [staff(20, 236, 180, 244, sw, 'cold')]
    out.append(g(kneeling(sw), tf='translate(120 250) rotate(-80) scale(0.8) translate(-96 -250) translate(30 60)'))
    return ''.join(out)


def orb(sw):
    out = []
    if not UNDER[0]:
        out.append(flat(ellipse(20, 24, 18, 12), HAZ, opacity=0.35))
        out.append(flat(ellipse(10, 24, 10, 7), AMBER, opacity=0.35))
    for k in range(8):
        a = math.radians(k * 45)
        p = [(30 + 10 * math.cos(a - 0.4), 24 + 10 * math.sin(a - 0.4)), (30 + 17 * math.cos(a), 24 + 17 * math.sin(a)),
             (30 + 10 * math.cos(a + 0.4), 24 + 10 * math.sin(a + 0.4))]
        out.append(shaded(poly(p), HAZ, sw * 0.6, hi=False))
    out.append(shaded(circle(30, 24, 12), AMBER, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    return ''.join(out)


def contoured(fn, outer, inner, k=0.9):
    # Drawn a little smaller about the feet, so the feathers stay inside the canvas.
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return g(base + fn(inner), tf=about(96, 256, k)) if k != 1 else base + fn(inner)


def main():
    outer, inner = 8.0, 3.2
    for i, (step, bob) in enumerate([(12, 0), (0, -3), (-12, 0), (0, -3)]):
        write(DIR + 'walk_%d.svg' % i, svg(W, H, contoured(lambda sw: standing(sw, step=step, bob=bob), outer, inner)))
    write(DIR + 'idle_0.svg', svg(W, H, contoured(lambda sw: standing(sw), outer, inner)))
    write(DIR + 'idle_1.svg', svg(W, H, contoured(lambda sw: standing(sw, bob=2), outer, inner)))
    write(DIR + 'attack_0.svg', svg(W, H, contoured(lambda sw: standing(sw, pose='raise', eyes='blaze'), outer, inner)))
    write(DIR + 'attack_1.svg', svg(W, H, contoured(lambda sw: standing(sw, pose='thrust', eyes='blaze', step=8), outer, inner)))
    for i in range(2):
        write(DIR + 'cooldown_%d.svg' % i, svg(W, H, contoured(lambda sw: kneeling(sw, breath=i * 3), outer, inner)))
    write(DIR + 'hurt_0.svg', svg(W, H, contoured(hurt, outer, inner)))
    write(DIR + 'dead_0.svg', svg(W, H, contoured(dead, outer, inner)))
    pic = g(contoured(lambda sw: standing(sw), outer, inner), tf='translate(20 4) scale(0.47)')
    write(DIR + 'picture.svg', svg(128, 128, pic))
    write(ROOT + '/mechanisms/fire_orb.svg', svg(56, 48, contoured(orb, 4.0, 2.0, k=1)))
    write(ROOT + '/mechanisms/fire_orb.svg.json', '{"pivot": [0.55, 0.5]}\n')


if __name__ == '__main__':
    main()
