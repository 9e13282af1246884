"""Each later world's own row of tiles (the tileset's fourth row, local ids 24 to 31), drawn in the
world's palette: decoration the level scripts scatter over the ground, and the ground's own top for
the ruins, the castle and the bonus world. tiles.py lays them out after the shared tiles.

Ruins: hanging vine, fern, carved pillar, broken column, idol head, brazier, trap face, mossy rock.
Castle: banner, torch, arched window, battlement, shield crest, hanging chain, lamp, pennant.
Bonus: star, balloon, candy cane, gift box, neon ring, lollipop, ball, confetti.
"""
from common import *


def _o(p): return p['out']


# --- the ruins -------------------------------------------------------------------------------------
def r_vine(p):
    c = p['plant']; o = _o(p)
    pts_ = [(30, 0), (26, 14), (34, 26), (28, 40), (33, 52), (30, 62)]
    s = line(pts_, o, 8) + line(pts_, c, 4)
    for (x, y, d) in ((26, 14, -1), (34, 26, 1), (28, 40, -1), (33, 52, 1)):
        leaf = [(x, y), (x + 12 * d, y - 4), (x + 8 * d, y + 5)]
        s += poly(leaf, c, stroke(o, 2.5)) + poly([(x, y), (x + 8 * d, y - 2), (x + 6 * d, y + 2)], light(c, 0.3))
    return s


def r_fern(p):
    c = p['plant']; o = _o(p)
    s = ''
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        tip = (32 + math.cos(r) * 28, 64 + math.sin(r) * 30)
        mid = (32 + math.cos(r) * 14 + 4 * (1 if a > 0 else -1), 64 + math.sin(r) * 16)
        s += path('M32,64 Q%s,%s %s,%s' % (f(mid[0]), f(mid[1]), f(tip[0]), f(tip[1])), 'none', stroke(o, 7))
        s += path('M32,64 Q%s,%s %s,%s' % (f(mid[0]), f(mid[1]), f(tip[0]), f(tip[1])), 'none',
                  stroke(c if a % 60 else light(c, 0.25), 3.5))
    return s


def r_pillar(p):
    st = p['stone']; o = _o(p); a = p['accent']
    s = rect(18, 10, 28, 54, o, 3) + rect(21, 13, 22, 51, st) + rect(21, 13, 6, 51, light(st, 0.25))
    s += rect(37, 13, 6, 51, dark(st, 0.25)) + rect(14, 4, 36, 10, o, 3) + rect(17, 7, 30, 5, light(st, 0.2))
    for y in (24, 40):  # carved glyphs
        s += rect(26, y, 12, 10, dark(st, 0.35), 2) + circ(32, y + 5, 2.5, a)
    return s


def r_column(p):
    st = p['stone']; o = _o(p)
    s = path('M20,64 V30 L26,24 L32,30 L38,22 L44,28 V64 Z', o)
    s += path('M23,64 V32 L26,28 L32,34 L38,27 L41,31 V64 Z', st) + rect(23, 34, 5, 30, light(st, 0.25))
    s += rect(36, 34, 5, 30, dark(st, 0.25)) + rect(14, 56, 36, 8, o, 2) + rect(17, 58, 30, 4, light(st, 0.15))
    return s


def r_idol(p):
    st = p['stone']; o = _o(p); a = p['accent']
    s = rect(12, 20, 40, 44, o, 8) + rect(16, 24, 32, 40, st, 6) + rect(16, 24, 32, 6, light(st, 0.25), 3)
    s += rect(20, 34, 9, 7, dark(st, 0.45), 2) + rect(35, 34, 9, 7, dark(st, 0.45), 2)
    s += circ(24.5, 37.5, 2, a) + circ(39.5, 37.5, 2, a) + rect(24, 50, 16, 6, dark(st, 0.4), 2)
    s += poly([(12, 20), (32, 6), (52, 20)], o) + poly([(18, 20), (32, 10), (46, 20)], a)
    return s


def r_brazier(p):
    st = p['stone']; o = _o(p); h = p['accent']
    s = rect(26, 40, 12, 24, o, 2) + rect(29, 40, 6, 24, st)
    s += path('M14,30 H50 L44,44 H20 Z', o) + path('M18,33 H46 L42,41 H22 Z', st)
    s += path('M22,31 Q20,18 28,10 Q28,20 32,18 Q34,8 40,4 Q38,16 44,22 Q46,28 42,31 Z', p['hazard'], stroke(o, 2.5))
    s += path('M27,31 Q26,22 31,18 Q32,24 35,22 Q37,26 37,31 Z', h)
    return s


def r_trapface(p):
    st = p['stone']; o = _o(p); hz = p['hazard']
    s = rect(6, 8, 52, 52, o, 6) + rect(10, 12, 44, 44, st, 4) + rect(10, 12, 44, 6, light(st, 0.25), 3)
    s += poly([(16, 26), (28, 30), (16, 34)], dark(st, 0.45)) + poly([(48, 26), (36, 30), (48, 34)], dark(st, 0.45))
    s += rect(20, 40, 24, 10, dark(st, 0.5), 3) + circ(32, 45, 3, hz)
    return s


