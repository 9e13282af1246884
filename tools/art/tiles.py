from common import *
from tiles_own import OWN, dressed

SC = 'Q8,26 0,18'  # unused

def scallops(y0, x_from=64, x_to=0, amp=8):
    # bumps hanging down from a line at y0, period 16, endpoints on y0 so neighbours meet
    d = ''
    x = x_from
    while x > x_to:
        d += ' Q%s,%s %s,%s' % (f(x - 8), f(y0 + amp), f(x - 16), f(y0))
        x -= 16
    return d

def specks(p, seed, area=(8, 24, 56, 58), n=5):
    r = random.Random(seed)
    s = ''
    for _ in range(n):
        x = r.uniform(area[0], area[2]); y = r.uniform(area[1], area[3]); w = r.uniform(3, 6)
        s += ell(x, y, w, w * 0.6, dark(p['fill'], 0.22))
        s += ell(x - w * 0.3, y - w * 0.25, w * 0.35, w * 0.2, light(p['fill'], 0.25))
    return s

def sand_flat(p):
    # a drifted edge: long low waves, ripples in the sand below it
    t = p['top']
    gp = 'M0,4 H64 V20 Q48,26 32,20 Q16,14 0,20 Z'
    s = path(gp, dark(t, 0.3), ' transform="translate(0,4)"') + path(gp, t)
    s += line([(8, 14), (20, 12), (30, 14)], light(t, 0.35), 2.5) + line([(38, 11), (50, 9), (58, 11)], light(t, 0.35), 2.5)
    return s + rect(0, 0, 64, 4, p['out'])

def snow_flat(p):
    # a thick snow cap with round lumps, an icicle hanging from it
    t = p['top']; o = p['out']; ice = p['fill']
    gp = 'M0,4 H64 V22 Q56,30 48,22 Q40,16 32,24 Q24,30 16,22 Q8,16 0,22 Z'
    s = poly([(40, 24), (46, 24), (43, 38)], light(ice, 0.3), stroke(o, 2))
    s += path(gp, dark(t, 0.18), ' transform="translate(0,4)"') + path(gp, t)
    s += rect(0, 6, 64, 4, '#ffffff') + ell(20, 14, 6, 2, '#ffffff')
    return s + rect(0, 0, 64, 4, o)

def grass_flat(p):
    if p['name'] == 'desert': return sand_flat(p)
    if p['name'] == 'winter': return snow_flat(p)
    gp = 'M0,4 H64 V18' + scallops(18) + ' Z'
    return (path(gp, dark(p['top'], 0.3), ' transform="translate(0,4)"') + path(gp, p['top']) +
            rect(0, 6, 64, 4, light(p['top'], 0.3)) + rect(0, 0, 64, 4, p['out']))

def t_ground_top(p): return rect(0, 0, 64, 64, p['fill']) + specks(p, 1, (8, 36, 56, 58), 3) + grass_flat(p)
def t_ground_fill(p): return rect(0, 0, 64, 64, p['fill']) + specks(p, 2, (8, 8, 56, 56), 5)

def t_corner(p, right=False):
    o = p['out']
    body = path('M0,64 V18 Q0,0 18,0 H64 V64 Z', o) + path('M4,64 V18 Q4,4 18,4 H64 V64 Z', p['fill'])
    body += rect(4, 30, 4, 34, light(p['fill'], 0.25) if not right else dark(p['fill'], 0.2))
    body += specks(p, 3, (16, 38, 56, 58), 3)
    gp = 'M4,34 V18 Q4,4 18,4 H64 V18' + scallops(18, 64, 16) + ' Q12,24 10,28 Q8,34 4,34 Z'
    body += path(gp, dark(p['top'], 0.3), ' transform="translate(0,4)"') + path(gp, p['top'])
    body += path('M6,24 V18 Q6,6 18,6 H64 V10 H18 Q10,10 10,18 V24 Z', light(p['top'], 0.3))
    return g(body, 'translate(64,0) scale(-1,1)') if right else body

def t_wall(p, right=False):
    body = rect(0, 0, 64, 64, p['fill']) + rect(4, 0, 4, 64, light(p['fill'], 0.25) if not right else dark(p['fill'], 0.2))
    body += specks(p, 4, (16, 8, 56, 56), 4) + rect(0, 0, 4, 64, p['out'])
    return g(body, 'translate(64,0) scale(-1,1)') if right else body

