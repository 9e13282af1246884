"""The desert's boss: a giant sand scorpion, 288x192 (4.5 x 3 units), facing right, feet on the bottom
edge at the centre. Its tail arcs over its back to a red stinger that spits venom: the tail drawn back
and the stinger glowing is the warning, the tail thrown forward is the shot. Also its venom glob."""
from svglib import *

import math
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/scorpion/'

SHELL = '#c07a3a'
BELLY = '#e3b264'
LEG = '#8a4f24'
HAZ = '#d6402b'
GLOW = '#ffd23f'
W, H = 288, 192

# The tail's joints from the back of the body to the stinger's base, by pose.
TAILS = {
    'rest': [(92, 132), (74, 112), (66, 88), (72, 64), (90, 46), (114, 38)],
    'back': [(92, 132), (70, 116), (56, 94), (54, 68), (64, 46), (82, 32)],
    'limp': [(92, 140), (72, 150), (54, 160), (38, 168), (26, 176), (16, 182)],
    'strike': [(92, 132), (80, 106), (84, 78), (102, 56), (128, 44), (156, 44)],
}


def legs(sw, step):
    out = []
    for i, hx in enumerate((112, 132, 152, 172)):
        off = step if i % 2 == 0 else -step
        kx, ky = hx + 10 + off * 0.5, 150
        fx = hx + 18 + off
        out.append(bar(hx, 152, math.degrees(math.atan2(ky - 152, kx - hx)) + 60, 16, 5, LEG, sw * 0.8, hi=False))
        out.append(line([(hx, 156), (kx + 6, 166), (fx, 188)], OUT, sw * 2.2))
        out.append(line([(hx, 156), (kx + 6, 166), (fx, 188)], LEG, sw * 1.2))
    return ''.join(out)


def tail(sw, pose, glow):
    pts = TAILS[pose]
    out = []
    for i, (x, y) in enumerate(pts):
        r = 17 - i * 1.6
        out.append(shaded(ellipse(x, y, r, r * 0.9), SHELL if i % 2 == 0 else dark(SHELL, 0.08), sw * 0.9,
                          pb=(0.25, 0.2), ph=(0.3, 0.25)))
    # The stinger points along the last joint, on towards the front.
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0)) + 40
    tip = end_of(x1, y1, ang, 26)
    side = end_of(x1, y1, ang + 90, 9)
    side2 = end_of(x1, y1, ang - 90, 9)
    if glow:
        out.append(flat(circle(tip[0], tip[1], 14), GLOW, opacity=0.55))
    out.append(shaded(poly([side, tip, side2]), HAZ, sw * 0.8, hi=False))
    return ''.join(out)


def claw(sw, reach):
    out = []
    sx, sy = 214, 152
    hx, hy = 244 + reach, 142
    out.append(bar(sx, sy, math.degrees(math.atan2(hy - sy, hx - sx)), math.hypot(hx - sx, hy - sy), 7, SHELL, sw * 0.9))
    out.append(shaded(ellipse(hx + 12, hy - 7, 17, 9), SHELL, sw * 0.9, pb=(0.25, 0.2)))
    out.append(shaded(ellipse(hx + 10, hy + 8, 14, 7), dark(SHELL, 0.1), sw * 0.9, hi=False))
    return ''.join(out)


def body(sw, pose='rest', step=0.0, bob=0.0, eye='open', reach=0.0):
    out = [legs(sw, step)]
    core = []
    core.append(shaded(ellipse(150, 146, 64, 26), SHELL, sw, pb=(0.25, 0.2), k=0.86, ph=(0.28, 0.2), kh=0.4))
    core.append(flat(ellipse(156, 158, 46, 10), BELLY, opacity=0.85))
    for x in (118, 140, 162, 184):
        core.append(curve('M%s %s Q%s %s %s %s' % (n(x), n(124), n(x + 5), n(146), n(x), n(168)), dark(SHELL, 0.35), sw * 0.45))
    core.append(claw(sw, reach))
    core.append(shaded(ellipse(208, 148, 24, 19), SHELL, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    thin = sw * 0.7
    for ex, ey in ((212, 136), (224, 139)):
        if eye == 'open':
            core.append(flat(circle(ex, ey, 4.5), OUT))
            core.append(flat(circle(ex - 1.2, ey - 1.5, 1.5), '#fff8e8'))
        elif eye == 'angry':
            core.append(flat(circle(ex, ey, 4.5), HAZ, sw=thin))
        elif eye == 'hurt':
            core.append(line([(ex - 4, ey - 3), (ex + 3, ey), (ex - 4, ey + 3)], OUT, thin))
        else:
            core.append(line([(ex - 4, ey - 4), (ex + 4, ey + 4)], OUT, thin))
            core.append(line([(ex - 4, ey + 4), (ex + 4, ey - 4)], OUT, thin))
    core.append(tail(sw, pose, glow=(pose == 'back')))
    out.append(g(''.join(core), tf='translate(0 %s)' % n(bob)))
    return ''.join(out)


def dead(sw):
    # Slumped flat, the tail laid along the ground.
    return body(sw, pose='limp', eye='dead', bob=8, step=10)


def venom(sw):
    out = [flat(ellipse(30, 16, 28, 14), GLOW, opacity=0.45),
           shaded(ellipse(34, 16, 20, 11), HAZ, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)),
           flat(ellipse(12, 16, 8, 5), HAZ, opacity=0.7), flat(ellipse(2, 16, 4, 3), HAZ, opacity=0.5)]
    return ''.join(out)


def contoured(fn, outer, inner):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def main():
    outer, inner = 8.0, 3.2
    for i, (step, bob) in enumerate([(6, 0), (0, -2), (-6, 0), (0, -2)]):
        write(DIR + 'walk_%d.svg' % i, svg(W, H, contoured(lambda sw: body(sw, step=step, bob=bob), outer, inner)))
    write(DIR + 'idle_0.svg', svg(W, H, contoured(lambda sw: body(sw), outer, inner)))
    write(DIR + 'attack_0.svg', svg(W, H, contoured(lambda sw: body(sw, pose='back', eye='angry', bob=2), outer, inner)))
    write(DIR + 'attack_1.svg', svg(W, H, contoured(lambda sw: body(sw, pose='strike', eye='angry', reach=6), outer, inner)))
    write(DIR + 'hurt_0.svg', svg(W, H, contoured(lambda sw: body(sw, eye='hurt', bob=3, reach=-6), outer, inner)))
    write(DIR + 'dead_0.svg', svg(W, H, contoured(dead, outer, inner)))
    pic = g(contoured(lambda sw: body(sw), 8.0, 3.2), tf='translate(-2 22) scale(0.44)')
    write(DIR + 'picture.svg', svg(128, 128, pic))
    write(ROOT + '/mechanisms/venom.svg', svg(64, 32, contoured(venom, 4.0, 2.0)))
    write(ROOT + '/mechanisms/venom.svg.json', '{"pivot": [0.5, 0.5]}\n')


if __name__ == '__main__':
    main()
