"""The information window's pictures of the six worlds: each world's own sky, clouds, far and near
rows, with a strip of its ground and three of its decorations in front, so a card shows the place
as the levels draw it."""
from common import *
import re

SPR = os.path.join(ROOT, 'sprites')
W, H = 400, 225
_n = [0]

def inline(rel, x, y, k):
    """another picture of the game, its top-left at (x, y), scaled k (ids kept apart)"""
    text = open(os.path.join(SPR, rel)).read()
    body = re.search(r'<svg[^>]*>(.*)</svg>', text, re.S).group(1)
    _n[0] += 1
    pre = 'l%d_' % _n[0]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (pre, m.group(1)), body)
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(x), f(y), f(k), body)

def tiles(n):
    """world n's tiles by id: the sheet has one line per tile, a group moved to its cell"""
    text = open(os.path.join(SPR, 'tiles/world%d.svg' % n)).read()
    cells = re.findall(r'^<g transform="translate\((\d+),(\d+)\)">(.*)</g>$', text, re.M)
    return [body for _, _, body in cells]

def tile(body, x, y, k):
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(x), f(y), f(k), body)

# Tile ids of three decorations that say which world it is (the sheet's own rows).
DECOR = {1: (21, 22, 23), 2: (24, 25, 26), 3: (24, 25, 27), 4: (26, 29, 24), 5: (24, 25, 31), 6: (29, 24, 25)}

def place(n):
    k = W / 1600
    s = inline('backgrounds/world%d_sky.svg' % n, 0, -200 * k, W / 1024)
    s += inline('backgrounds/world%d_clouds.svg' % n, -300 * k, -60 * k, k)
    s += inline('backgrounds/world%d_far.svg' % n, -240 * k, 300 * k, k)
    s += inline('backgrounds/world%d_near.svg' % n, -500 * k, 380 * k, k)
    t = tiles(n)
    size = 40
    ground = H - size
    for i in range(W // size + 1):
        s += tile(t[0], i * size, ground, size / 64)
    for i, (id_, x) in enumerate(zip(DECOR[n], (40, 180, 310))):
        s += tile(t[id_], x, ground - size * 1.5, size * 1.5 / 64)
    return s + '<rect x="3" y="3" width="%d" height="%d" fill="none" stroke="#2b1d12" stroke-width="6"/>' % (W - 6, H - 6)

for n in range(1, 7):
    write('sprites/ui/locations/world%d.svg' % n, svg(W, H, place(n)))