OV = 4.5  # vertical thickness of the outline on the 45 degree edge, matches the flat 4 px top edge

def t_slope(p, down=False):
    # ground surface is the line y = 64 - x; bands below it are offsets of that line
    def band(a, b):  # region between y = 64 - x + a and y = 64 - x + b inside this tile
        return [(a, 64), (64, a), (64, b), (b, 64)] if b <= 64 else [(a, 64), (64, a), (64, b)]
    body = poly([(0, 64), (64, 0), (64, 64)], p['fill'])
    body += specks(p, 5, (46, 44, 58, 58), 1)
    body += poly([(0, 64), (64, 0), (64, 22), (22, 64)], dark(p['top'], 0.3))
    body += poly([(0, 64), (64, 0), (64, 18), (18, 64)], p['top'])
    body += poly(band(6, 10), light(p['top'], 0.3))
    body += poly([(0, 64), (64, 0), (64, OV), (OV, 64)], p['out'])
    return g(body, 'translate(64,0) scale(-1,1)') if down else body

def t_slope_fill(p, down=False):
    # continuation of the slope's bands from the tile above: line y = -x
    body = rect(0, 0, 64, 64, p['fill']) + specks(p, 6, (24, 20, 56, 56), 4)
    body += poly([(0, 0), (22, 0), (0, 22)], dark(p['top'], 0.3))
    body += poly([(0, 0), (18, 0), (0, 18)], p['top'])
    body += poly([(6, 0), (10, 0), (0, 10), (0, 6)], light(p['top'], 0.3))
    body += poly([(0, 0), (OV, 0), (0, OV)], p['out'])
    return g(body, 'translate(64,0) scale(-1,1)') if down else body

def t_oneway(p):
    # a plank on two rounded beams: nothing under it comes to a point, so it never reads as spikes
    w = p['wood']; o = p['out']
    s = rect(0, 0, 64, 20, o) + rect(0, 3, 64, 14, w) + rect(0, 3, 64, 4, light(w, 0.3)) + rect(0, 13, 64, 4, dark(w, 0.3))
    s += rect(31, 3, 2, 14, o)
    for x in (8, 24, 40, 56): s += circ(x, 10, 1.8, dark(w, 0.5))
    for x in (10, 42):
        s += path('M%s,18 H%s V22 Q%s,28 %s,28 H%s Q%s,28 %s,22 Z' % (f(x), f(x + 12), f(x + 12), f(x + 8), f(x + 4), f(x), f(x)),
                  dark(w, 0.35), stroke(o, 2.5))
    return s

def t_brick(p):
    b = p['brick']; o = p['out']
    s = rect(0, 0, 64, 64, o, 4)
    for (x, y, w, h) in [(4, 4, 26, 25), (34, 4, 26, 25), (4, 35, 10, 25), (18, 35, 28, 25), (50, 35, 10, 25)]:
        s += rect(x, y, w, h, b, 2) + rect(x, y, w, 5, light(b, 0.3), 2) + rect(x, y + h - 5, w, 5, dark(b, 0.3), 2)
        s += rect(x, y + 4, w, h - 8, b)
    return s

def plate(p, base, rivet=True):
    o = p['out']
    s = rect(0, 0, 64, 64, o, 8) + rect(4, 4, 56, 56, dark(base, 0.3), 5) + rect(4, 4, 52, 52, light(base, 0.3), 5)
    s += rect(8, 8, 48, 48, base, 3)
    if rivet:
        for x, y in ((11, 11), (53, 11), (11, 53), (53, 53)): s += circ(x, y, 2.6, dark(base, 0.45))
    return s

def t_bonus(p):
    a = p['accent']; o = p['out']
    s = plate(p, a)
    star = [(32, 14), (37, 27), (50, 32), (37, 37), (32, 50), (27, 37), (14, 32), (27, 27)]
    s += poly(star, '#ffffff', stroke(o, 3)) + poly([(32, 20), (35, 29), (32, 32), (29, 29)], light(a, 0.6))
    return s