def r_mossrock(p):
    st = p['stone']; o = _o(p); c = p['plant']
    s = path('M8,64 Q6,42 22,36 Q34,26 48,36 Q60,44 56,64 Z', st, stroke(o, 4))
    s += path('M10,46 Q16,34 28,34 Q40,28 50,38 Q40,36 30,40 Q18,40 10,46 Z', c)
    s += path('M54,64 Q58,50 50,44 Q52,56 42,62 Z', dark(st, 0.3))
    return s


# --- the castle ------------------------------------------------------------------------------------
def c_banner(p):
    o = _o(p); b = p['hazard']; a = p['accent']
    s = rect(10, 4, 44, 6, o, 3) + rect(12, 5, 40, 3, p['wood'])
    s += path('M16,10 H48 V58 L32,48 L16,58 Z', b, stroke(o, 3)) + path('M16,10 H24 V53 L16,58 Z', light(b, 0.25))
    s += poly([(32, 20), (38, 30), (32, 40), (26, 30)], a, stroke(o, 2))
    return s


def c_torch(p):
    o = _o(p); w = p['wood']; fl = p['hazard']
    s = rect(28, 30, 8, 30, o, 2) + rect(30, 30, 4, 30, w) + rect(22, 26, 20, 8, o, 3) + rect(24, 28, 16, 4, light(w, 0.2))
    s += path('M24,27 Q22,14 30,6 Q30,14 33,12 Q36,4 40,2 Q38,12 42,18 Q44,24 40,27 Z', fl, stroke(o, 2.5))
    s += path('M28,27 Q28,20 32,16 Q33,21 36,20 Q38,24 37,27 Z', p['accent'])
    return s


def c_window(p):
    o = _o(p); st = p['stone']; sky = p['sky']
    s = path('M14,64 V30 Q14,10 32,10 Q50,10 50,30 V64 Z', o) + path('M19,64 V31 Q19,15 32,15 Q45,15 45,31 V64 Z', dark(st, 0.15))
    s += path('M23,64 V32 Q23,19 32,19 Q41,19 41,32 V64 Z', dark(sky, 0.45)) + rect(31, 19, 3, 45, o) + rect(23, 38, 18, 3, o)
    return s


def c_battlement(p):
    o = _o(p); st = p['top']
    s = rect(6, 28, 52, 36, o, 3) + rect(10, 32, 44, 32, st) + rect(10, 32, 44, 5, light(st, 0.3))
    s += rect(6, 12, 18, 20, o, 3) + rect(10, 16, 10, 16, st) + rect(40, 12, 18, 20, o, 3) + rect(44, 16, 10, 16, st)
    s += rect(10, 16, 10, 4, light(st, 0.3)) + rect(44, 16, 10, 4, light(st, 0.3)) + rect(28, 44, 8, 14, dark(st, 0.4), 2)
    return s


def c_crest(p):
    o = _o(p); a = p['accent']; b = p['hazard']
    s = path('M12,12 H52 V32 Q52,52 32,62 Q12,52 12,32 Z', o) + path('M16,16 H48 V32 Q48,48 32,57 Q16,48 16,32 Z', a)
    s += path('M32,16 H48 V32 Q48,48 32,57 Z', b) + path('M16,16 H32 V22 H16 Z', light(a, 0.3))
    return s


def c_chain(p):
    o = _o(p); m = p['stone']
    s = ''
    for i, y in enumerate(range(4, 60, 12)):
        if i % 2:
            s += rect(29, y, 6, 14, o, 3) + rect(31, y + 2, 2, 10, light(m, 0.2))
        else:
            s += ell(32, y + 7, 7, 8, o) + ell(32, y + 7, 4, 5, dark(p['sky'], 0.5)) + ell(30, y + 4, 2, 1.5, light(m, 0.3))
    return s


def c_lamp(p):
    o = _o(p); m = p['stone']; gl = p['accent']
    s = rect(30, 30, 5, 34, o) + rect(24, 58, 17, 6, o, 2)
    s += path('M20,14 H44 L40,32 H24 Z', o) + path('M24,17 H40 L37,29 H27 Z', gl) + rect(18, 10, 28, 6, o, 3)
    s += circ(32, 8, 3, o) + rect(27, 19, 4, 8, light(gl, 0.5))
    return s


def c_pennant(p):
    o = _o(p); b = p['accent']
    s = rect(14, 6, 5, 58, o) + rect(15, 8, 3, 56, p['wood'])
    s += path('M19,8 L54,18 L19,30 Z', b, stroke(o, 3)) + path('M19,8 L36,13 L19,18 Z', light(b, 0.3))
    return s


# --- the bonus world -------------------------------------------------------------------------------
def b_star(p):
    o = _o(p); a = p['accent']
    pts_ = []
    for k in range(10):
        r = 24 if k % 2 == 0 else 11
        ang = -math.pi / 2 + k * math.pi / 5
        pts_.append((32 + math.cos(ang) * r, 36 + math.sin(ang) * r))
    return poly(pts_, a, stroke(o, 4)) + circ(26, 30, 4, light(a, 0.5))


