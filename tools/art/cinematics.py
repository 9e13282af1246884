"""The cinematics' pictures (1600 x 900, cut to the screen's shape, so what matters stays inside the
middle 1200 x 780), their templates and scenes. The scenery is the worlds' own backdrop pictures and
the hero is his own sprite, drawn large, so a cinematic looks like the game it tells of."""
from common import *
import re

SPR = os.path.join(ROOT, 'sprites')
W, H = 1600, 900
_n = [0]

def inline(rel, x, y, k, flip=False):
    """another picture of the game, its top-left at (x, y), scaled k (ids kept apart)"""
    text = open(os.path.join(SPR, rel)).read()
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    w, body = float(m.group(1)), m.group(3)
    _n[0] += 1
    pre = 'p%d_' % _n[0]
    body = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s%s"' % (pre, mm.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda mm: 'url(#%s%s)' % (pre, mm.group(1)), body)
    tr = 'translate(%s %s) scale(%s)' % (f(x + (w * k if flip else 0)), f(y), f(k))
    if flip: tr += ' scale(-1 1)'
    return '<g transform="%s">%s</g>' % (tr, body)

def scenery(n, far_y=330, near_y=420, sky=True):
    """world n's sky, far and near rows across the panel"""
    s = inline('backgrounds/world%d_sky.svg' % n, 0, -200, W / 1024) if sky else ''
    s += inline('backgrounds/world%d_clouds.svg' % n, -300, -60, 1.0)
    s += inline('backgrounds/world%d_far.svg' % n, -240, far_y, 1.0)
    s += inline('backgrounds/world%d_near.svg' % n, -500, near_y, 1.0)
    return s

def night(top, bottom):
    return ('<defs><linearGradient id="night" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="' + top +
            '"/><stop offset="100%" stop-color="' + bottom + '"/></linearGradient></defs>' + rect(0, 0, W, H, 'url(#night)'))

def glow(x, y, r, col, rings=4):
    return ''.join(circ(x, y, r * (1 - i / rings), col, ' fill-opacity="%s"' % f(0.12 + 0.05 * i)) for i in range(rings))

def rays(x, y, col, count=12, r0=70, r1=520, width=0.09):
    o = ''
    for i in range(count):
        a = 2 * math.pi * i / count
        p = [(x + r0 * math.cos(a - width), y + r0 * math.sin(a - width)), (x + r1 * math.cos(a - width * 0.4), y + r1 * math.sin(a - width * 0.4)),
             (x + r1 * math.cos(a + width * 0.4), y + r1 * math.sin(a + width * 0.4)), (x + r0 * math.cos(a + width), y + r0 * math.sin(a + width))]
        o += poly(p, col, ' fill-opacity="0.22"')
    return o

def pedestal(x, y, stone='#a49a7a', out='#2b1d12'):
    o = rect(x - 110, y - 40, 220, 40, dark(stone, 0.15), 8, stroke(out, 6))
    o += rect(x - 70, y - 190, 140, 150, stone, 6, stroke(out, 6)) + rect(x - 58, y - 180, 26, 130, light(stone, 0.3), 4)
    o += rect(x + 36, y - 180, 22, 130, dark(stone, 0.25), 4)
    o += rect(x - 100, y - 220, 200, 34, light(stone, 0.1), 8, stroke(out, 6))
    return o

def scroll_part(x, y, k, angle=0, whole=False):
    body = inline('items/scroll.svg', -28, -28, 1)
    o = glow(0, 0, 46, '#ffe066') + body
    return '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(x), f(y), f(angle), f(k), o)

def streak(x0, y0, x1, y1, col='#fff4dc'):
    return line([(x0, y0), (x1, y1)], col, 10) + line([(x0, y0), (x1, y1)], '#ffffff', 4)

def storm_cloud(x, y, k, col):
    lobes = ((-120, 10, 80), (-40, -30, 100), (60, -20, 90), (140, 14, 70), (0, 30, 130))
    o = ''.join(ell(x + dx * k, y + dy * k + 8, rx * k, rx * k * 0.6, dark(col, 0.4)) for dx, dy, rx in lobes)
    o += ''.join(ell(x + dx * k, y + dy * k, rx * k, rx * k * 0.55, col) for dx, dy, rx in lobes)
    return o

def bolt(x, y, k):
    p = [(0, 0), (60, 0), (20, 90), (70, 90), (-30, 260), (0, 130), (-50, 130)]
    return poly([(x + a * k, y + b * k) for a, b in p], '#ffe066', stroke('#fff8c8', 5))