def t_bonus_used(p):
    a = mix(mix(p['accent'], '#8a7a6a', 0.7), p['out'], 0.15)
    return plate(p, a) + rect(22, 30, 20, 4, dark(a, 0.25), 2)

def t_crumble(p, stage):
    c = p['crumble']; o = p['out']
    s = rect(0, 0, 64, 64, o, 4) + rect(4, 4, 56, 56, c, 2) + rect(4, 4, 56, 6, light(c, 0.4)) + rect(4, 54, 56, 6, dark(c, 0.25))
    s += rect(30, 10, 3, 44, dark(c, 0.15))
    cracks = [
        [(20, 10), (24, 20), (19, 28)],
        [(46, 10), (42, 22), (48, 30), (44, 40)],
        [(24, 20), (32, 26)], [(10, 40), (20, 44), (26, 56)], [(48, 30), (56, 34)],
        [(42, 22), (34, 34), (38, 46), (34, 54)], [(20, 44), (16, 54)],
    ]
    n = [1, 4, 7][stage]
    for cr in cracks[:n]: s += line(cr, o, 2.5)
    if stage == 2:  # chipped corners: background shows through
        s += poly([(0, 44), (5, 50), (0, 58)], o) + poly([(64, 14), (58, 20), (64, 26)], o)
    return s

def t_stone(p):
    st = p['stone']; o = p['out']
    s = rect(0, 0, 64, 64, o, 6) + rect(4, 4, 56, 56, dark(st, 0.3), 4) + rect(4, 4, 50, 50, light(st, 0.3), 4)
    s += rect(9, 9, 46, 46, st, 3) + line([(18, 20), (26, 24)], dark(st, 0.35), 3) + line([(38, 42), (46, 40)], dark(st, 0.35), 3)
    return s

def t_spikes(p):
    h = p['hazard']; o = p['out']
    s = rect(0, 56, 64, 8, o) + rect(0, 58, 64, 4, dark(h, 0.35))
    for cx in (8, 24, 40, 56):
        s += poly([(cx - 6.5, 58), (cx, 34), (cx + 6.5, 58)], h, stroke(o, 3))
        s += poly([(cx - 4.5, 57), (cx, 38), (cx, 57)], light(h, 0.3))
        s += poly([(cx, 38), (cx + 4.5, 57), (cx, 57)], dark(h, 0.25))
    return s

WAVE = 'M0,12 Q8,6 16,12 Q24,18 32,12 Q40,6 48,12 Q56,18 64,12'
def t_water_top(p):
    w = p['water']
    return (path(WAVE + ' V64 H0 Z', w, ' fill-opacity="0.72"') +
            '<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="butt"/>' % (WAVE, light(w, 0.6)) +
            ell(22, 26, 6, 1.5, light(w, 0.45), ' fill-opacity="0.6"') + ell(48, 36, 5, 1.5, light(w, 0.45), ' fill-opacity="0.6"'))
def t_water_body(p):
    w = p['water']
    return (rect(0, 0, 64, 64, w, 0, ' fill-opacity="0.72"') + ell(18, 20, 6, 1.5, light(w, 0.4), ' fill-opacity="0.5"') +
            ell(44, 44, 7, 1.5, light(w, 0.4), ' fill-opacity="0.5"'))

def t_tuft(p):
    c = p['plant']; o = p['out']
    blades = [[(24, 64), (14, 42), (30, 62)], [(28, 64), (30, 34), (36, 64)], [(34, 64), (48, 40), (40, 64)]]
    s = ''.join(poly(b, o, stroke(o, 4)) for b in blades)
    s += ''.join(poly(b, c if i != 1 else light(c, 0.25)) for i, b in enumerate(blades))
    return s

def t_flowers(p):
    c = p['plant']; o = p['out']; b = p['bloom']
    s = ''
    for (x, top, r) in ((22, 38, 6), (40, 30, 7)):
        s += line([(x, 64), (x, top)], o, 6) + line([(x, 64), (x, top)], c, 2.5)
        s += poly([(x, 54), (x - 9, 48), (x - 3, 58)], c, stroke(o, 2))
    for (x, top, r) in ((22, 38, 6), (40, 30, 7)):
        for k in range(5):
            a = k * 2 * math.pi / 5 - math.pi / 2
            s += circ(x + math.cos(a) * r * 0.8, top + math.sin(a) * r * 0.8, r * 0.62, b, stroke(o, 2))
        s += circ(x, top, r * 0.45, p['accent'] if p['accent'] != b else '#ffffff', stroke(o, 1.5))
    return s

