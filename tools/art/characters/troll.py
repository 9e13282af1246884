"""The forest's boss: a hulking moss-green troll with a wooden club, 320x240 (5 x 3.75 units), facing
right, feet on the bottom edge at the centre. The club is drawn in each frame: hanging while it walks,
raised high behind its head in the wind-up (the warning), smashed on the ground in front in the blow."""
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/troll/'

SKIN = '#6f8f4a'
BELLY = '#a8bf78'
CLOTH = '#7a5230'
BELT = '#4a2f1a'
WOOD = '#9a6a36'
TUSK = '#fff4dc'
HAIR = '#3f7a2a'
HAZ = '#e8502a'
W, H = 320, 240


def club(x0, y0, x1, y1, sw):
    """The club from the hand (x0, y0) to its knobbed head (x1, y1)."""
    import math
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    length = math.hypot(x1 - x0, y1 - y0)
    out = [bar(x0, y0, ang, length * 0.8, 7, WOOD, sw)]
    hx, hy = end_of(x0, y0, ang, length * 0.82)
    out.append(shaded(ellipse(hx, hy, 21, 19), WOOD, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    # Studs: the blow's danger shows in the hazard colour.
    for da, dr in ((-60, 17), (10, 19), (80, 16)):
        sx, sy = end_of(hx, hy, ang + da, dr)
        out.append(shaded(poly([(sx - 5, sy + 3), (sx, sy - 7), (sx + 5, sy + 3)]), HAZ, sw * 0.6, hi=False))
    return ''.join(out)


def arm(x0, y0, x1, y1, sw, base=SKIN):
    import math
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    length = math.hypot(x1 - x0, y1 - y0)
    return bar(x0, y0, ang, length, 15, base, sw) + shaded(ellipse(x1, y1, 15, 14), base, sw * 0.9, hi=False)


def head(sw, eye='open', tilt=0.0):
    out = []
    # Ear behind, then the head, jaw and nose.
    out.append(shaded(poly([(168, 60), (140, 44), (160, 76)]), dark(SKIN, 0.1), sw * 0.8, hi=False))
    for bx, by in ((172, 40), (186, 34), (200, 38)):
        out.append(shaded(ellipse(bx, by, 11, 8), HAIR, sw * 0.7, hi=False))
    out.append(shaded(ellipse(190, 70, 32, 30), SKIN, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    out.append(shaded(ellipse(196, 92, 28, 14), dark(SKIN, 0.08), sw * 0.9, hi=False))
    for tx in (186, 208):
        out.append(flat(poly([(tx - 5, 92), (tx, 76), (tx + 5, 92)]), TUSK, sw=sw * 0.5))
    out.append(shaded(ellipse(220, 74, 13, 10), dark(SKIN, 0.05), sw * 0.8, pb=(0.2, 0.2)))
    thin = sw * 0.7
    for ex, ey in ((196, 60), (212, 62)):
        if eye == 'open':
            out.append(flat(ellipse(ex, ey, 5, 5), '#fff8e8', sw=thin))
            out.append(flat(circle(ex + 1.5, ey + 1, 2.4), OUT))
        elif eye == 'angry':
            out.append(flat(ellipse(ex, ey + 1, 5, 4), '#ffd23f', sw=thin))
            out.append(flat(circle(ex + 1.5, ey + 1.5, 2), OUT))
        elif eye == 'hurt':
            out.append(line([(ex - 4, ey - 4), (ex + 3, ey), (ex - 4, ey + 4)], OUT, thin))
        else:
            out.append(line([(ex - 4, ey - 4), (ex + 4, ey + 4)], OUT, thin))
            out.append(line([(ex - 4, ey + 4), (ex + 4, ey - 4)], OUT, thin))
    # Heavy brow: grumpy, lower still when it rages.
    drop = 3 if eye == 'angry' else 0
    out.append(line([(188, 52 + drop), (218, 56 + drop * 1.5)], OUT, sw * 1.1))
    return g(''.join(out), tf='rotate(%s 180 100)' % n(tilt)) if tilt else ''.join(out)


def body(sw, pose='walk', lf=0.0, rf=0.0, bob=0.0, eye='open', tilt=0.0):
    out = []
    # Back arm (in the shadow tone), legs and feet.
    out.append(arm(126, 112 + bob, 112, 172 + bob, sw, dark(SKIN, 0.18)))
    for hx, fx, d in ((140, 134 + lf, 0.14), (180, 186 + rf, 0.0)):
        out.append(bar(hx, 185, 90 + (fx - hx) * 0.6, 38, 15, dark(SKIN, d), sw))
        out.append(shaded(ellipse(fx, 229, 24, 10), dark(SKIN, 0.3 + d), sw * 0.9, hi=False))
    core = []
    core.append(shaded(ellipse(160, 140, 58, 62), SKIN, sw, pb=(0.25, 0.2), k=0.86, ph=(0.28, 0.2), kh=0.38))
    core.append(flat(ellipse(172, 152, 36, 38), BELLY, opacity=0.85))
    core.append(shaded(poly([(104, 176), (216, 176), (206, 206), (176, 198), (150, 210), (112, 200)]), CLOTH,
                       sw * 0.9, hi=False))
    core.append(flat(rect(104, 170, 112, 10, 4), BELT, sw=sw * 0.6))
    core.append(head(sw, eye))
    out.append(g(''.join(core), tf='translate(0 %s) rotate(%s 160 220)' % (n(bob), n(tilt))))
    # Front arm and the club, by pose.
    if pose == 'walk':
        out.append(club(226, 168 + bob, 262, 222, sw))
        out.append(arm(196, 116 + bob, 226, 168 + bob, sw))
    elif pose == 'raise':
        out.append(arm(196, 112, 176, 50, sw))
        out.append(club(176, 50, 104, 40, sw))
    elif pose == 'slam':
        out.append(arm(198, 118, 252, 158, sw))
        out.append(club(252, 158, 300, 222, sw))
        # Dust where the club lands.
        for dx, dy, r in ((276, 232, 9), (304, 234, 7), (290, 226, 6)):
            out.append(flat(circle(dx, dy, r), '#e9dcc0', opacity=0.85))
    elif pose == 'limp':
        out.append(arm(196, 118, 232, 150, sw))
    elif pose == 'hurt':
        out.append(club(220, 176, 250, 226, sw))
        out.append(arm(194, 118, 220, 176, sw))
    return ''.join(out)


def dead(sw):
    # Flat on its back, the club dropped beside it.
    fig = body(sw, pose='limp', eye='dead')
    return g(fig, tf='translate(262 180) rotate(-84) scale(0.85) translate(-160 -236)') + club(236, 230, 296, 226, sw)


def contoured(fn, outer, inner):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def main():
    outer, inner = 9.0, 3.6
    walk = [(14, -14, 0), (4, -4, -4), (-14, 14, 0), (-4, 4, -4)]
    for i, (lf, rf, bob) in enumerate(walk):
        write(DIR + 'walk_%d.svg' % i, svg(W, H, contoured(lambda sw: body(sw, lf=lf, rf=rf, bob=bob), outer, inner)))
    write(DIR + 'idle_0.svg', svg(W, H, contoured(lambda sw: body(sw), outer, inner)))
    write(DIR + 'idle_1.svg', svg(W, H, contoured(lambda sw: body(sw, bob=2), outer, inner)))
    write(DIR + 'attack_0.svg', svg(W, H, contoured(lambda sw: body(sw, pose='raise', eye='angry', tilt=-4), outer, inner)))
    write(DIR + 'attack_1.svg', svg(W, H, contoured(lambda sw: body(sw, pose='slam', eye='angry', tilt=6, bob=4), outer, inner)))
    write(DIR + 'hurt_0.svg', svg(W, H, contoured(lambda sw: body(sw, pose='hurt', eye='hurt', tilt=-6), outer, inner)))
    write(DIR + 'dead_0.svg', svg(W, H, contoured(dead, outer, inner)))
    pic = g(contoured(lambda sw: body(sw), 9.0, 3.6), tf='translate(-14 20) scale(0.45)')
    write(DIR + 'picture.svg', svg(128, 128, pic))


if __name__ == '__main__':
    main()