def eyes(x, y, k, col='#ff3d2e'):
    return (glow(x - 22 * k, y, 16 * k, col, 3) + glow(x + 22 * k, y, 16 * k, col, 3) +
            ell(x - 22 * k, y, 9 * k, 6 * k, col) + ell(x + 22 * k, y, 9 * k, 6 * k, col))

SIL = '#1d1626'

def bear(x, y, k):
    o = ell(x, y - 150 * k, 210 * k, 150 * k, SIL)                      # body
    o += circ(x + 170 * k, y - 250 * k, 95 * k, SIL)                    # head
    o += circ(x + 120 * k, y - 335 * k, 34 * k, SIL) + circ(x + 225 * k, y - 330 * k, 34 * k, SIL)  # ears
    o += ell(x + 255 * k, y - 225 * k, 55 * k, 40 * k, SIL)             # snout
    for dx in (-150, -60, 60, 140): o += rect(x + dx * k - 36 * k, y - 110 * k, 72 * k, 110 * k, SIL, 30 * k)
    return o + eyes(x + 185 * k, y - 262 * k, 0.9 * k)

def scorpion(x, y, k):
    o = ell(x, y - 80 * k, 200 * k, 75 * k, SIL)
    for i in range(4):  # legs
        for sgn in (-1, 1):
            x0 = x + (-110 + i * 70) * k
            o += line([(x0, y - 60 * k), (x0 + sgn * 30 * k, y - 130 * k), (x0 + sgn * 70 * k, y)], SIL, 18 * k)
    tail = [(x - 190 * k, y - 90 * k), (x - 300 * k, y - 190 * k), (x - 300 * k, y - 330 * k), (x - 200 * k, y - 420 * k), (x - 90 * k, y - 400 * k)]
    o += line(tail, SIL, 46 * k) + poly([(x - 100 * k, y - 430 * k), (x - 20 * k, y - 380 * k), (x - 100 * k, y - 360 * k)], SIL)
    for sgn in (-1, 1):  # claws
        cx = x + 250 * k; cy = y - 90 * k + sgn * 40 * k
        o += line([(x + 150 * k, y - 90 * k), (cx, cy)], SIL, 28 * k) + ell(cx + 40 * k, cy, 60 * k, 30 * k, SIL)
    return o + eyes(x + 140 * k, y - 130 * k, 0.7 * k)

def troll(x, y, k):
    o = ell(x, y - 260 * k, 170 * k, 200 * k, SIL) + circ(x + 40 * k, y - 470 * k, 80 * k, SIL)
    o += line([(x - 150 * k, y - 360 * k), (x - 230 * k, y - 200 * k), (x - 200 * k, y - 60 * k)], SIL, 60 * k)
    o += line([(x + 150 * k, y - 360 * k), (x + 240 * k, y - 230 * k)], SIL, 60 * k)
    o += rect(x + 200 * k, y - 470 * k, 60 * k, 260 * k, SIL, 20 * k) + ell(x + 230 * k, y - 480 * k, 60 * k, 80 * k, SIL)  # club
    o += rect(x - 110 * k, y - 110 * k, 90 * k, 110 * k, SIL, 30 * k) + rect(x + 30 * k, y - 110 * k, 90 * k, 110 * k, SIL, 30 * k)
    o += poly([(x - 10 * k, y - 520 * k), (x - 60 * k, y - 600 * k), (x + 20 * k, y - 540 * k)], SIL)
    return o + eyes(x + 50 * k, y - 480 * k, 0.8 * k, '#7ee0ff')

def guardian(x, y, k):
    o = rect(x - 150 * k, y - 420 * k, 300 * k, 330 * k, SIL, 30 * k)
    o += rect(x - 120 * k, y - 560 * k, 240 * k, 160 * k, SIL, 16 * k)
    o += poly([(x - 170 * k, y - 560 * k), (x, y - 660 * k), (x + 170 * k, y - 560 * k)], SIL)  # headdress
    for dx in (-200, 200): o += rect(x + dx * k - 45 * k, y - 400 * k, 90 * k, 260 * k, SIL, 30 * k)
    o += rect(x - 130 * k, y - 100 * k, 100 * k, 100 * k, SIL, 10 * k) + rect(x + 30 * k, y - 100 * k, 100 * k, 100 * k, SIL, 10 * k)
    o += rect(x - 60 * k, y - 470 * k, 120 * k, 16 * k, '#f2a541', 6 * k, ' fill-opacity="0.8"')
    return o + eyes(x, y - 500 * k, 0.8 * k, '#f2a541')