def t_rock(p):
    st = p['stone']; o = p['out']
    s = path('M12,62 Q10,44 24,40 Q32,30 44,38 Q56,42 54,62 Z', st, stroke(o, 4))
    s += path('M18,54 Q18,46 26,44 Q32,38 38,42 Q30,44 26,50 Z', light(st, 0.35))
    s += path('M54,62 Q56,48 48,42 Q50,54 40,60 Z', dark(st, 0.3))
    return s

def t_pit_top(p):
    # the top of a pit's dark, just under the ground line: the earth fades into the deep
    deep = dark(p['out'], 0.35)
    stops = ''.join('<stop offset="%s%%" stop-color="%s" stop-opacity="%s"/>' % (o_, deep, a) for o_, a in ((0, 0), (55, 0.85), (100, 1)))
    grad = '<defs><linearGradient id="pit%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient></defs>' % (p['name'], stops)
    return grad + rect(0, 0, 64, 64, 'url(#pit%s)' % p['name'])

def t_pit(p):
    deep = dark(p['out'], 0.35)
    return rect(0, 0, 64, 64, deep) + ell(20, 40, 3, 1.6, light(deep, 0.08)) + ell(46, 18, 2.5, 1.4, light(deep, 0.08))

ORDER = [
    ('ground', t_ground_top), ('ground', t_ground_fill), ('ground', t_corner), ('ground', lambda p: t_corner(p, True)),
    ('slope', t_slope), ('slope', lambda p: t_slope(p, True)), ('ground', t_slope_fill), ('ground', lambda p: t_slope_fill(p, True)),
    ('oneway', t_oneway), ('brick', t_brick), ('bonus', t_bonus), ('bonus_used', t_bonus_used),
    ('crumbling', lambda p: t_crumble(p, 0)), ('crumbling', lambda p: t_crumble(p, 1)), ('crumbling', lambda p: t_crumble(p, 2)),
    ('stone', t_stone), ('wall', t_wall), ('wall', lambda p: t_wall(p, True)), ('spikes', t_spikes),
    ('water', t_water_top), ('water', t_water_body), ('decor', t_tuft), ('decor', t_flowers), ('decor', t_rock),
]

# --- tiles only the desert and the winter have (a fourth row of the sheet, ids 24 to 31)

def t_cactus(p):
    c = p['plant']; o = p['out']
    s = path('M26,64 V22 Q26,14 32,14 Q38,14 38,22 V64 Z', c, stroke(o, 4))
    s += path('M26,44 H18 Q14,44 14,40 V30 Q14,26 18,26 Q22,26 22,30 V38 H26 Z', c, stroke(o, 4))
    s += path('M38,36 H46 Q50,36 50,32 V24 Q50,20 46,20 Q42,20 42,24 V30 H38 Z', c, stroke(o, 4))
    s += path('M26,64 V22 Q26,14 32,14 Q38,14 38,22 V64 Z', c) + rect(29, 20, 3, 42, light(c, 0.3))
    s += rect(35, 24, 3, 40, dark(c, 0.3))
    s += circ(32, 13, 3.5, p['bloom'], stroke(o, 1.5))
    return s

def t_barrel_cactus(p):
    c = p['plant']; o = p['out']
    s = path('M16,64 Q12,40 32,36 Q52,40 48,64 Z', c, stroke(o, 4))
    s += line([(24, 62), (24, 42)], dark(c, 0.3), 2.5) + line([(32, 62), (32, 38)], light(c, 0.3), 2.5) + line([(40, 62), (40, 42)], dark(c, 0.3), 2.5)
    s += circ(28, 35, 3, p['bloom'], stroke(o, 1.5)) + circ(37, 35, 3, p['bloom'], stroke(o, 1.5))
    return s