def b_balloon(p):
    o = _o(p); c = p['hazard']
    s = line([(32, 44), (30, 54), (34, 64)], o, 2.5)
    s += ell(32, 26, 14, 18, c, stroke(o, 4)) + ell(27, 19, 4, 6, light(c, 0.45)) + poly([(28, 46), (36, 46), (32, 40)], c, stroke(o, 2))
    return s


def b_cane(p):
    o = _o(p); c = p['hazard']
    d = 'M36,64 V22 Q36,10 26,10 Q16,10 16,20'
    s = path(d, 'none', stroke(o, 12)) + path(d, 'none', stroke('#ffffff', 7))
    for y in (28, 40, 52):
        s += line([(32, y + 4), (40, y - 2)], c, 4)
    s += line([(18, 16), (24, 11)], c, 4) + line([(30, 11), (35, 17)], c, 4)
    return s


def b_gift(p):
    o = _o(p); c = p['neon'] if 'neon' in p else p['top']; r = p['accent']
    s = rect(12, 30, 40, 34, o, 4) + rect(16, 34, 32, 30, c) + rect(16, 34, 8, 30, light(c, 0.3))
    s += rect(8, 24, 48, 12, o, 4) + rect(12, 27, 40, 6, light(c, 0.2)) + rect(28, 24, 8, 40, r)
    s += ell(24, 18, 9, 6, r, stroke(o, 3)) + ell(40, 18, 9, 6, r, stroke(o, 3))
    return s


def b_ring(p):
    o = _o(p); c = p['top']
    return circ(32, 34, 20, 'none', stroke(o, 12)) + circ(32, 34, 20, 'none', stroke(c, 6)) + circ(26, 22, 3, '#ffffff')


def b_lollipop(p):
    o = _o(p); c = p['hazard']; a = p['accent']
    s = rect(30, 34, 5, 30, o) + rect(31, 34, 3, 30, '#ffffff')
    s += circ(32, 22, 16, c, stroke(o, 4)) + path('M32,22 m-10,0 a10,10 0 1,1 10,10', 'none', stroke(a, 4))
    s += circ(27, 16, 3, light(c, 0.5))
    return s


def b_ball(p):
    o = _o(p); a = p['accent']; c = p['brick']
    s = circ(32, 42, 20, c, stroke(o, 4)) + path('M12,42 Q32,30 52,42 Q32,54 12,42 Z', a)
    return s + circ(24, 34, 4, light(c, 0.5))


def b_confetti(p):
    o = _o(p)
    r = random.Random(7)
    cols = [p['hazard'], p['accent'], p['top'], p['brick'], '#ffffff']
    s = ''
    for i in range(9):
        x, y = r.uniform(10, 54), r.uniform(10, 58)
        a = r.uniform(0, 180)
        s += g(rect(-5, -2.5, 10, 5, cols[i % len(cols)], 1.5, stroke(o, 1.5)), 'translate(%s,%s) rotate(%s)' % (f(x), f(y), f(a)))
    return s


OWN = {
    4: [r_vine, r_fern, r_pillar, r_column, r_idol, r_brazier, r_trapface, r_mossrock],
    5: [c_banner, c_torch, c_window, c_battlement, c_crest, c_chain, c_lamp, c_pennant],
    6: [b_star, b_balloon, b_cane, b_gift, b_ring, b_lollipop, b_ball, b_confetti],
}


# --- the shared ground, dressed per world ----------------------------------------------------------
def _joints(p, top, style):
    """Mortar joints of cut blocks over a ground tile from y = top down (ruins: big worn blocks,
    castle: neat courses), or the bonus world's candy stripes."""
    o = _o(p)
    fill = p['fill']
    if style == 'stripes':
        s = ''
        for x in range(-64, 64, 24):
            s += poly([(x, 64), (x + 12, 64), (x + 12 + 64 - top, top), (x + 64 - top, top)], light(fill, 0.3))
        return s
    s = ''
    rows = range(top, 64, 16 if style == 'courses' else 22)
    for k, y in enumerate(rows):
        s += rect(0, y, 64, 2.5, dark(fill, 0.3))
        off = (k % 2) * (16 if style == 'courses' else 24)
        for x in range(off, 64, 32 if style == 'courses' else 40):
            s += rect(x, y, 2.5, min(16 if style == 'courses' else 22, 64 - y), dark(fill, 0.3))
        s += rect(0, y + 2.5, 64, 2, light(fill, 0.18))
    return s


STYLE = {4: 'blocks', 5: 'courses', 6: 'stripes'}


def dressed(n, slot, base):
    """The shared tile `slot` of world n with the world's dressing over it (or as it is)."""
    style = STYLE.get(n)
    if not style:
        return base
    if slot == 1:  # ground fill
        return lambda p: base(p) + _joints(p, 6, style)
    if slot == 0:  # ground top: under its grass, moss or coping
        return lambda p: rect(0, 0, 64, 64, p['fill']) + _joints(p, 30, style) + base(p)[len(rect(0, 0, 64, 64, p['fill'])):]
    return base