def elf_lord(x, y, k):
    o = poly([(x - 150 * k, y), (x - 50 * k, y - 420 * k), (x + 50 * k, y - 420 * k), (x + 150 * k, y)], SIL)  # robe
    o += circ(x, y - 480 * k, 62 * k, SIL)
    o += poly([(x - 60 * k, y - 500 * k), (x - 150 * k, y - 560 * k), (x - 40 * k, y - 470 * k)], SIL)  # ears
    o += poly([(x + 60 * k, y - 500 * k), (x + 150 * k, y - 560 * k), (x + 40 * k, y - 470 * k)], SIL)
    o += poly([(x - 50 * k, y - 530 * k), (x - 30 * k, y - 600 * k), (x, y - 545 * k), (x + 30 * k, y - 600 * k), (x + 50 * k, y - 530 * k)], '#7ee0ff')
    o += rect(x + 170 * k, y - 620 * k, 22 * k, 620 * k, SIL, 10 * k) + glow(x + 181 * k, y - 640 * k, 50 * k, '#7ee0ff')  # staff
    o += circ(x + 181 * k, y - 640 * k, 22 * k, '#7ee0ff', stroke(SIL, 6))
    return o + eyes(x, y - 485 * k, 0.6 * k, '#7ee0ff')

def hero(pose, x, y, k, flip=False):
    """Rufo with his feet at (x, y), k times his sprite (96 x 128)"""
    return inline('characters/rufo/%s.svg' % pose, x - 48 * k, y - 128 * k, k, flip)

def ground_shadow(x, y, w):
    return ell(x, y, w, w * 0.12, '#000000', ' fill-opacity="0.25"')

def vignette():
    return ('<defs><radialGradient id="vig" cx="50%" cy="50%" r="75%"><stop offset="60%" stop-color="#000000" stop-opacity="0"/>'
            '<stop offset="100%" stop-color="#000000" stop-opacity="0.45"/></radialGradient></defs>' + rect(0, 0, W, H, 'url(#vig)'))

def panel(name, body):
    write('sprites/cinematics/%s.svg' % name, svg(W, H, body + vignette()))
    return 'sprites/cinematics/%s.svg' % name