def t_column(p):
    st = p['stone']; o = p['out']
    s = rect(18, 14, 28, 50, o, 3) + rect(22, 18, 20, 46, st) + rect(22, 18, 5, 46, light(st, 0.3)) + rect(37, 18, 5, 46, dark(st, 0.3))
    s += line([(32, 22), (32, 60)], dark(st, 0.2), 2)
    s += poly([(14, 20), (18, 10), (46, 8), (50, 18), (40, 22), (24, 22)], st, stroke(o, 4))
    s += poly([(20, 12), (44, 10), (46, 14), (20, 16)], light(st, 0.3))
    return s

def t_bones(p):
    o = p['out']; b = '#f4ead2'
    s = ell(34, 52, 14, 11, b, stroke(o, 4)) + circ(29, 51, 3.5, o) + circ(39, 51, 3.5, o) + rect(30, 58, 8, 4, dark(b, 0.3))
    s += line([(8, 62), (22, 58)], o, 7) + line([(8, 62), (22, 58)], b, 3) + circ(8, 62, 3, b, stroke(o, 2))
    return s

def t_ruin_block(p):
    st = p['stone']; o = p['out']
    s = rect(0, 0, 64, 64, o) + rect(4, 4, 56, 26, st, 2) + rect(4, 34, 26, 26, st, 2) + rect(34, 34, 26, 26, st, 2)
    s += rect(4, 4, 56, 5, light(st, 0.3)) + rect(4, 34, 26, 4, light(st, 0.3)) + rect(34, 34, 26, 4, light(st, 0.3))
    # a carved eye in the upper stone
    s += ell(32, 18, 10, 5, dark(st, 0.3)) + circ(32, 18, 3, light(st, 0.4))
    return s

def t_quicksand_top(p):
    q = mix(p['top'], p['hazard'], 0.35); o = p['out']
    s = rect(0, 30, 64, 34, q) + path('M0,30 Q16,24 32,30 Q48,36 64,30 V36 H0 Z', light(q, 0.3))
    s += '<path d="M0,30 Q16,24 32,30 Q48,36 64,30" fill="none" stroke="%s" stroke-width="4"/>' % o
    for cx, cy in ((16, 46), (44, 52)):
        s += '<path d="M%s,%s a8,4 0 1,0 16,0" fill="none" stroke="%s" stroke-width="2.5"/>' % (f(cx - 8), f(cy), dark(q, 0.35))
    s += circ(30, 40, 2, dark(q, 0.4)) + circ(52, 42, 1.5, dark(q, 0.4))
    return s

def t_quicksand_body(p):
    q = mix(p['top'], p['hazard'], 0.35)
    s = rect(0, 0, 64, 64, dark(q, 0.12))
    for cx, cy in ((18, 18), (46, 40)):
        s += '<path d="M%s,%s a10,5 0 1,0 20,0" fill="none" stroke="%s" stroke-width="2.5"/>' % (f(cx - 10), f(cy), dark(q, 0.4))
    return s

def t_dry_shrub(p):
    o = p['out']; c = mix(p['plant'], p['wood'], 0.5)
    s = ''
    for a, b in (((32, 64), (16, 38)), ((32, 64), (26, 30)), ((32, 64), (40, 32)), ((32, 64), (50, 40))):
        s += line([a, b], o, 6)
    for a, b in (((32, 64), (16, 38)), ((32, 64), (26, 30)), ((32, 64), (40, 32)), ((32, 64), (50, 40))):
        s += line([a, b], c, 2.5)
    s += ell(32, 62, 12, 3, dark(p['top'], 0.25))
    return s

def t_pine(p):
    c = p['plant']; o = p['out']; w = p['wood']
    s = rect(28, 50, 8, 14, w, 0, stroke(o, 3))
    for top, bot, half in ((6, 26, 12), (16, 38, 18), (28, 52, 24)):
        s += poly([(32, top), (32 + half, bot), (32 - half, bot)], c, stroke(o, 4))
    for top, bot, half in ((6, 26, 12), (16, 38, 18), (28, 52, 24)):
        s += poly([(32, top), (32 + half, bot), (32 - half, bot)], c)
        s += poly([(32 - half + 4, bot - 1), (32 + half - 4, bot - 1), (32 + half - 8, bot - 5), (32 - half + 8, bot - 5)], '#ffffff')
        s += poly([(32, top + 2), (32 + 4, top + 8), (32 - 4, top + 8)], '#ffffff')
    return s