def march(n, part_count, pose='run_2'):
    """Rufo on his way through world n, carrying the parts found so far"""
    s = scenery(n)
    s += ground_shadow(760, 808, 120) + hero(pose, 760, 812, 3.2)
    for i in range(part_count):
        s += scroll_part(1050 + (i % 3) * 90, 330 + (i // 3) * 90, 1.3, -10 + i * 8)
    return s

def victory(n, parts):
    """world n calm again: Rufo holds up the part he won"""
    s = scenery(n)
    s += rays(800, 360, '#fff3a0', 14)
    s += ground_shadow(800, 808, 120) + hero('idle_0', 800, 812, 3.0)
    s += scroll_part(800, 360, 2.2, -8)
    for i in range(parts - 1):
        s += scroll_part(330 + i * 85, 330, 1.0, 10 - i * 6)
    return s

def lair(n, beast, x, y, k, tint):
    """the boss of world n waits in the dusk, the next part glowing beside it"""
    s = scenery(n)
    s += rect(0, 0, W, H, tint, 0, ' fill-opacity="0.45"')
    s += beast(x, y, k)
    s += scroll_part(840, 690, 1.8, 12)
    s += ground_shadow(380, 812, 70) + hero('idle_0', 380, 812, 1.8)
    return s

CINEMATICS = {}

# 1: the first launch
c = []
s = scenery(1) + rays(800, 420, '#fff3a0', 16) + pedestal(800, 800) + scroll_part(800, 480, 3.6)
c.append(panel('cinematic1_1', s))
s = night('#0f1030', '#3a2d6e')
r = random.Random(7)
for _ in range(40): s += circ(r.uniform(0, W), r.uniform(0, 520), r.uniform(1.5, 3.5), '#ffffff', ' fill-opacity="0.7"')
s += inline('backgrounds/world1_far.svg', -240, 330, 1.0) + rect(0, 0, W, H, '#0f1030', 0, ' fill-opacity="0.5"')
s += storm_cloud(360, 170, 1.2, '#4a3f78') + storm_cloud(1240, 140, 1.4, '#4a3f78') + bolt(700, 120, 1.4)
for i, (ang, d) in enumerate(((200, 520), (240, 460), (290, 420), (330, 480), (20, 520), (150, 470))):
    a = math.radians(ang); x1 = 800 + d * math.cos(a); y1 = 470 + d * math.sin(a) * 0.6
    x0 = 800 + (d - 220) * math.cos(a); y0 = 470 + (d - 220) * math.sin(a) * 0.6
    s += streak(x0, y0, x1, y1) + scroll_part(x1, y1, 1.4, ang)
s += pedestal(800, 840, '#6f6a78', '#15121e')
c.append(panel('cinematic1_2', s))
s = scenery(1) + ground_shadow(700, 808, 150) + hero('throw_1', 700, 812, 4.2) + scroll_part(1060, 640, 2.2, 20)
c.append(panel('cinematic1_3', s))
s = scenery(1) + rect(0, 0, W, H, '#1d3a20', 0, ' fill-opacity="0.25"') + bear(1200, 700, 0.9)
s += ground_shadow(560, 808, 120) + hero('run_2', 560, 812, 3.2)
c.append(panel('cinematic1_4', s))
CINEMATICS[1] = (c, '1.GreenForest')

LANDS = {2: (scorpion, 1150, 800, 1.0, '#6a3a20'), 3: (troll, 1150, 820, 0.95, '#203a60'),
         4: (guardian, 1150, 840, 0.95, '#2a3a20'), 5: (elf_lord, 1150, 840, 0.95, '#2a2050')}
NEXT = {2: '2.SandyDesert', 3: '3.Winterland', 4: '4.MayaRuins', 5: '5.ElvenCastle', 6: '6.BonusLevels'}
for n in range(2, 6):
    beast, x, y, k, tint = LANDS[n]
    c = [panel('cinematic%d_1' % n, victory(n - 1, n - 1)), panel('cinematic%d_2' % n, march(n, n - 1)),
         panel('cinematic%d_3' % n, lair(n, beast, x, y, k, tint))]
    CINEMATICS[n] = (c, NEXT[n])

# 6: after the last boss, the scroll whole again, and the bonus world of lights
c = [panel('cinematic6_1', victory(5, 5))]
s = scenery(1) + rays(800, 380, '#fff3a0', 20, 90, 700) + pedestal(800, 800)
s += scroll_part(800, 470, 4.6) + ''.join(scroll_part(800 + 330 * math.cos(math.radians(a)), 430 + 200 * math.sin(math.radians(a)), 1.2, a)
                                         for a in range(200, 341, 35))
s += ground_shadow(420, 808, 100) + hero('idle_0', 420, 812, 2.6)
c.append(panel('cinematic6_2', s))
s = scenery(6) + glow(1100, 480, 260, '#5bf0c0', 6) + ell(1100, 480, 120, 190, '#1d1850', stroke('#5bf0c0', 10))
s += ell(1100, 480, 80, 140, '#5bf0c0', ' fill-opacity="0.35"')
s += ground_shadow(600, 808, 120) + hero('run_2', 600, 812, 3.0)
c.append(panel('cinematic6_3', s))
CINEMATICS[6] = (c, NEXT[6])

for n, (pics, nxt) in CINEMATICS.items():
    t = {"version": 1, "template": "templates/map/cinematic.json", "name": "Cinematic%d" % n,
         "components": [{"type": "Cinematic", "sprites": pics,
                         "captions": ["cinematic%d_%d" % (n, i + 1) for i in range(len(pics))],
                         "nextSceneName": nxt}]}
    write('templates/map/cinematics/cinematic%d.json' % n, json.dumps(t, indent=1) + '\n')
    scene = {"compressionlevel": -1, "height": 12, "infinite": False, "layers": [
        {"draworder": "topdown", "id": 1, "name": "Screen", "objects": [
            {"height": 0, "id": 1, "name": "Cinematic", "point": True, "rotation": 0,
             "type": "map/cinematics/cinematic%d" % n, "visible": True, "width": 0, "x": 64, "y": 64}],
         "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}],
        "nextlayerid": 2, "nextobjectid": 2, "orientation": "orthogonal", "renderorder": "right-down",
        "tiledversion": "1.8.2", "tileheight": 64, "tilesets": [], "tilewidth": 64, "type": "map", "version": "1.8",
        "width": 20}
    write('scenes/Cinematic%d.tmj' % n, json.dumps(scene, indent=1) + '\n')