def t_small_pine(p):
    c = light(p['plant'], 0.1); o = p['out']
    s = rect(29, 54, 6, 10, p['wood'], 0, stroke(o, 3))
    s += poly([(32, 22), (48, 56), (16, 56)], c, stroke(o, 4)) + poly([(32, 22), (48, 56), (16, 56)], c)
    s += poly([(20, 54), (44, 54), (41, 49), (23, 49)], '#ffffff') + poly([(32, 24), (36, 32), (28, 32)], '#ffffff')
    return s

def t_ice_block(p):
    ice = p['fill']; o = p['out']
    s = rect(0, 0, 64, 64, o, 6) + rect(4, 4, 56, 56, ice, 4) + rect(4, 4, 56, 8, light(ice, 0.5), 4)
    s += line([(14, 20), (26, 32)], light(ice, 0.6), 4) + line([(18, 40), (24, 46)], light(ice, 0.6), 3)
    s += rect(50, 14, 6, 42, dark(ice, 0.2), 2)
    return s

def t_frozen_top(p):
    w = light(p['water'], 0.35); o = p['out']
    s = rect(0, 0, 64, 64, w) + rect(0, 0, 64, 4, o) + rect(0, 4, 64, 6, '#ffffff')
    s += line([(10, 18), (22, 30), (20, 44)], dark(w, 0.25), 2.5) + line([(22, 30), (34, 34)], dark(w, 0.25), 2.5)
    s += line([(44, 14), (54, 24)], '#ffffff', 3)
    return s

def t_frozen_body(p):
    w = p['water']
    s = rect(0, 0, 64, 64, mix(light(w, 0.35), w, 0.5))
    s += ell(20, 24, 8, 2, light(w, 0.45)) + ell(46, 46, 6, 2, light(w, 0.45)) + circ(38, 20, 2.5, light(w, 0.6))
    return s

def t_icicles(p):
    ice = light(p['fill'], 0.3); o = p['out']
    s = rect(0, 0, 64, 8, o) + rect(0, 0, 64, 5, '#ffffff')
    for x, length in ((10, 30), (26, 18), (40, 36), (54, 22)):
        s += poly([(x - 5, 6), (x + 5, 6), (x, 6 + length)], ice, stroke(o, 2.5))
        s += poly([(x - 2, 7), (x, 7), (x, 6 + length * 0.7)], '#ffffff')
    return s

def t_snowdrift(p):
    o = p['out']
    s = path('M6,64 Q10,48 24,50 Q32,38 44,46 Q58,46 58,64 Z', '#ffffff', stroke(o, 4))
    s += path('M12,62 Q16,54 26,56 Q30,50 36,52 Q30,58 26,62 Z', light(p['fill'], 0.5))
    s += path('M58,64 Q58,52 48,48 Q52,58 42,62 Z', dark(p['top'], 0.12))
    return s

EXTRA = {
    2: [('decor', t_cactus), ('decor', t_barrel_cactus), ('decor', t_column), ('decor', t_bones),
        ('stone', t_ruin_block), ('spikes', t_quicksand_top), ('pit', t_quicksand_body), ('decor', t_dry_shrub)],
    3: [('decor', t_pine), ('decor', t_small_pine), ('stone', t_ice_block), ('decor', t_snowdrift),
        ('ground', t_frozen_top), ('ground', t_frozen_body), ('decor', t_icicles), ('decor', t_rock)],
}

# --- the ground's outline where it meets open air (the renderer lays these over a cell whose side,
# underside or top is open; the tile names them in its edgeLeft / edgeRight / edgeUnder / edgeOver
# properties): the outline with the highlight on the left and on top, the shadow on the right and
# under. The ground top's sides leave its grass band alone, so only the outline runs down past it.

def e_side(p, right=False, top=False):
    y0 = 34 if top else 0
    body = rect(0, 0, 4, 64, p['out']) + rect(4, y0, 4, 64 - y0, light(p['fill'], 0.25) if not right else dark(p['fill'], 0.2))
    return g(body, 'translate(64,0) scale(-1,1)') if right else body

def e_under(p): return rect(0, 56, 64, 4, dark(p['fill'], 0.2)) + rect(0, 60, 64, 4, p['out'])
def e_over(p): return rect(0, 4, 64, 4, light(p['fill'], 0.25)) + rect(0, 0, 64, 4, p['out'])

EDGE = [('edge', e_side), ('edge', lambda p: e_side(p, True)), ('edge', e_under),
        ('edge', lambda p: e_side(p, False, True)), ('edge', lambda p: e_side(p, True, True)), ('edge', e_over)]
# Which shared tiles are edged, and with which of the six above (left, right, under, over; None: not
# that side): the top and the fill, the top corners underneath, the wall faces on their other sides.
EDGED = {0: (3, 4, 2, None), 1: (0, 1, 2, 5), 2: (None, None, 2, None), 3: (None, None, 2, None),
         16: (None, 1, 2, 5), 17: (0, None, 2, 5)}

# Every world's sheet ends with the pit's dark (its top, fading in under the rims, and the deep):
# a ground layer's pitTopTile and pitTile name them.
PIT = [('pit', t_pit_top), ('pit', t_pit)]

def objgroup(obj):
    o = {"height": 0, "id": 1, "name": "", "rotation": 0, "type": "", "visible": True, "width": 0, "x": 0, "y": 0}
    o.update(obj)
    o = dict(sorted(o.items()))
    return {"draworder": "index", "name": "", "objects": [o], "opacity": 1, "type": "objectgroup",
            "visible": True, "x": 0, "y": 0}

def box(x, y, w, h): return objgroup({"x": x, "y": y, "width": w, "height": h})
def tri(ps): return objgroup({"x": 0, "y": 64, "polygon": [{"x": x, "y": y} for x, y in ps]})

def tile_meta(i, kind, edge0):
    props = [("kind", "string", kind)]
    for side, k in zip(("edgeLeft", "edgeRight", "edgeUnder", "edgeOver"), EDGED.get(i, ())):
        if k is not None: props.append((side, "int", edge0 + k))
    shape = box(0, 0, 64, 64)
    if i == 4: shape = tri([(0, 0), (64, -64), (64, 0)])
    elif i == 5: shape = tri([(0, 0), (0, -64), (64, 0)])
    elif kind == 'oneway': shape = box(0, 0, 64, 16); props.append(("oneWay", "bool", True))
    elif kind == 'brick': props.append(("brick", "bool", True))
    elif kind == 'bonus': props.append(("bonus", "bool", True))
    elif kind == 'crumbling': props += [("crumbling", "bool", True), ("stage", "int", i - 12)]
    elif kind == 'spikes' and i >= len(ORDER): shape = box(0, 32, 64, 32); props.append(("hazard", "bool", True))
    elif kind == 'spikes': shape = box(0, 40, 64, 24); props.append(("hazard", "bool", True))
    elif kind in ('water', 'decor', 'pit', 'edge'): shape = None
    t = {"id": i}
    if shape: t["objectgroup"] = shape
    t["properties"] = [{"name": n, "type": ty, "value": v} for n, ty, v in sorted(props)]
    return t

def build(n):
    p = WORLDS[n]
    # The desert and the winter add their row here; the later worlds have theirs in tiles_own.py.
    order = ([(k, dressed(n, i, fn)) for i, (k, fn) in enumerate(ORDER)] + EXTRA.get(n, []) +
             [('decor', fn) for fn in OWN.get(n, [])] + PIT + EDGE)
    edge0 = len(order) - len(EDGE)
    height = (len(order) + 7) // 8 * 64
    body = ''
    for i, (kind, fn) in enumerate(order):
        body += '<g transform="translate(%d,%d)">%s</g>\n' % ((i % 8) * 64, (i // 8) * 64, fn(p))
    write('sprites/tiles/world%d.svg' % n, svg(512, height, body))
    ts = {"columns": 8, "image": "../sprites/tiles/world%d.svg" % n, "imageheight": height, "imagewidth": 512,
          "margin": 0, "name": "world%d" % n, "spacing": 0, "tilecount": len(order), "tiledversion": "1.8.2",
          "tileheight": 64, "tiles": [tile_meta(i, k, edge0) for i, (k, _) in enumerate(order)], "tilewidth": 64,
          "type": "tileset", "version": "1.8"}
    write('tilesets/world%d.tsj' % n, json.dumps(ts, indent=1) + '\n')

for n in range(1, 7): build(n)
